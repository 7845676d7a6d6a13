#!/usr/bin/env python3
"""The content security policy sources that a page's inline code needs: one 'sha256-…' for each inline
<script> and <style> block and each inline event handler, as browsers hash them, written as the nginx
variables that the site's policy names. The web build's `cmake --install` writes them for the page it
installs into PREFIX/share/velmira/deploy/page-hashes.conf.

    csp-hashes.py PAGE.html [--previous CONF]

With --previous (the file this one replaces), the previous page's hashes stay allowed beside the new
ones: while the instances' machines get a new build one after another, some still send the old page.
Only the page before is kept, never older ones.
Inline event handlers (onclick="…") are hashed with the scripts; the policy needs 'unsafe-hashes' for them.
"""
import argparse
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


def previous_page(conf):
    """The page's own hashes that an earlier run of this script recorded in CONF, by kind."""
    found = {"script": [], "style": []}
    try:
        with open(conf, encoding="utf-8") as lines:
            for line in lines:
                kind, _, hashes = line.removeprefix("# page ").partition(": ")
                if line.startswith("# page ") and kind in found:
                    found[kind] = hashes.split()
    except FileNotFoundError:
        pass
    return found


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("page")
    arguments.add_argument("--previous")
    options = arguments.parse_args()
    parser = InlineCode()
    with open(options.page, encoding="utf-8") as page:
        parser.feed(page.read())
    page = {"script": [source_hash(s) for s in parser.scripts + parser.handlers],
            "style": [source_hash(s) for s in parser.styles]}
    previous = previous_page(options.previous) if options.previous else {"script": [], "style": []}
    print("# The hashes of the inline code of %s, for the content security policy." % options.page)
    for kind in ("script", "style"):
        print("# page %s: %s" % (kind, " ".join(page[kind])))
        allowed = page[kind] + [h for h in previous[kind] if h not in page[kind]]
        print('set $velmira_%s_hashes "%s";' % (kind, " ".join(allowed)))


if __name__ == "__main__":
    main()
