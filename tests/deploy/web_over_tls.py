#!/usr/bin/env python3
"""The web game through the deployment: a driver script of tests/web in headless Chromium against the
HTTPS address of nginx, with every content security policy violation of the page collected and
counted as a failure. VELMIRA_CHROMIUM names the browser; the deployment test gives it one that
trusts the proxy's certificate by its public key (the throw-away CA is in no store of Chromium's).

    web_over_tls.py URL SCRIPT --size WxH --shots DIR     (the arguments of tests/web/run_script.py)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
import run_script  # noqa: E402

COLLECT_VIOLATIONS = """
window.velmiraPolicyViolations = [];
document.addEventListener('securitypolicyviolation', function (event) {
  window.velmiraPolicyViolations.push(event.effectiveDirective + ' ' + (event.blockedURI || 'inline') +
                                      ' ' + (event.sample || ''));
});
"""


class WatchedPage(run_script.Page):
    """A page that notes what its content security policy refused, from its first script on."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.send("Page.addScriptToEvaluateOnNewDocument", source=COLLECT_VIOLATIONS)


class WatchedRunner(run_script.Runner):
    """Runs the script, then the page's inline handler as a right click would, then fails on any
    refusal of the policy."""

    def run(self, script):
        super().run(script)
        self.page.evaluate("document.getElementById('canvas').dispatchEvent(new MouseEvent('contextmenu', "
                           "{bubbles: true, cancelable: true}))")
        self.page.pump(0.3)
        refused = self.page.evaluate("window.velmiraPolicyViolations")
        if refused:
            raise run_script.ScriptError("the content security policy refused: " + " | ".join(refused))


if __name__ == "__main__":
    run_script.Page = WatchedPage
    run_script.Runner = WatchedRunner
    sys.exit(run_script.main())
