#!/usr/bin/env python3
"""Draws the dress room scene's art and writes `assets/art/symbols/dressroom.json`.

Symbols:
- `DressRoom`: the scene art with `charPosMC`, `itemPosMC`, `itemPosMC_BG`, `Bt_Set` (holding `bt_0` save
  and `bt_1` reset), `bt_back`, `btTop_0` (my room), `btTop_1` (fashion show), and a title.
- `ItemClipBT`: a category button, frame 1 normal, frame 2 pressed, with the child `itemIconMC`.
- `ItemIcon`: the twelve category icons, frame i + 1 for category i.
- `ItemThumbClip`: a thumbnail with `thumbBGMC` (`ItemThumbBG`, 2 frames) and the holder `dressroom_thumb_posMC`.
- The buttons `DressRoom_BtSave`, `DressRoom_BtReset`, `DressRoom_BtMyRoom`, `DressRoom_BtShow` (the back
  button is the shell's `Shell_BtBack`, the valance its `Shell_Top`, as on the other pages) and the holders `DressRoom_CharPos`, `DressRoom_ItemArea`, `DressRoom_ItemStrip`,
  `DressRoom_BtSet`, `DressRoom_ThumbPos`.

Run from anywhere: python3 tools/art/dressroom_art.py
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import palette as P  # noqa: E402
from char_geom import darken, f, lighten, mix  # noqa: E402
from svg_parts import lay, lgrad, rgrad, round_button_drawing, rrect  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
SVG_DIR = os.path.join(REPO, "assets", "art", "svg", "dressroom")
MANIFEST = os.path.join(REPO, "assets", "art", "symbols", "dressroom.json")
GENERATOR = "tools/art/dressroom_art.py"

W, H = 800, 1280
THUMB_BG = 120          # the thumbnail tile; the row steps by its height + 10
THUMB_PIC = 100         # the item picture inside it (Char_* art is 100 x 100)
CAT_BT = 96             # the category button
ICON = 80
AREA_H = 5 + THUMB_BG + 10 + CAT_BT + 3 + 6   # item row, gap, category row with its press, margin
LIP = 6
TOP_Y = 12
CHAR_Y = 140
BTSET_X, BTSET_Y = 628, 780

KEYS = ["hair", "shirts", "jarket", "glass", "pants", "pants_down", "shoes", "hair_acc", "ring_ear", "ring_neck",
        "hand_acc", "pants_acc"]


def doc(w, h, body, defs="", note=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" viewBox="0 0 {f(w)} {f(h)}">'
            f"<!-- {note}; written by {GENERATOR} -->{d}{body}</svg>\n")


def put(name, w, h, body, defs="", note=""):
    with open(os.path.join(SVG_DIR, name + ".svg"), "w") as fh:
        fh.write(doc(w, h, body, defs, note or name))
    return f"dressroom/{name}.svg"


def sym(symbol, name, x=0, y=0, **kw):
    d = {"symbol": symbol, "name": name, "x": x, "y": y}
    d.update(kw)
    return d


def text(name, x, y, w, h, size, colour, value):
    return {"text": name, "x": x, "y": y, "w": w, "h": h, "font": "bold", "size": size, "color": colour,
            "align": "center", "valign": "middle", "multiline": False, "value": value}


# --- buttons ---

def label_button(fname, w, h, fill, edge):
    """A rounded button with its lip; the pressed drawing's body sits 3 lower with a darker lower band."""
    bh = h - LIP
    r = bh / 3
    out = []
    for pressed in (False, True):
        if pressed:
            defs = lgrad("b", [(0, lighten(fill, 0.12)), (55, fill), (100, mix(fill, edge, 0.55))])
            lip_y, hh, sh = 3, h - 3, 0.2
        else:
            defs = lgrad("b", [(0, lighten(fill, 0.38)), (60, fill), (100, mix(fill, edge, 0.18))])
            lip_y, hh, sh = LIP, h, 0.4
        body = rrect(0, lip_y, w, bh, r, edge)
        body += rrect(1, 1, w - 2, bh - 2, r - 1, "url(#b)", f'stroke="{edge}" stroke-width="2"')
        body += rrect(r * 0.55, 5, w - r * 1.1, bh * 0.34, bh * 0.17, P.WHITE, f'opacity="{sh}"')
        out.append(put(f"{fname}_{'down' if pressed else 'up'}", w, hh, body, defs))
    return out


