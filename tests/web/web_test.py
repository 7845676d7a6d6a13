"""One browser test of the web game: a content server on loopback with a fresh SQLite file serves the
built page and the API on one origin; a driver script plays the game in headless Chromium.

    web_test.py --server BIN --site DIR --script FILE [--size WxH] [--ratio R] [--shots DIR] [--mouse]
                [--compare-home NATIVE_GAME]

--compare-home also takes the home scene from the native game's headless backend at the same size and
fails when more than a small share of the pixels differ (at a ratio above 1, the browser's picture brought
down to its CSS size).
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import pngdiff  # noqa: E402

# Share of pixels allowed to differ between the browser's and the headless backend's home scene: the
# home scene's twinkling stars fall at random places. At a ratio above 1 the browser's picture is drawn
# at the device's density and brought down to the CSS size, which moves antialiased edges by up to a
# pixel: there a pixel that matches one of its neighbours counts as the same.
HOME_DIFFERENCE_LIMIT = 0.04


def start_server(binary, site, folder):
    ready = open(os.path.join(folder, "server.out"), "w+")
    log = open(os.path.join(folder, "server.log"), "w")
    process = subprocess.Popen([binary, "--listen", "127.0.0.1:0", "--db", "sqlite:" + os.path.join(folder, "v.db"),
                                "--mail-outbox", os.path.join(folder, "outbox"), "--web", site],
                               stdout=ready, stderr=log, env=dict(os.environ, VELMIRA_TEST_MIN_PWHASH="1"))
    deadline = time.time() + 30
    while time.time() < deadline:
        ready.seek(0)
        line = ready.readline()
        if line.startswith("listening on "):
            return process, line.split()[-1].strip()
        if process.poll() is not None:
            break
        time.sleep(0.05)
    process.kill()
    with open(os.path.join(folder, "server.log")) as text:
        raise SystemExit("web: the server did not start:\n" + text.read()[-2000:])


def compare_home(game, size, ratio, browser_shot, folder):
    script = os.path.join(folder, "home.vm")
    native = os.path.join(folder, "native-home.png")
    with open(script, "w") as out:
        out.write("expect //mainSp/Index count 1\nshot %s\n" % native)
    subprocess.run([game, "--headless", "--server", "http://127.0.0.1:1", "--size", size, "--script", script],
                   check=True, timeout=60, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    share = pngdiff.differing_share(native, browser_shot, reach=0 if float(ratio) == 1 else 1)
    print("web: %.2f %% of the home scene's pixels differ from the headless backend's" % (100 * share))
    if share > HOME_DIFFERENCE_LIMIT:
        raise SystemExit("web: the browser's home scene differs from the headless backend's in %.1f %% of its "
                         "pixels (limit %.1f %%)" % (100 * share, 100 * HOME_DIFFERENCE_LIMIT))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--size", default="480x800")
    parser.add_argument("--shots", default=".")
    parser.add_argument("--mouse", action="store_true")
    parser.add_argument("--ratio", default="1")
    parser.add_argument("--compare-home")
    options = parser.parse_args()
    os.makedirs(options.shots, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="velmira-web-") as folder:
        server, url = start_server(options.server, options.site, folder)
        try:
            command = [sys.executable, os.path.join(HERE, "run_script.py"), url + "/", options.script,
                       "--size", options.size, "--ratio", options.ratio, "--shots", options.shots] + (["--mouse"] if options.mouse else [])
            status = subprocess.run(command, timeout=600).returncode
            if status == 0 and options.compare_home:
                compare_home(options.compare_home, options.size, options.ratio, os.path.join(options.shots, "web-home.png"),
                             folder)
            return status
        finally:
            server.terminate()
            try:
                server.wait(10)
            except subprocess.TimeoutExpired:
                server.kill()


if __name__ == "__main__":
    sys.exit(main())
