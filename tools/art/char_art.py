#!/usr/bin/env python3
"""Draws the dressable character, its twelve garment categories and their row thumbnails.

Writes `assets/art/svg/character/*.svg` and `assets/art/symbols/character.json`:

- `Char_Doll`: the character art that `CharClass` is made from: the body and the twelve slot clips
  `downDownMC`, `shoesMC`, `downMC`, `upMC`, `donwAccMC`, `upUpMC`, `ringNeckMC`, `hairMC`, `glassMC`,
  `ringEarMC`, `hairUpMC`, `handRightAccMC` (bottom to top). Registration point: the figure's centre line at
  the top of its 400 x 800 box; the soles of the feet touch the bottom.
- `CharSlot_<Category>`: the slot clips, one frame per item, frame 1 draws nothing. Every frame of every slot
  is in the character's coordinate frame, so the code only changes frames.
- `Char_Hair`, `Char_Shirts`, ... (the item arts of the category row): the same items as 100 x 100 thumbnail
  pictures in the same frame order; frame 1 is the empty-slot icon.

Run from anywhere: python3 tools/art/char_art.py
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import char_geom as g  # noqa: E402
import char_body  # noqa: E402
import char_items  # noqa: E402
import palette  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
SVG_DIR = os.path.join(REPO, "assets", "art", "svg", "character")
MANIFEST = os.path.join(REPO, "assets", "art", "symbols", "character.json")
GENERATOR = "tools/art/char_art.py"
THUMB = 100

# category index order = look-code slot order
CATEGORIES = [
    # key, item art, slot clip name, thumbnail view: (x, y, size), None for the union of the category's items
    # (so lengths compare) or "item" for each item's own box; ghost: a pale head and shoulders behind
    ("hair", "Char_Hair", "hairMC", (95, 12, 210), "head"),
    ("shirts", "Char_Shirts", "upMC", None, False),
    ("jarket", "Char_Jarket", "upUpMC", "item", False),
    ("glass", "Char_Glass", "glassMC", (136, 86, 128), "head"),
    ("pants", "Char_Pants", "downMC", "item", False),
    ("pants_down", "Char_Pants_Down", "downDownMC", "item", False),
    ("shoes", "Char_Shoes", "shoesMC", "item", "feet"),
    ("hair_acc", "Char_Hair_Acc", "hairUpMC", (92, -14, 216), "head"),
    ("ring_ear", "Char_Ring_Ear", "ringEarMC", (104, 92, 92), "head"),
    ("ring_neck", "Char_Ring_Neck", "ringNeckMC", None, "head"),
    ("hand_acc", "Char_Hand_Acc", "handRightAccMC", "item", False),
    ("pants_acc", "Char_Pants_Acc", "donwAccMC", "item", False),
]

LAYER_ORDER = ["downDownMC", "shoesMC", "downMC", "upMC", "donwAccMC", "upUpMC", "ringNeckMC", "hairMC",
               "glassMC", "ringEarMC", "hairUpMC", "handRightAccMC"]


def slot_symbol(item_art):
    return "CharSlot_" + item_art[len("Char_"):]


def comment(what):
    return f"<!-- {what}; written by {GENERATOR} -->"


def doc(w, h, body, view=None, note=""):
    vb = view or (0, 0, w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{g.f(w)}" height="{g.f(h)}" '
            f'viewBox="{" ".join(g.f(v) for v in vb)}">{comment(note)}{body}</svg>\n')


def write(name, text):
    with open(os.path.join(SVG_DIR, name), "w") as fh:
        fh.write(text)


def draw(fn):
    """Runs an item drawing, returning its markup and its box (x0, y0, x1, y1) in character units."""
    g.CURRENT = g.BBox()
    g.new_drawing("i")
    body = fn()
    b = g.CURRENT
    box = (int(b.x0) - 1, int(b.y0) - 1, int(b.x1) + 2, int(b.y1) + 2)
    return body, box


def empty_thumb():
    c = palette.LILAC
    return doc(THUMB, THUMB,
               f'<circle cx="50" cy="50" r="30" fill="{palette.WHITE}" opacity="0.7"/>'
               f'<circle cx="50" cy="50" r="30" fill="none" stroke="{c}" stroke-width="5" '
               f'stroke-dasharray="9 7" stroke-linecap="round"/>'
               f'<path d="M33 67 L67 33" stroke="{c}" stroke-width="6" stroke-linecap="round"/>',
               note="empty slot: nothing worn")


def square_view(boxes, pad=6, min_size=0):
    x0 = min(b[0] for b in boxes) - pad
    y0 = min(b[1] for b in boxes) - pad
    x1 = max(b[2] for b in boxes) + pad
    y1 = max(b[3] for b in boxes) + pad
    size = max(x1 - x0, y1 - y0, min_size)
    return ((x0 + x1 - size) / 2, (y0 + y1 - size) / 2, size)


def main():
    os.makedirs(SVG_DIR, exist_ok=True)
    os.makedirs(os.path.dirname(MANIFEST), exist_ok=True)
    for old in os.listdir(SVG_DIR):
        if old.endswith(".svg"):
            os.remove(os.path.join(SVG_DIR, old))
    symbols = {}

    g.CURRENT = g.BBox()
    g.new_drawing("b")
    write("body.svg", doc(g.CHAR_W, g.CHAR_H, char_body.body(), note="the character's body"))
    g.new_drawing("gh")
    head = char_body.head_ghost()
    g.new_drawing("gf")
    ghosts = {"head": head, "feet": char_body.feet_ghost(), False: ""}
    write("thumb_none.svg", empty_thumb())

    doll_layers = [{"svg": "character/body.svg", "x": -g.CX, "y": 0}]
    for key, art, slot, view, use_ghost in CATEGORIES:
        items = char_items.ITEMS.get(key, [])
        drawn = [draw(fn) for fn in items]
        if view is None and drawn:
            view = square_view([box for _, box in drawn])
        slot_frames = [{"layers": []}]
        thumb_frames = [{"layers": [{"svg": "character/thumb_none.svg", "x": 0, "y": 0}]}]
        for i, (body, (x0, y0, x1, y1)) in enumerate(drawn, start=1):
            name = f"{key}_{i:02d}"
            note = f"{art} item {i}: {items[i - 1].__doc__ or items[i - 1].__name__}"
            write(name + ".svg", doc(x1 - x0, y1 - y0, body, (x0, y0, x1 - x0, y1 - y0), note))
            slot_frames.append({"layers": [{"svg": f"character/{name}.svg", "x": x0, "y": y0}]})
            back = ghosts[use_ghost]
            vx, vy, vs = square_view([(x0, y0, x1, y1)], min_size=90) if view == "item" else view
            write(f"thumb_{name}.svg", doc(THUMB, THUMB, back + body, (vx, vy, vs, vs), note + ", thumbnail"))
            thumb_frames.append({"layers": [{"svg": f"character/thumb_{name}.svg", "x": 0, "y": 0}]})
        symbols[slot_symbol(art)] = {"frames": slot_frames}
        symbols[art] = {"frames": thumb_frames}

    by_slot = {slot: art for _, art, slot, _, _ in CATEGORIES}
    for slot in LAYER_ORDER:
        doll_layers.append({"symbol": slot_symbol(by_slot[slot]), "name": slot, "x": -g.CX, "y": 0})
    symbols["Char_Doll"] = {"frames": [{"layers": doll_layers}]}

    ordered = {"Char_Doll": symbols.pop("Char_Doll")}
    ordered.update(symbols)
    with open(MANIFEST, "w") as fh:
        json.dump({"generator": GENERATOR, "symbols": ordered}, fh, indent=1)
        fh.write("\n")
    check(ordered)
    write_notes()
    counts = {art: len(char_items.ITEMS.get(key, [])) for key, art, _, _, _ in CATEGORIES}
    print("items per category:", counts)


def check(symbols):
    """What the game relies on: slot and row art agree frame for frame, every category has frame 1 plus at
    least 12 items, and every drawing a frame names exists."""
    for key, art, slot, _, _ in CATEGORIES:
        n_slot = len(symbols[slot_symbol(art)]["frames"])
        n_art = len(symbols[art]["frames"])
        assert n_slot == n_art >= 13, f"{art}: {n_art} row frames, {n_slot} slot frames"
    for name, sym in symbols.items():
        for frame in sym["frames"]:
            for layer in frame["layers"]:
                if "svg" in layer:
                    assert os.path.exists(os.path.join(REPO, "assets", "art", "svg", layer["svg"])), (name, layer)
                if "symbol" in layer:
                    assert layer["symbol"] in symbols, (name, layer)


def write_notes():
    """docs/art/character.md: what every frame of every category shows, for whoever wires the art."""
    lines = ["# Character art", "",
             f"Written by `{GENERATOR}`; the contact sheets beside this file are made by `tools/art/char_sheet.py`.",
             "",
             "`Char_Doll` is the character: the body and twelve slot clips, bottom to top " +
             ", ".join(f"`{s}`" for s in LAYER_ORDER) + ". Its origin is the figure's centre line at the top of "
             "its 400 x 800 box; the soles touch the bottom.", "",
             "Each slot is an instance of `CharSlot_<Category>`; the row's item art `Char_<Category>` has the same "
             "frames as 100 x 100 pictures. Frame 1 is nothing worn (an empty-slot icon in the row); frame i + 1 "
             "is item index i.", ""]
    for index, (key, art, slot, _, _) in enumerate(CATEGORIES):
        items = char_items.ITEMS.get(key, [])
        lines.append(f"## {index}: `{art}` on `{slot}` ({len(items) + 1} frames)")
        lines.append("")
        for i, fn in enumerate(items, start=1):
            lines.append(f"- frame {i + 1}: {fn.__doc__ or fn.__name__}")
        lines.append("")
    path = os.path.join(REPO, "docs", "art", "character.md")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write("\n".join(lines))


if __name__ == "__main__":
    main()