def round_button(fname, d, fill, edge, icon):
    out = []
    for pressed in (False, True):
        body, defs, height = round_button_drawing(d, pressed, fill, edge, lambda c: icon.replace("__C__", c))
        out.append(put(f"{fname}_{'down' if pressed else 'up'}", d, height, body, defs))
    return out


def two_frames(pair, labels=(), x=0, hit=(80, 80)):
    """A two-frame button; a clear rectangle keeps its touch target at least 80 x 80 in both frames."""
    frames = []
    for i, svg in enumerate(pair):
        dy = 3 * i
        layers = [{"rect": True, "x": 0, "y": 0, "w": hit[0], "h": hit[1], "color": "#FFFFFF", "alpha": 0},
                  lay(svg, x, dy)]
        for (name, lx, ly, lw, lh, size, colour, shadow, value) in labels:
            layers.append(text(name + "Shadow", lx, ly + dy + 2, lw, lh, size, shadow, value))
            layers.append(text(name, lx, ly + dy, lw, lh, size, colour, value))
        frames.append({"layers": layers})
    return {"frames": frames}


def ic_room(cx, cy, s):
    """A little house with a heart: my room."""
    house = (f'M{f(cx - s)} {f(cy - s * 0.05)} L{f(cx)} {f(cy - s * 0.95)} L{f(cx + s)} {f(cy - s * 0.05)} '
             f'L{f(cx + s * 0.72)} {f(cy - s * 0.05)} L{f(cx + s * 0.72)} {f(cy + s * 0.85)} '
             f'L{f(cx - s * 0.72)} {f(cy + s * 0.85)} L{f(cx - s * 0.72)} {f(cy - s * 0.05)} Z')
    hx, hy, hs = cx, cy + s * 0.3, s * 0.34
    heart = (f'M{f(hx)} {f(hy + hs)} C{f(hx - hs * 2.2)} {f(hy - hs * 0.6)} {f(hx - hs * 0.7)} {f(hy - hs * 1.8)} '
             f'{f(hx)} {f(hy - hs * 0.6)} C{f(hx + hs * 0.7)} {f(hy - hs * 1.8)} {f(hx + hs * 2.2)} {f(hy - hs * 0.6)} '
             f'{f(hx)} {f(hy + hs)} Z')
    return (f'<path d="{house}" fill="__C__" stroke="__C__" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="{heart}" fill="#F06292"/>')


def ic_show(cx, cy, s):
    """A star over a runway: the fashion show."""
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        rr = s if k % 2 == 0 else s * 0.45
        pts.append(f"{f(cx + rr * math.cos(a))} {f(cy - s * 0.12 + rr * math.sin(a))}")
    return (f'<path d="M{" L".join(pts)} Z" fill="__C__" stroke="__C__" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M{f(cx - s * 0.9)} {f(cy + s * 1.05)} L{f(cx + s * 0.9)} {f(cy + s * 1.05)}" stroke="__C__" '
            f'stroke-width="5" stroke-linecap="round"/>')


# --- category icons: lilac-dark silhouettes on the cream button ---

C = P.LILAC_DARK


