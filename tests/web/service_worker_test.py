"""The service worker on a phone (390x844 CSS pixels at a pixel ratio of 3, touch), against the real server
on a site written by the build's own WebSite.cmake:

1. a first visit, after which the worker holds this build's files in its cache: the hashed files sent as
   immutable, the page and manifest as no-cache, and Chromium finds the page installable;
2. a second visit that the worker serves: no request for the script, the wasm or the art (velmira.data)
   reaches the server (its access log), and DevTools says they came from the worker;
3. a deploy (a changed script, so new hashed names, a new worker and a new cache) picked up on the next
   visit, the old cache gone once the new worker is active;
4. no network at all (the server stopped, the page offline): the page and the game start from the cache
   and the dress room works, with its note that saving needs a connection.

    service_worker_test.py --server BIN --site DIR --website-script WebSite.cmake [--cmake CMAKE] [--shots DIR]
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from browser import BrowserError, Page  # noqa: E402
from run_script import Runner, ScriptError, check_fills_page  # noqa: E402
from web_test import start_server  # noqa: E402

GAME_FILE = re.compile(r"velmira\.[0-9a-f]{16}\.(js|wasm|data)$")


class Site:
    """A served folder written by WebSite.cmake from the game's three files, so that a test can deploy."""

    def __init__(self, built_site, website_script, cmake, folder):
        self.game = os.path.join(folder, "game")
        self.served = os.path.join(folder, "site")
        self.web = os.path.dirname(website_script)
        self.script = website_script
        self.cmake = cmake
        os.makedirs(self.game)
        for path in glob.glob(os.path.join(built_site, "velmira.*")):
            found = GAME_FILE.search(os.path.basename(path))
            if found:
                shutil.copyfile(path, os.path.join(self.game, "velmira." + found.group(1)))
        self.write()

    def write(self):
        subprocess.run([self.cmake, "-DGAME=" + self.game, "-DWEB=" + self.web, "-DSITE=" + self.served,
                        "-P", self.script], check=True, stdout=subprocess.DEVNULL)

    def deploy_changed_script(self):
        with open(os.path.join(self.game, "velmira.js"), "a") as script:
            script.write("\n// a later deploy\n")
        self.write()

    def build(self):
        with open(os.path.join(self.served, "sw.js")) as worker:
            return re.search(r'"velmira-([0-9a-f]+)"', worker.read()).group(1)

    def game_files(self):
        return sorted(name for name in os.listdir(self.served) if GAME_FILE.search(name))


def game_requests(log_path):
    """The requests for the game's hashed files that reached the server, from its access log."""
    time.sleep(0.5)  # the log is written every 100 ms
    with open(log_path) as log:
        return re.findall(r"GET /(velmira\.[0-9a-f]{16}\.(?:js|wasm|data)) ", log.read())


def visit(page, url):
    page.evaluate("window.velmiraEarlierVisit = true")
    page.responses.clear()
    page.open(url)
    page.wait_for("!window.velmiraEarlierVisit && typeof Module === 'object' && Module.velmiraFirstFrameMs > 0",
                  90, "the game's first frame")
    check_fills_page(page)


def wait_for_cache(page, build):
    page.wait_for("navigator.serviceWorker.controller !== null && "
                  "caches.keys().then(function (names) { return names.join() === 'velmira-%s'; })" % build,
                  60, "the worker of build %s to hold the only cache" % build)


def check(condition, what):
    if not condition:
        raise ScriptError(what)


def check_caching(responses, game_files):
    """The game's hashed files are kept for good; the page, manifest and worker always asked for again."""
    rules = {os.path.basename(r["url"].split("?")[0]) or "index.html":
             {k.lower(): v for k, v in r.get("headers", {}).items()}.get("cache-control") for r in responses}
    for name in game_files:
        check(rules.get(name) == "public, max-age=31536000, immutable", "%s is sent with %s" % (name, rules.get(name)))
    for name in ("index.html", "manifest.webmanifest"):
        check(rules.get(name) == "no-cache", "%s is sent with %s" % (name, rules.get(name)))


def check_installable(page):
    """Chromium finds the manifest sound and the page installable (manifest, icons, a worker that answers)."""
    manifest = page.send("Page.getAppManifest")
    check(not manifest.get("errors"), "the manifest: %s" % manifest.get("errors"))
    errors = page.send("Page.getInstallabilityErrors").get("installabilityErrors", [])
    check(not errors, "not installable: %s" % [e.get("errorId") for e in errors])


def run(options, folder):
    site = Site(options.site, options.website_script, options.cmake, folder)
    server, url = start_server(options.server, site.served, folder)
    log = os.path.join(folder, "server.log")
    page = Page(390, 844, ratio=3)
    try:
        page.send("Network.enable")
        visit(page, url + "/")
        first_build = site.build()
        wait_for_cache(page, first_build)
        before = game_requests(log)
        check(sorted(set(before)) == site.game_files(), "the first visit fetched %s" % before)
        check_caching(page.responses, site.game_files())
        check_installable(page)

        visit(page, url + "/")
        check(game_requests(log) == before, "the second visit fetched %s from the server" %
              game_requests(log)[len(before):])
        served = {os.path.basename(r["url"]): r.get("fromServiceWorker") for r in page.responses}
        for name in site.game_files():
            check(served.get(name) is True, "%s came %s, not from the worker" %
                  (name, "from the network" if name in served else "from nowhere"))
        print("web: the second visit took the game's files from the service worker")

        old_files = site.game_files()
        site.deploy_changed_script()
        check(site.build() != first_build and site.game_files() != old_files, "the deploy changed nothing")
        visit(page, url + "/")
        new_script = [name for name in site.game_files() if name.endswith(".js")][0]
        check(new_script in game_requests(log), "the deploy's script %s was not fetched" % new_script)
        scripts = page.evaluate("Array.prototype.map.call(document.scripts, function (s) { return s.src; })")
        check(any(src.endswith("/" + new_script) for src in scripts), "the page runs %s" % scripts)
        wait_for_cache(page, site.build())
        print("web: the deploy's files were picked up on the next visit, the old cache removed")

        server.terminate()
        server.wait(10)
        page.send("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)
        visit(page, url + "/")
        check(page.evaluate("navigator.onLine") is False, "the page thinks it is online")
        Runner(page, options.shots).run(os.path.join(HERE, "service_worker", "offline_dress_room.vm"))
        if page.errors:
            raise ScriptError("the page threw: " + " | ".join(page.errors))
        print("web: offline, the game started from the cache and the dress room dressed")
    finally:
        page.close()
        if server.poll() is None:
            server.terminate()
            server.wait(10)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--website-script", required=True)
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--shots", default=".")
    options = parser.parse_args()
    os.makedirs(options.shots, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="velmira-sw-") as folder:
        try:
            run(options, folder)
        except (ScriptError, BrowserError) as error:
            print("web: " + str(error), file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
