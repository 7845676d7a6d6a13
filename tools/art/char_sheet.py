#!/usr/bin/env python3
"""Contact sheets of the character art, composed with svgshot from what char_art.py wrote.

    python3 tools/art/char_sheet.py SVGSHOT OUTDIR [SCALE]

Writes one sheet per category (every item on the body), a sheet of random full outfits, a sheet of
each category's thumbnails and the dress room scene with a dressed character and sample rows;
SCALE (default 0.5) shrinks the figures.
"""

import json
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(REPO, "assets", "art")
sys.path.insert(0, HERE)
from char_art import CATEGORIES, LAYER_ORDER, slot_symbol  # noqa: E402


def load():
    symbols = {}
    for name in sorted(os.listdir(os.path.join(ART, "symbols"))):
        if name.endswith(".json"):
            with open(os.path.join(ART, "symbols", name)) as fh:
                symbols.update(json.load(fh)["symbols"])
    return symbols


def flat(symbols, name, x, y, frame=1, frames=None, holders=None):
    """svgshot arguments for a symbol at one frame; `frames` picks the frames of named children and
    `holders` adds drawings into named holders (name -> function(x, y))."""
    frames, holders = frames or {}, holders or {}
    out = []
    for layer in symbols[name]["frames"][frame - 1]["layers"]:
        lx, ly = x + layer.get("x", 0), y + layer.get("y", 0)
        if "svg" in layer:
            out += [os.path.join(ART, "svg", layer["svg"]), str(int(round(lx))), str(int(round(ly)))]
        elif "symbol" in layer:
            out += flat(symbols, layer["symbol"], lx, ly, frames.get(layer.get("name"), layer.get("frame", 1)), frames)
        if layer.get("name") in holders:
            out += holders[layer["name"]](lx, ly)
    return out


def scene(symbols, svgshot, out, worn, category=2):
    """The dress room at design size with a dressed character, one item row and the category row."""
    art = CATEGORIES[category][1]

    def area(x, y):
        args = []
        for i in range(len(symbols[art]["frames"])):
            args += flat(symbols, "ItemThumbClip", x + 5 + i * 130, y + 5, 1, {"thumbBGMC": 2 if i == 2 else 1},
                         {"dressroom_thumb_posMC": lambda hx, hy, i=i: flat(symbols, art, hx, hy, i + 1)})
        for i in range(12):
            args += flat(symbols, "ItemClipBT", x + 5 + i * 106, y + 135, 2 if i == category else 1,
                         {"itemIconMC": i + 1})
        return args

    def char(x, y):
        return flat(symbols, "Char_Doll", x, y, 1, worn)

    shoot(svgshot, out, 800, 1280, flat(symbols, "DressRoom", 0, 0, 1, {},
                                        {"charPosMC": char, "itemPosMC": area}))


def figure(symbols, worn, x, y, scale):
    """svgshot arguments for the body with `worn` (slot clip name -> frame) at (x, y)."""
    args = [os.path.join(ART, "svg", "character", "body.svg"), str(x), str(y), str(scale)]
    slot_art = {slot: art for _, art, slot, _, _ in CATEGORIES}
    for slot in LAYER_ORDER:
        frame = worn.get(slot, 1)
        frames = symbols[slot_symbol(slot_art[slot])]["frames"]
        if frame > len(frames):
            continue
        for layer in frames[frame - 1]["layers"]:
            args += [os.path.join(ART, "svg", layer["svg"]), str(int(x + layer["x"] * scale)),
                     str(int(y + layer["y"] * scale)), str(scale)]
    return args


def shoot(svgshot, out, w, h, args):
    subprocess.run([svgshot, out, str(w), str(h), "FFF8E1"] + args, check=True)


def main():
    svgshot, outdir = sys.argv[1], sys.argv[2]
    scale = float(sys.argv[3]) if len(sys.argv) > 3 else 0.5
    os.makedirs(outdir, exist_ok=True)
    symbols = load()
    cw, ch = int(400 * scale), int(820 * scale)
    per_row = 7
    for key, art, slot, _, _ in CATEGORIES:
        n = len(symbols[art]["frames"])
        rows = (n + per_row - 1) // per_row
        args = []
        for i in range(n):
            args += figure(symbols, {slot: i + 1}, (i % per_row) * cw, (i // per_row) * ch, scale)
        shoot(svgshot, os.path.join(outdir, f"sheet_{key}.png"), per_row * cw, rows * ch, args)
    rnd = random.Random(int(os.environ.get("SEED", "7")))
    args = []
    for k in range(8):
        worn = {}
        for key, art, slot, _, _ in CATEGORIES:
            n = len(symbols[art]["frames"])
            worn[slot] = rnd.randint(1, n) if rnd.random() < 0.85 else 1
        args += figure(symbols, worn, (k % 4) * cw, (k // 4) * ch, scale)
    shoot(svgshot, os.path.join(outdir, "outfits.png"), 4 * cw, 2 * ch, args)
    args = []
    for row, (key, art, _, _, _) in enumerate(CATEGORIES):
        for i, frame in enumerate(symbols[art]["frames"]):
            args += [os.path.join(ART, "svg", frame["layers"][0]["svg"]), str(i * 104), str(row * 104)]
    most = max(len(symbols[art]["frames"]) for _, art, _, _, _ in CATEGORIES)
    shoot(svgshot, os.path.join(outdir, "thumbs.png"), most * 104, 12 * 104, args)
    worn = {"hairMC": 4, "upMC": 9, "upUpMC": 5, "downMC": 3, "downDownMC": 3, "shoesMC": 3, "ringEarMC": 3,
            "ringNeckMC": 3, "hairUpMC": 2, "handRightAccMC": 2, "donwAccMC": 2}
    scene(symbols, svgshot, os.path.join(outdir, "dressroom.png"), worn)


if __name__ == "__main__":
    main()