def icon_svg(key):
    s = {
        "hair": f'<path d="M40 8 C20 8 12 24 12 42 L12 70 Q18 74 26 70 L26 50 L54 50 L54 70 Q62 74 68 70 L68 42 '
                f'C68 24 60 8 40 8 Z" fill="{C}"/><ellipse cx="40" cy="46" rx="15" ry="19" fill="{P.CREAM}" stroke="{C}" stroke-width="4"/>'
                f'<path d="M24 40 C24 24 32 18 40 18 C50 18 57 24 57 38 Q48 30 40 34 Q32 28 24 40 Z" fill="{C}"/>',
        "shirts": f'<path d="M28 12 L40 18 L52 12 L70 22 L64 36 L56 32 L56 70 L24 70 L24 32 L16 36 L10 22 Z" '
                  f'fill="{C}" stroke="{C}" stroke-width="3" stroke-linejoin="round"/>'
                  f'<path d="M34 14 Q40 24 46 14" fill="none" stroke="{P.CREAM}" stroke-width="3"/>',
        "jarket": f'<path d="M26 10 L38 14 L34 40 L40 70 L18 70 L16 34 L8 60 L4 58 L10 24 Z" fill="{C}" '
                  f'stroke="{C}" stroke-width="3" stroke-linejoin="round"/><path d="M54 10 L42 14 L46 40 L40 70 '
                  f'L62 70 L64 34 L72 60 L76 58 L70 24 Z" fill="{C}" stroke="{C}" stroke-width="3" '
                  f'stroke-linejoin="round"/><path d="M38 14 L30 26 L36 30 Z M42 14 L50 26 L44 30 Z" '
                  f'fill="{P.CREAM}"/>',
        "glass": f'<circle cx="23" cy="42" r="14" fill="none" stroke="{C}" stroke-width="6"/><circle cx="57" '
                 f'cy="42" r="14" fill="none" stroke="{C}" stroke-width="6"/><path d="M37 40 Q40 35 43 40 M9 38 '
                 f'L3 30 M71 38 L77 30" stroke="{C}" stroke-width="5" stroke-linecap="round" fill="none"/>',
        "pants": f'<path d="M22 10 L58 10 L64 72 L46 72 L40 30 L34 72 L16 72 Z" fill="{C}" stroke="{C}" '
                 f'stroke-width="3" stroke-linejoin="round"/><path d="M24 18 L56 18" stroke="{P.CREAM}" '
                 f'stroke-width="3"/>',
        "pants_down": f'<path d="M26 8 L40 8 L40 54 Q40 62 48 64 L58 68 Q62 72 58 76 L34 76 Q26 76 26 68 Z" '
                      f'fill="{C}"/><path d="M26 18 L40 18 M26 30 L40 30 M26 42 L40 42" stroke="{P.CREAM}" '
                      f'stroke-width="4"/>',
        "shoes": f'<path d="M12 38 L20 36 Q30 48 42 46 L60 50 Q72 54 72 64 L72 68 L12 68 Z" fill="{C}" '
                 f'stroke="{C}" stroke-width="3" stroke-linejoin="round"/><path d="M12 60 L72 60" '
                 f'stroke="{P.CREAM}" stroke-width="3"/><path d="M14 68 L14 74 L22 74 L22 68" fill="{C}"/>',
        "hair_acc": f'<path d="M40 40 L12 22 Q6 40 12 58 Z M40 40 L68 22 Q74 40 68 58 Z" fill="{C}" stroke="{C}" '
                    f'stroke-width="4" stroke-linejoin="round"/><circle cx="40" cy="40" r="9" fill="{C}" '
                    f'stroke="{P.CREAM}" stroke-width="3"/>',
        "ring_ear": f'<path d="M30 12 Q50 10 52 30 Q52 40 44 46 Q38 52 40 60 Q40 68 32 68 Q24 66 26 56" '
                    f'fill="none" stroke="{C}" stroke-width="6" stroke-linecap="round"/><circle cx="52" cy="56" '
                    f'r="8" fill="none" stroke="{C}" stroke-width="4"/><path d="M52 64 L52 74" stroke="{C}" '
                    f'stroke-width="3"/>',
        "ring_neck": f'<path d="M14 14 Q40 70 66 14" fill="none" stroke="{C}" stroke-width="5" '
                     f'stroke-dasharray="2 6" stroke-linecap="round"/><path d="M40 48 L50 60 L40 74 L30 60 Z" '
                     f'fill="{C}"/>',
        "hand_acc": f'<path d="M28 30 Q28 10 40 10 Q52 10 52 30" fill="none" stroke="{C}" stroke-width="6"/>'
                    f'<rect x="12" y="28" width="56" height="44" rx="10" fill="{C}"/><rect x="34" y="40" '
                    f'width="12" height="8" rx="2" fill="{P.CREAM}"/>',
        "pants_acc": f'<rect x="4" y="30" width="72" height="20" rx="6" fill="{C}"/><rect x="28" y="24" '
                     f'width="24" height="32" rx="4" fill="none" stroke="{C}" stroke-width="5"/><rect x="32" '
                     f'y="30" width="16" height="20" fill="{P.CREAM}"/><path d="M40 40 L52 40" stroke="{C}" '
                     f'stroke-width="4"/>',
    }[key]
    return put(f"icon_{key}", ICON, ICON, s, note=f"category icon: {key}")


