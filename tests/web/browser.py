"""A headless Chromium driven over the DevTools protocol, for the browser tests of the web game.

Only the standard library and Debian's python3-websocket: Chromium is started with a debugging port
of its own choosing on loopback, and one page is driven through it.
"""
import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket


class BrowserError(Exception):
    pass


def find_chromium():
    for name in (os.environ.get("VELMIRA_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise BrowserError("no chromium found (install Debian's chromium, or set VELMIRA_CHROMIUM)")


class Page:
    def __init__(self, width, height, mobile=True, ratio=1):
        self.profile = tempfile.mkdtemp(prefix="velmira-chromium-")
        args = [find_chromium(), "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
                "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
                "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height), "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(args, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
        port = self._debugging_port()
        with urllib.request.urlopen(urllib.request.Request(
                "http://127.0.0.1:%d/json/new?about:blank" % port, method="PUT"), timeout=10) as reply:
            target = json.load(reply)
        self.socket = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=30,
                                                  suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.errors = []
        self.responses = []  # Network.responseReceived's responses, once the Network domain is enabled
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                  mobile=mobile)
        self.width, self.height, self.mobile, self.ratio = width, height, mobile, ratio
        if mobile:
            self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)

    def set_ratio(self, ratio):
        """Another pixel ratio for the device, as a zoom or a move to another screen gives it."""
        self.send("Emulation.setDeviceMetricsOverride", width=self.width, height=self.height,
                  deviceScaleFactor=ratio, mobile=self.mobile)
        self.ratio = ratio

    def _debugging_port(self):
        deadline = time.time() + 30
        lines = []
        while time.time() < deadline:
            line = self.process.stderr.readline()
            if not line:
                break
            lines.append(line)
            found = re.search(r"DevTools listening on ws://[^:]+:(\d+)/", line)
            if found:
                threading.Thread(target=self._drain, daemon=True).start()
                return int(found.group(1))
        self.close()
        raise BrowserError("chromium did not start:\n" + "".join(lines[-20:]))

    def _drain(self):
        for _ in self.process.stderr:
            pass

    def _note(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params.get("args", []))
            self.console.append(text)
        elif method == "Network.responseReceived":
            self.responses.append(params.get("response", {}))
        elif method == "Runtime.exceptionThrown":
            self.errors.append(params.get("exceptionDetails", {}).get("exception", {}).get("description", "?"))

    def send(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise BrowserError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._note(message)

    def pump(self, seconds):
        """Lets the page run, collecting what it logs."""
        end = time.time() + seconds
        self.socket.settimeout(0.05)
        try:
            while time.time() < end:
                try:
                    self._note(json.loads(self.socket.recv()))
                except websocket.WebSocketTimeoutException:
                    pass
        finally:
            self.socket.settimeout(30)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError("page: " + json.dumps(result["exceptionDetails"])[:400])
        return result.get("result", {}).get("value")

    def open(self, url):
        self.send("Page.navigate", url=url)

    def wait_for(self, expression, seconds=60, what=None):
        end = time.time() + seconds
        while time.time() < end:
            if self.evaluate(expression):
                return
            self.pump(0.1)
        raise BrowserError("timed out waiting for " + (what or expression) + "; console: " +
                           " | ".join(self.console[-10:]))

    def query(self, path):
        """The objects a game path names, with their bounds in page pixels."""
        text = self.evaluate("Module.ccall('velmira_query', 'string', ['string'], [%s])" % json.dumps(path))
        answer = json.loads(text)
        if "error" in answer:
            raise BrowserError("bad path " + path)
        # The view maps stage units to canvas pixels; the page's input is in CSS pixels.
        scale, x0, y0 = (answer[key] / self.ratio for key in ("scale", "offsetX", "offsetY"))
        for found in answer["found"]:
            # A finger reaches only the part of an object that is on the page.
            bounds = found["bounds"]
            left = max(0, x0 + bounds["x"] * scale)
            top = max(0, y0 + bounds["y"] * scale)
            right = min(self.width, x0 + (bounds["x"] + bounds["width"]) * scale)
            bottom = min(self.height, y0 + (bounds["y"] + bounds["height"]) * scale)
            found["page"] = ((left + right) / 2, (top + bottom) / 2) if right > left and bottom > top else None
        return answer["found"]

    def find(self, path, seconds=20):
        end = time.time() + seconds
        found = []
        while time.time() < end:
            found = [f for f in self.query(path) if f.get("visible", True)]
            if len(found) == 1:
                return found[0]
            self.pump(0.1)
        raise BrowserError("%s matched %d objects" % (path, len(found)))

    def tap_at(self, x, y):
        """A finger's tap on a phone's page; a mouse's click, moved there first, on a desktop's."""
        if self.mobile:
            for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
                self.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)
                self.pump(0.05)
            return
        self.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.pump(0.05)
        for kind, buttons in (("mousePressed", 1), ("mouseReleased", 0)):
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", buttons=buttons,
                      clickCount=1)
            self.pump(0.05)

    def tap(self, path):
        found = self.find(path)
        if not found["page"]:
            raise BrowserError(path + " is off the page, so no finger can reach it")
        self.tap_at(*found["page"])
        self.pump(0.2)

    def key(self, key, code):
        for kind in ("keyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                      windowsVirtualKeyCode={"Escape": 27, "Enter": 13, "Backspace": 8}.get(key, 0))
        self.pump(0.1)

    def type_text(self, text):
        self.send("Input.insertText", text=text)
        self.pump(0.1)

    def screenshot(self, path, css_pixels=False):
        """The page in the device's pixels, or brought down to its CSS size (as a screen of ratio 1 shows it)."""
        options = {}
        if css_pixels and self.ratio != 1:
            options["clip"] = dict(x=0, y=0, width=self.width, height=self.height, scale=1 / self.ratio)
        data = self.send("Page.captureScreenshot", format="png", **options)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def view(self):
        """The canvas's CSS box and backing size, and the game's view onto it (stage units to canvas pixels)."""
        return self.evaluate("(function () { var c = document.getElementById('canvas');"
                             " var v = JSON.parse(Module.ccall('velmira_query', 'string', ['string'], ['//none']));"
                             " return {css: [c.clientWidth, c.clientHeight], backing: [c.width, c.height],"
                             " scale: v.scale, offset: [v.offsetX, v.offsetY]}; })()")

    def close(self):
        try:
            if getattr(self, "socket", None):
                self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            shutil.rmtree(self.profile, ignore_errors=True)
