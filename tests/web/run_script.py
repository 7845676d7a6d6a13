"""Runs a driver script of the game's automation language in the browser game.

The commands are the headless driver's (tap, tap-at, type, key back, wait, idle, expect ... text /
frame / visible / count / gone, shot), played against the page through the DevTools protocol with
real mouse, keyboard and text input; `history back` is the browser's own back navigation and `ratio R`
gives the device another pixel ratio (a zoom, another screen), after which the canvas must follow. Time is the
browser's real time, so `wait` sleeps.

    run_script.py URL SCRIPT --size WxH [--ratio R] [--shots DIR]

Before the script runs, the canvas must cover the page with a backing store of CSS size x ratio that the
game's picture covers. Shots are taken at the page's CSS size (what a screen of ratio 1 shows, to compare
with the headless backend); at a higher ratio a second one, NAME@Rx.png, holds the device's pixels.
"""
import argparse
import os
import shlex
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import BrowserError, Page  # noqa: E402


class ScriptError(Exception):
    pass


def unquote(text):
    if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
        return text[1:-1].encode("latin-1", "backslashreplace").decode("unicode_escape")
    return text


def split(line):
    lexer = shlex.shlex(line, posix=False)
    lexer.whitespace_split = True
    lexer.commenters = ""
    return list(lexer)


class Runner:
    def __init__(self, page, shots):
        self.page = page
        self.shots = shots

    def idle(self, limit_ms):
        end = time.time() + limit_ms / 1000
        quiet_since = None
        while time.time() < end:
            answer = self.page.evaluate(
                "JSON.parse(Module.ccall('velmira_query', 'string', ['string'], ['//none'])).inFlight")
            if answer == 0:
                quiet_since = quiet_since or time.time()
                if time.time() - quiet_since > 0.3:
                    return
            else:
                quiet_since = None
            self.page.pump(0.05)

    def expect(self, path, what, value, settle_s=3.0):
        # The browser runs in real time: an expectation may hold a moment after the input that causes it.
        end = time.time() + settle_s
        while True:
            found = self.page.query(path)
            ok, seen = self.check(found, what, value)
            if ok:
                return
            if time.time() > end:
                raise ScriptError("expected %s %s %s, saw %s" % (path, what, value, seen))
            self.page.pump(0.1)

    @staticmethod
    def check(found, what, value):
        if what == "count":
            return len(found) == int(value), "%d matches" % len(found)
        if what == "gone":
            return not found, "%d matches" % len(found)
        if len(found) != 1:
            return False, "%d matches" % len(found)
        item = found[0]
        if what == "text":
            return item.get("text") == unquote(value), repr(item.get("text"))
        if what == "frame":
            return item.get("frame") == int(value), "frame %s" % item.get("frame")
        if what == "visible":
            return item.get("visible") == (value == "true"), "visible %s" % item.get("visible")
        raise ScriptError("unknown expectation " + what)

    def run_line(self, words):
        command, args = words[0], words[1:]
        if command == "tap":
            self.page.tap(args[0])
        elif command == "tap-at":
            self.page.tap_at(float(args[0]), float(args[1]))
            self.page.pump(0.2)
        elif command == "type":
            self.page.type_text(unquote(" ".join(args)))
        elif command == "key" and args == ["back"]:
            self.page.key("Escape", "Escape")
        elif command == "history" and args == ["back"]:
            self.page.evaluate("history.back()")
            self.page.pump(0.3)
        elif command == "ratio":
            self.page.set_ratio(float(args[0]))
            end = time.time() + 10
            while True:
                try:
                    check_fills_page(self.page)
                    break
                except ScriptError:
                    if time.time() > end:
                        raise
                    self.page.pump(0.1)
        elif command == "wait":
            self.page.pump(int(args[0]) / 1000)
        elif command == "idle":
            self.idle(int(args[0]) if args else 10000)
        elif command == "expect":
            self.expect(args[0], args[1], " ".join(args[2:]) if len(args) > 2 else "")
        elif command == "shot":
            self.page.pump(0.3)
            self.page.screenshot(os.path.join(self.shots, args[0]), css_pixels=True)
            if self.page.ratio != 1:
                stem, ext = os.path.splitext(args[0])
                self.page.screenshot(os.path.join(self.shots, "%s@%gx%s" % (stem, self.page.ratio, ext)))
        else:
            raise ScriptError("unknown command " + command)

    def run(self, script):
        with open(script) as source:
            for number, line in enumerate(source, 1):
                text = line.strip()
                if not text or text.startswith("#"):
                    continue
                try:
                    self.run_line(split(text))
                except (ScriptError, BrowserError, IndexError, ValueError) as error:
                    raise ScriptError("%s:%d: %s: %s" % (script, number, text, error))


def check_fills_page(page):
    """The canvas covers the whole page, its backing store holds the device's pixels (CSS size x ratio),
    and the game's picture covers all of them."""
    view = page.view()
    if view["css"] != [page.width, page.height]:
        raise ScriptError("the canvas covers %s CSS pixels of the %dx%d page" % (view["css"], page.width, page.height))
    backing = [int(side * page.ratio) for side in view["css"]]
    if view["backing"] != backing:
        raise ScriptError("the canvas's backing store is %s, not %s at ratio %g" % (view["backing"], backing, page.ratio))
    if abs(view["scale"] - page.ratio) > 1e-6 or view["offset"] != [0, 0]:
        raise ScriptError("the game draws at scale %g from %s, not over the whole canvas" % (view["scale"], view["offset"]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("url")
    parser.add_argument("script")
    parser.add_argument("--size", default="480x800")
    parser.add_argument("--shots", default=".")
    parser.add_argument("--mouse", action="store_true", help="click with a mouse instead of tapping a touch screen")
    parser.add_argument("--ratio", type=float, default=1, help="the device's pixel ratio")
    options = parser.parse_args()
    width, height = (int(n) for n in options.size.split("x"))
    os.makedirs(options.shots, exist_ok=True)
    page = Page(width, height, mobile=not options.mouse, ratio=options.ratio)
    try:
        page.open(options.url)
        page.wait_for("typeof Module === 'object' && Module.velmiraFirstFrameMs > 0", 90, "the game's first frame")
        check_fills_page(page)
        Runner(page, options.shots).run(options.script)
        if page.errors:
            raise ScriptError("the page threw: " + " | ".join(page.errors))
    except (ScriptError, BrowserError) as error:
        print("web: " + str(error), file=sys.stderr)
        print("web: console: " + " | ".join(page.console[-15:]), file=sys.stderr)
        return 1
    finally:
        page.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