def tile(fname, w, h, fill, edge, r, inner=None):
    """A soft tile (thumbnail or category background): normal and pressed drawings."""
    out = []
    for pressed in (False, True):
        hh = h - 3 if pressed else h
        lip_y = 3 if pressed else 5
        top = mix(fill, edge, 0.1) if pressed else P.WHITE
        bottom = mix(fill, edge, 0.45) if pressed else fill
        defs = lgrad("t", [(0, top), (70, fill), (100, bottom)])
        body = rrect(0, lip_y, w, h - 5, r, edge)
        body += rrect(1, 1, w - 2, h - 7, r - 1, "url(#t)", f'stroke="{edge}" stroke-width="2"')
        if inner:
            body += rrect(6, 6, w - 12, h - 17, r - 5, "none", f'stroke="{inner}" stroke-width="2" opacity="0.6"')
        out.append(put(f"{fname}_{'down' if pressed else 'up'}", w, hh, body, defs))
    return out


# --- scene background: the same stage as the home scene's, seen closer ---

BX, BY = 200, 160            # where the 800 x 1280 design sits inside the oversized background
BW, BH = 1200, 1600          # wider and taller screens stay covered
FLOOR = 860                  # back edge of the stage floor, design units
POD_Y = 944                  # centre of the podium's top, just under the soles (charPosMC y + 800)


def sparkle(cx, cy, r, colour, opacity=0.9):
    w = r * 0.22
    return (f'<path d="M{f(cx)} {f(cy - r)} Q{f(cx + w)} {f(cy - w)} {f(cx + r)} {f(cy)} Q{f(cx + w)} {f(cy + w)} '
            f'{f(cx)} {f(cy + r)} Q{f(cx - w)} {f(cy + w)} {f(cx - r)} {f(cy)} Q{f(cx - w)} {f(cy - w)} {f(cx)} '
            f'{f(cy - r)} Z" fill="{colour}" opacity="{opacity}"/>')


def curtain(x0, x1, tie_y, bottom, left):
    """A velvet curtain gathered by a gold rope (background units)."""
    w = x1 - x0
    c, cd = mix(P.ROSE, P.ROSE_DARK, 0.3), P.ROSE_DARK
    inner, outer = (x1, x0) if left else (x0, x1)
    pinch = outer + (w * 0.74 if left else -w * 0.74)
    d = (f"M{f(outer)} 0 L{f(inner)} 0 C{f(inner)} {f(tie_y * 0.55)} {f(pinch)} {f(tie_y * 0.85)} {f(pinch)} "
         f"{f(tie_y)} C{f(pinch)} {f(tie_y + 120)} {f(inner + (-30 if left else 30))} {f(bottom - 120)} "
         f"{f(inner + (-10 if left else 10))} {f(bottom)} L{f(outer)} {f(bottom)} Z")
    body = f'<path d="{d}" fill="{c}" stroke="{cd}" stroke-width="2"/>'
    for k in range(1, 6):
        t = k / 6
        xt = outer + (inner - outer) * t
        xm = outer + (pinch - outer) * t
        body += (f'<path d="M{f(xt)} 0 C{f(xt)} {f(tie_y * 0.6)} {f(xm)} {f(tie_y * 0.85)} {f(xm)} {f(tie_y)} '
                 f'C{f(xm)} {f(tie_y + 140)} {f(xt)} {f(bottom - 160)} {f(xt)} {f(bottom)}" stroke="{cd}" '
                 f'stroke-width="{10 + 4 * (k % 2)}" fill="none" opacity="0.22"/>')
    rx0, rx1 = (outer, pinch + 10) if left else (pinch - 10, outer)
    for colour, width in ((P.GOLD_DARK, 14), (P.GOLD, 8)):
        body += (f'<path d="M{f(rx0)} {f(tie_y - 12)} Q{f((rx0 + rx1) / 2)} {f(tie_y + 18)} {f(rx1)} {f(tie_y - 6)}" '
                 f'stroke="{colour}" stroke-width="{width}" fill="none" stroke-linecap="round"/>')
    tx = pinch + (6 if left else -6)
    body += (f'<circle cx="{f(tx)}" cy="{f(tie_y + 4)}" r="13" fill="{P.GOLD}" stroke="{P.GOLD_DARK}" stroke-width="2"/>'
             f'<path d="M{f(tx - 12)} {f(tie_y + 50)} L{f(tx - 8)} {f(tie_y + 12)} L{f(tx + 8)} {f(tie_y + 12)} '
             f'L{f(tx + 12)} {f(tie_y + 50)} Z" fill="{P.GOLD}" stroke="{P.GOLD_DARK}" stroke-width="2" '
             f'stroke-linejoin="round"/>')
    return body


