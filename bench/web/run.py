"""The web game against the desktop game, in one run:

- the download a first visit costs (the page, velmira.js, velmira.wasm and velmira.data as the server
  sends them to a browser that accepts gzip) against the same files uncompressed;
- the first frame in headless Chromium, from the page's navigation to the first frame the game draws,
  against the desktop game's cold start to its first frame (bench_startup's `--first-frame`, under an
  Xvfb of its own when there is no display);
- one full redraw of a dressed dress room in the page against the same redraw on the desktop's software
  renderer (bench_dressroom_frame), at 800x1280.

    bench/web/run.py [BUILD] [SITE] [ROUNDS]     (defaults: build build-web/site 5)
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from browser import Page  # noqa: E402
from web_test import start_server  # noqa: E402

PAGE_FILES = ["index.html", "velmira.js", "velmira.wasm", "velmira.data"]
DRESS = ["//cat_0", "//item_List_Sprite_SP//thumb_3", "//cat_1", "//item_List_Sprite_SP//thumb_5",
         "//cat_2", "//item_List_Sprite_SP//thumb_2", "//cat_3", "//item_List_Sprite_SP//thumb_1",
         "//cat_4", "//item_List_Sprite_SP//thumb_4"]


def download_sizes(site):
    plain = sum(os.path.getsize(os.path.join(site, name)) for name in PAGE_FILES)
    sent = sum(os.path.getsize(os.path.join(site, name + ".gz")) for name in PAGE_FILES)
    return plain, sent


def browser_first_frame(url):
    page = Page(480, 800)
    try:
        page.send("Network.enable")
        page.send("Network.setCacheDisabled", cacheDisabled=True)
        page.open(url)
        page.wait_for("typeof Module === 'object' && Module.velmiraFirstFrameMs > 0", 120, "the first frame")
        return page.evaluate("Module.velmiraFirstFrameMs")
    finally:
        page.close()


def native_first_frame(build):
    game = os.path.join(build, "app", "velmira")
    command = [game, "--first-frame", "--size", "480x800", "--server", "http://127.0.0.1:1"]
    if not os.environ.get("DISPLAY"):
        command = ["xvfb-run", "-a", "-s", "-screen 0 1024x1024x24"] + command
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    for line in process.stdout:
        if line.strip() == "first frame":
            elapsed = (time.monotonic() - start) * 1000
            break
    else:
        raise SystemExit("bench: the desktop game showed no first frame")
    process.wait(30)
    return elapsed


def xvfb_overhead():
    """What xvfb-run itself adds, so that the desktop's figure is the game's own."""
    if os.environ.get("DISPLAY"):
        return 0.0
    start = time.monotonic()
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x1024x24", "true"], check=True)
    return (time.monotonic() - start) * 1000


def browser_dress_room_frame(url, frames=30):
    page = Page(800, 1280)
    try:
        page.open(url)
        page.wait_for("typeof Module === 'object' && Module.calledRun === true", 120, "the game")
        page.tap("//mainBT_Set_R/bt_0")
        for path in DRESS:
            page.tap(path)
        page.pump(0.5)
        return page.evaluate("Module.ccall('velmira_bench_frames', 'number', ['number'], [%d])" % frames)
    finally:
        page.close()


def native_dress_room_frame(build, frames=30):
    out = subprocess.run([os.path.join(build, "bench", "app", "bench_dressroom_frame"), str(frames)],
                         check=True, capture_output=True, text=True, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    return float(out.stdout.split()[-1])


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    site = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "build-web", "site"))
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    plain, sent = download_sizes(site)
    print("download of a first visit: %.2f MB sent with gzip, %.2f MB unpacked (%.2f)" %
          (sent / 1e6, plain / 1e6, sent / plain))
    with tempfile.TemporaryDirectory(prefix="velmira-bench-web-") as folder:
        server, url = start_server(os.path.join(build, "server", "velmira-server"), site, folder)
        try:
            overhead = statistics.median([xvfb_overhead() for _ in range(3)])
            browser, native, web_frame, native_frame = [], [], [], []
            # Side by side, round after round, so that the machine's load falls on both alike.
            for _ in range(rounds):
                browser.append(browser_first_frame(url + "/"))
                native.append(max(1.0, native_first_frame(build) - overhead))
                web_frame.append(browser_dress_room_frame(url + "/"))
                native_frame.append(native_dress_room_frame(build))
        finally:
            server.terminate()
            server.wait(10)
    b, n = statistics.median(browser), statistics.median(native)
    print("first frame: browser %.0f ms from navigation, desktop %.0f ms from exec: %.2fx (medians of %d)" %
          (b, n, b / n, rounds))
    w, d = statistics.median(web_frame), statistics.median(native_frame)
    print("dress room full redraw at 800x1280: browser %.2f ms, desktop software renderer %.2f ms: %.2fx" %
          (w, d, w / d))


if __name__ == "__main__":
    if not shutil.which("chromium"):
        raise SystemExit("bench: chromium is needed (scripts/install-deps.sh --web)")
    main()
