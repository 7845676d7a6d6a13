"""The web game against the desktop game, in one run:

- the download a first visit costs (what the server's access log says it sent: the page, the game's
  hashed files with gzip, the manifest, icons and service worker) and a second visit, whose game files
  come from the service worker's cache; and the game's files as sent with gzip against unpacked;
- the first frame in headless Chromium at 390x844, from the page's navigation to the first frame the game
  draws, at a device pixel ratio of 3 against 1 (the cost of sharpness), and against the desktop game's
  cold start to its first frame at the same size (`--first-frame`, on an Xvfb of its own for the whole run when
  there is no display); the desktop's cold start against a minimal SDL2 program on the same software renderer
  (bench_minimal_sdl --software);
- one full redraw of a dressed dress room in the page against the same redraw on the desktop's software
  renderer (bench_dressroom_frame), at 800x1280.

    bench/web/run.py [BUILD] [SITE] [ROUNDS]     (defaults: build build-web/site 5)
"""
import glob
import os
import re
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

PHONE = (390, 844)
DRESS = ["//cat_0", "//item_List_Sprite_SP//thumb_3", "//cat_1", "//item_List_Sprite_SP//thumb_5",
         "//cat_2", "//item_List_Sprite_SP//thumb_2", "//cat_3", "//item_List_Sprite_SP//thumb_1",
         "//cat_4", "//item_List_Sprite_SP//thumb_4"]


def download_sizes(site):
    """The game's hashed files as sent with gzip, and unpacked."""
    files = [f for f in glob.glob(os.path.join(site, "velmira.*")) if not f.endswith(".gz")]
    plain = sum(os.path.getsize(f) for f in files)
    sent = sum(os.path.getsize(f + ".gz") for f in files)
    return plain, sent


def logged(log_path):
    """Requests the server answered so far and the bytes of their bodies, from its access log."""
    time.sleep(0.5)  # the access log is written every 100 ms
    with open(log_path) as log:
        sizes = [int(n) for n in re.findall(r" GET \S+ \d+ result=\S+ (\d+) ", log.read())]
    return len(sizes), sum(sizes)


def visits_download(url, log_path):
    """What the server sent (requests, bytes) for a first visit, the service worker's own fetches included,
    and for a second one."""
    page = Page(*PHONE, ratio=3)
    try:
        start = logged(log_path)
        page.open(url)
        page.wait_for("typeof Module === 'object' && Module.velmiraFirstFrameMs > 0", 120, "the first frame")
        page.wait_for("navigator.serviceWorker.controller !== null && "
                      "caches.keys().then(function (names) { return names.length === 1; })", 60, "the worker")
        first = logged(log_path)
        page.evaluate("window.velmiraEarlierVisit = true")
        page.open(url)
        page.wait_for("!window.velmiraEarlierVisit && typeof Module === 'object' && Module.velmiraFirstFrameMs > 0",
                      120, "the second visit's first frame")
        page.pump(1)
        second = logged(log_path)
        return [first[i] - start[i] for i in (0, 1)], [second[i] - first[i] for i in (0, 1)]
    finally:
        page.close()


def browser_first_frame(url, ratio):
    page = Page(*PHONE, ratio=ratio)
    try:
        page.send("Network.enable")
        page.send("Network.setCacheDisabled", cacheDisabled=True)
        page.open(url)
        page.wait_for("typeof Module === 'object' && Module.velmiraFirstFrameMs > 0", 120, "the first frame")
        return page.evaluate("Module.velmiraFirstFrameMs")
    finally:
        page.close()


def native_first_frame(command):
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    for line in process.stdout:
        if line.strip() == "first frame":
            elapsed = (time.monotonic() - start) * 1000
            break
    else:
        raise SystemExit("bench: %s showed no first frame" % command[0])
    process.wait(30)
    return elapsed


def start_xvfb():
    """One X server for the whole run when there is no display, so that no start of one is timed."""
    if os.environ.get("DISPLAY"):
        return None
    for number in range(150, 250):
        if os.path.exists("/tmp/.X11-unix/X%d" % number):
            continue
        xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                os.environ["DISPLAY"] = ":%d" % number
                return xvfb
            time.sleep(0.05)
        xvfb.kill()
    raise SystemExit("bench: no display and no Xvfb (scripts/install-deps.sh installs xvfb)")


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
    print("the game's files: %.2f MB sent with gzip, %.2f MB unpacked (%.2f)" % (sent / 1e6, plain / 1e6, sent / plain))
    game = [os.path.join(build, "app", "velmira"), "--first-frame", "--size", "%dx%d" % PHONE,
            "--server", "http://127.0.0.1:1"]
    minimal = [os.path.join(build, "bench", "app", "bench_minimal_sdl"), "--software"]
    with tempfile.TemporaryDirectory(prefix="velmira-bench-web-") as folder:
        server, url = start_server(os.path.join(build, "server", "velmira-server"), site, folder)
        try:
            first, second = visits_download(url + "/", os.path.join(folder, "server.log"))
            print("download at 390x844, ratio 3: first visit %d requests, %.2f MB; second visit %d requests, "
                  "%.1f KB" % (first[0], first[1] / 1e6, second[0], second[1] / 1e3))
            xvfb = start_xvfb()
            sharp, plain_ratio, native, least, web_frame, native_frame = [], [], [], [], [], []
            # Side by side, round after round, so that the machine's load falls on all alike.
            for _ in range(rounds):
                sharp.append(browser_first_frame(url + "/", 3))
                plain_ratio.append(browser_first_frame(url + "/", 1))
                native.append(native_first_frame(game))
                least.append(native_first_frame(minimal))
                web_frame.append(browser_dress_room_frame(url + "/"))
                native_frame.append(native_dress_room_frame(build))
        finally:
            server.terminate()
            server.wait(10)
            if xvfb:
                xvfb.terminate()
                xvfb.wait(10)
    b3, b1 = statistics.median(sharp), statistics.median(plain_ratio)
    n, m = statistics.median(native), statistics.median(least)
    print("first frame at 390x844 (medians of %d):" % rounds)
    print("  browser, ratio 3: %.0f ms from navigation; ratio 1: %.0f ms: %.2fx" % (b3, b1, b3 / b1))
    print("  desktop: %.0f ms from exec; minimal SDL2 on the software renderer %.0f ms: %.2fx (goal <= 2.5)" %
          (n, m, n / m))
    print("  browser / desktop: ratio 3 %.2fx, ratio 1 %.2fx (goal <= 3)" % (b3 / n, b1 / n))
    w, d = statistics.median(web_frame), statistics.median(native_frame)
    print("dress room full redraw at 800x1280: browser %.2f ms, desktop software renderer %.2f ms: %.2fx" %
          (w, d, w / d))


if __name__ == "__main__":
    if not shutil.which("chromium"):
        raise SystemExit("bench: chromium is needed (scripts/install-deps.sh --web)")
    main()