def background():
    cx = BX + W / 2
    fy = BY + FLOOR
    defs = lgrad("wall", [(0, lighten(P.LILAC, 0.55)), (60, lighten(P.ROSE, 0.72)), (100, lighten(P.ROSE, 0.6))])
    defs += lgrad("arch", [(0, lighten(P.LILAC, 0.72)), (100, lighten(P.ROSE, 0.82))])
    defs += rgrad("glow", [(0, P.WHITE, 0.8), (45, P.WHITE, 0.3), (100, P.WHITE, 0)])
    defs += lgrad("floor", [(0, lighten(P.ROSE, 0.45)), (100, lighten(P.LILAC, 0.35))])
    defs += lgrad("side", [(0, P.ROSE), (100, mix(P.ROSE, P.ROSE_DARK, 0.55))])
    defs += lgrad("top", [(0, P.WHITE), (100, lighten(P.ROSE, 0.55))])
    body = f'<rect x="0" y="0" width="{BW}" height="{BH}" fill="url(#wall)"/>'
    for x in range(0, BW, 64):
        body += f'<rect x="{x}" y="0" width="26" height="{fy}" fill="{P.WHITE}" opacity="0.16"/>'
    # a glowing arch behind the character
    top = BY + 250
    body += (f'<path d="M{cx - 250} {fy} L{cx - 250} {top} A250 250 0 0 1 {cx + 250} {top} L{cx + 250} {fy} Z" '
             f'fill="url(#arch)" stroke="{lighten(P.LILAC, 0.3)}" stroke-width="6"/>')
    body += (f'<path d="M{cx - 220} {fy} L{cx - 220} {top + 6} A220 220 0 0 1 {cx + 220} {top + 6} L{cx + 220} {fy}" '
             f'stroke="{P.WHITE}" stroke-width="3" fill="none" opacity="0.6" stroke-dasharray="2 14" '
             f'stroke-linecap="round"/>')
    body += f'<circle cx="{cx}" cy="{BY + 520}" r="430" fill="url(#glow)"/>'
    # stage floor: boards in perspective
    body += f'<rect x="0" y="{fy}" width="{BW}" height="{BH - fy}" fill="url(#floor)"/>'
    for k in range(-14, 15):
        body += (f'<path d="M{f(BW / 2 + k * 60)} {fy} L{f(BW / 2 + k * 110)} {BH}" stroke="{mix(P.ROSE, P.LILAC, 0.5)}" '
                 f'stroke-width="2" opacity="0.35"/>')
    body += f'<rect x="0" y="{fy}" width="{BW}" height="8" fill="{P.WHITE}" opacity="0.5"/>'
    # the podium she stands on, gold-rimmed like the home scene's
    py, rx, ry = BY + POD_Y, 190, 34
    body += (f'<ellipse cx="{cx}" cy="{py + 22}" rx="{rx}" ry="{ry}" fill="url(#side)" stroke="{P.ROSE_DARK}" '
             f'stroke-width="2"/><rect x="{cx - rx}" y="{py}" width="{2 * rx}" height="22" fill="url(#side)"/>'
             f'<ellipse cx="{cx}" cy="{py}" rx="{rx}" ry="{ry}" fill="url(#top)" stroke="{P.GOLD_DARK}" '
             f'stroke-width="5"/><ellipse cx="{cx}" cy="{py}" rx="{rx}" ry="{ry}" fill="none" stroke="{P.GOLD}" '
             f'stroke-width="2"/><ellipse cx="{cx}" cy="{py}" rx="{rx - 34}" ry="{ry - 9}" fill="none" '
             f'stroke="{P.WHITE}" stroke-width="2" stroke-dasharray="3 9" stroke-linecap="round"/>')
    for k in range(9):
        a = math.radians(20 + k * 17.5)
        body += (f'<circle cx="{f(cx - (rx - 6) * math.cos(a))}" cy="{f(py + 18 + (ry - 4) * math.sin(a))}" r="3.5" '
                 f'fill="{P.GOLD}" opacity="0.9"/>')
    body += curtain(0, BX + 110, BY + 640, BH, True) + curtain(BX + 690, BW, BY + 640, BH, False)
    for x, y, r, c in ((150, 300, 14, P.WHITE), (640, 250, 12, P.GOLD), (600, 520, 10, P.WHITE),
                       (170, 620, 12, P.GOLD), (640, 760, 13, P.WHITE), (230, 180, 9, P.WHITE)):
        body += sparkle(BX + x, BY + y, r, c)
    return put("bg", BW, BH, body, defs, "dress room stage")


