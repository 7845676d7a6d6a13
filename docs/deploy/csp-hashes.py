#!/usr/bin/env python3
"""The content security policy sources that a page's inline code needs: one 'sha256-…' for each inline
<script> and <style> block and each inline event handler, as browsers hash them, written as the nginx
variables that the site's policy names. The web build's `cmake --install` writes them for the page it
installs into PREFIX/share/velmira/deploy/page-hashes.conf.

    csp-hashes.py PAGE.html

Inline event handlers (onclick="…") are hashed with the scripts; the policy needs 'unsafe-hashes' for them.
"""
import base64
import hashlib
import html.parser
import sys


def source_hash(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii")


class InlineCode(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.scripts, self.styles, self.handlers = [], [], []
        self.open_block = None

    def handle_starttag(self, tag, attrs):
        names = dict(attrs)
        if tag in ("script", "style") and "src" not in names:
            self.open_block = (tag, [])
        self.handlers += [value for name, value in attrs if name.startswith("on") and value]

    def handle_data(self, data):
        if self.open_block:
            self.open_block[1].append(data)

    def handle_endtag(self, tag):
        if self.open_block and self.open_block[0] == tag:
            (self.scripts if tag == "script" else self.styles).append("".join(self.open_block[1]))
            self.open_block = None


def main():
    parser = InlineCode()
    with open(sys.argv[1], encoding="utf-8") as page:
        parser.feed(page.read())
    print("# The hashes of the inline code of %s, for the content security policy." % sys.argv[1])
    print('set $velmira_script_hashes "%s";' % " ".join(source_hash(s) for s in parser.scripts + parser.handlers))
    print('set $velmira_style_hashes "%s";' % " ".join(source_hash(s) for s in parser.styles))


if __name__ == "__main__":
    main()
