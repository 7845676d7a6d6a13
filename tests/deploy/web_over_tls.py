#!/usr/bin/env python3
"""The web game through the deployment: a driver script of tests/web in headless Chromium against the
HTTPS address of nginx, with every content security policy violation of the page collected and
counted as a failure. VELMIRA_CHROMIUM names the browser; the deployment test gives it one that
trusts the proxy's certificate by its public key (the throw-away CA is in no store of Chromium's).

    web_over_tls.py URL SCRIPT --size WxH --shots DIR
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "web"))
import browser  # noqa: E402
from run_script import Runner, ScriptError  # noqa: E402

COLLECT_VIOLATIONS = """
window.velmiraPolicyViolations = [];
document.addEventListener('securitypolicyviolation', function (event) {
  window.velmiraPolicyViolations.push(event.effectiveDirective + ' ' + (event.blockedURI || 'inline') +
                                      ' ' + (event.sample || ''));
});
"""


class WatchedPage(browser.Page):
    """A page that notes what its content security policy refused."""

    def __init__(self, width, height):
        super().__init__(width, height, mobile=True)
        self.send("Page.addScriptToEvaluateOnNewDocument", source=COLLECT_VIOLATIONS)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("url")
    parser.add_argument("script")
    parser.add_argument("--size", default="480x800")
    parser.add_argument("--shots", default=".")
    options = parser.parse_args()
    width, height = (int(n) for n in options.size.split("x"))
    os.makedirs(options.shots, exist_ok=True)
    page = WatchedPage(width, height)
    try:
        page.open(options.url)
        page.wait_for("typeof Module === 'object' && Module.calledRun === true", 90, "the game to start")
        Runner(page, options.shots).run(options.script)
        # The page's inline handler runs too, as a right click would run it.
        page.evaluate("document.getElementById('canvas').dispatchEvent(new MouseEvent('contextmenu', "
                      "{bubbles: true, cancelable: true}))")
        page.pump(0.3)
        refused = page.evaluate("window.velmiraPolicyViolations")
        if refused:
            raise ScriptError("the content security policy refused: " + " | ".join(refused))
        if page.errors:
            raise ScriptError("the page threw: " + " | ".join(page.errors))
    except (ScriptError, browser.BrowserError) as error:
        print("web: " + str(error), file=sys.stderr)
        print("web: console: " + " | ".join(page.console[-15:]), file=sys.stderr)
        return 1
    finally:
        page.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