def item_strip():
    defs = lgrad("s", [(0, "#FFFFFF"), (18, P.CREAM), (100, "#F6E6D2")])
    body = f'<rect x="0" y="0" width="{W}" height="{AREA_H}" fill="url(#s)"/>'
    body += f'<rect x="0" y="0" width="{W}" height="6" fill="{P.LILAC}"/>'
    body += f'<rect x="0" y="6" width="{W}" height="3" fill="{P.WHITE}" opacity="0.8"/>'
    body += (f'<rect x="0" y="{5 + THUMB_BG + 4}" width="{W}" height="2" fill="{P.LILAC}" opacity="0.45"/>')
    return put("item_strip", W, AREA_H, body, defs, "background strip behind the item area")


def title_plaque():
    w, h = 300, 70
    body = rrect(0, 6, w, h - 6, 30, P.ROSE_DARK)
    body += rrect(1, 1, w - 2, h - 8, 29, P.ROSE, f'stroke="{P.ROSE_DARK}" stroke-width="2"')
    body += rrect(24, 6, w - 48, 18, 9, P.WHITE, 'opacity="0.35"')
    return put("title_plaque", w, h, body, note="title plaque")


def main():
    os.makedirs(SVG_DIR, exist_ok=True)
    for old in os.listdir(SVG_DIR):
        if old.endswith(".svg"):
            os.remove(os.path.join(SVG_DIR, old))
    S = {}

    S["ItemIcon"] = {"frames": [{"layers": [lay(icon_svg(k))]} for k in KEYS]}
    cat = tile("cat_bt", CAT_BT, CAT_BT, P.CREAM, P.LILAC, 24, inner=P.LILAC)
    io = (CAT_BT - ICON) // 2
    S["ItemClipBT"] = {"frames": [
        {"layers": [lay(cat[0]), sym("ItemIcon", "itemIconMC", io, io - 3)]},
        {"layers": [lay(cat[1], 0, 3), sym("ItemIcon", "itemIconMC", io, io)]},
    ]}
    th = tile("thumb_bg", THUMB_BG, THUMB_BG, "#FFFFFF", P.ROSE, 22)
    S["ItemThumbBG"] = {"frames": [{"layers": [lay(th[0])]}, {"layers": [lay(th[1], 0, 3)]}]}
    S["DressRoom_ThumbPos"] = {"frames": [{"layers": []}]}
    pad = (THUMB_BG - THUMB_PIC) // 2
    S["ItemThumbClip"] = {"frames": [{"layers": [sym("ItemThumbBG", "thumbBGMC"),
                                                 sym("DressRoom_ThumbPos", "dressroom_thumb_posMC", pad, pad - 3)]}]}

    bw, bh = 150, 74
    save = label_button("bt_save", bw, bh, P.ROSE, P.ROSE_DARK)
    reset = label_button("bt_reset", bw, bh, P.LILAC, P.LILAC_DARK)
    S["DressRoom_BtSave"] = two_frames(save, [("labelT", 0, 0, bw, bh - LIP, 34, P.WHITE,
                                               darken(P.ROSE_DARK, 0.1), "Save")], hit=(bw, 80))
    S["DressRoom_BtReset"] = two_frames(reset, [("labelT", 0, 0, bw, bh - LIP, 34, P.WHITE,
                                                 darken(P.LILAC_DARK, 0.1), "Reset")], hit=(bw, 80))
    S["DressRoom_BtSet"] = {"frames": [{"layers": [sym("DressRoom_BtSave", "bt_0", 0, 0),
                                                   sym("DressRoom_BtReset", "bt_1", 0, 80)]}]}
    room = round_button("bt_myroom", 78, P.ROSE, P.ROSE_DARK, ic_room(39, 40, 20))
    show = round_button("bt_show", 78, P.SKY, P.SKY_DARK, ic_show(39, 38, 21))
    S["DressRoom_BtMyRoom"] = two_frames(room, x=1, hit=(80, 83))
    S["DressRoom_BtShow"] = two_frames(show, x=1, hit=(80, 83))

    S["DressRoom_CharPos"] = {"frames": [{"layers": []}]}
    S["DressRoom_ItemArea"] = {"frames": [{"layers": [
        {"rect": True, "x": 0, "y": 0, "w": W, "h": AREA_H, "color": "#FFFFFF", "alpha": 0}]}]}
    strip = item_strip()
    S["DressRoom_ItemStrip"] = {"frames": [{"layers": [lay(strip)]}]}

    area_y = H - AREA_H - 50
    plaque = title_plaque()
    S["DressRoom"] = {"frames": [{"layers": [
        lay(background(), -BX, -BY, name="bgMC"),
        sym("Shell_Top", "topMC", -200, 0),
        lay(plaque, 292, 14, name="titleMC"),
        text("titleShadowT", 292, 16 + 2, 300, 62, 38, darken(P.ROSE_DARK, 0.1), "Dress up"),
        text("titleT", 292, 16, 300, 62, 38, P.WHITE, "Dress up"),
        sym("DressRoom_CharPos", "charPosMC", W // 2, CHAR_Y),
        sym("DressRoom_ItemStrip", "itemPosMC_BG", 0, area_y),
        sym("DressRoom_ItemArea", "itemPosMC", 0, area_y),
        sym("DressRoom_BtSet", "Bt_Set", BTSET_X, BTSET_Y),
        sym("Shell_BtBack", "bt_back", 10, TOP_Y),
        sym("DressRoom_BtMyRoom", "btTop_0", 90, TOP_Y),
        sym("DressRoom_BtShow", "btTop_1", 170, TOP_Y),
    ]}]}

    with open(MANIFEST, "w") as fh:
        json.dump({"generator": GENERATOR, "symbols": S}, fh, indent=1)
        fh.write("\n")
    write_notes(S, area_y)


def write_notes(symbols, area_y):
    """docs/art/dressroom.md: the scene's symbols, their named children and where the art puts them."""
    lines = ["# Dress room art", "", f"Written by `{GENERATOR}`. Positions are design units (800 x 1280).", ""]
    for name, sym_def in symbols.items():
        frames = sym_def["frames"]
        kids = []
        for layer in frames[0]["layers"]:
            if layer.get("name") or layer.get("text"):
                what = layer.get("symbol") or ("text" if "text" in layer else "")
                kids.append(f'`{layer.get("name") or layer.get("text")}` ({what} at {layer["x"]}, {layer["y"]})')
        size = ""
        drawings = [layer for layer in frames[0]["layers"] if "svg" in layer]
        if drawings:
            with open(os.path.join(REPO, "assets", "art", "svg", drawings[0]["svg"])) as fh:
                head = fh.read(300)
            w = head.split('width="')[1].split('"')[0]
            h = head.split('height="')[1].split('"')[0]
            size = f", {w} x {h}"
        lines.append(f"- `{name}`: {len(frames)} frame{'s' if len(frames) > 1 else ''}{size}"
                     + (": " + ", ".join(kids) if kids else ""))
    lines += ["", f"The item area (`itemPosMC`) is {W} x {AREA_H} and sits at y = {area_y} at design size; the item row's "
              f"thumbnails are {THUMB_BG} x {THUMB_BG} (step {THUMB_BG + 10}), the category buttons {CAT_BT} x {CAT_BT} "
              f"(step {CAT_BT + 10}), placed at y = {5 + THUMB_BG + 10} in the item area.", ""]
    path = os.path.join(REPO, "docs", "art", "dressroom.md")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write("\n".join(lines))


if __name__ == "__main__":
    main()
