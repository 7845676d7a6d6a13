"""What every art tool does with what it drew: check that its layers name only drawings it wrote and
symbols that exist, then write the drawings and the symbol manifest into assets/art."""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SYMBOL_DIR = os.path.join(ROOT, "assets", "art", "symbols")


def check_references(tool, group, symbols, files, others=()):
    """Exits when a layer names a drawing of `group` not in `files`, or a symbol that is neither in `symbols`
    nor in one of the manifests `others` (file names in assets/art/symbols)."""
    known = set(symbols)
    for other in others:
        with open(os.path.join(SYMBOL_DIR, other)) as fh:
            known |= set(json.load(fh)["symbols"])
    bad = 0
    for name, d in symbols.items():
        for frame in d["frames"]:
            for layer in frame["layers"]:
                if "svg" in layer and layer["svg"][len(group) + 1:] not in files:
                    print(f"{tool}: {name} names the missing drawing {layer['svg']}")
                    bad += 1
                if "symbol" in layer and layer["symbol"] not in known:
                    print(f"{tool}: {name} names the unknown symbol {layer['symbol']}")
                    bad += 1
    if bad:
        sys.exit(1)


def write_art(tool, group, generator, files, symbols):
    """Writes the drawings into assets/art/svg/`group` (removing ones no longer drawn) and the symbols into
    assets/art/symbols/`group`.json."""
    svg_dir = os.path.join(ROOT, "assets", "art", "svg", group)
    os.makedirs(svg_dir, exist_ok=True)
    for old in os.listdir(svg_dir):
        if old.endswith(".svg") and old not in files:
            os.remove(os.path.join(svg_dir, old))
    for name, content in files.items():
        with open(os.path.join(svg_dir, name), "w") as fh:
            fh.write(content)
    os.makedirs(SYMBOL_DIR, exist_ok=True)
    with open(os.path.join(SYMBOL_DIR, f"{group}.json"), "w") as fh:
        json.dump({"generator": generator, "symbols": symbols}, fh, indent=1)
        fh.write("\n")
    print(f"{tool}: {len(files)} drawings, {len(symbols)} symbols")
