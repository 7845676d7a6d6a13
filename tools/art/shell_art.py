#!/usr/bin/env python3
"""Writes the art of the application shell: the home stage, the popup frame and boxes, the
login bar, the footer, the loading card, the twinkling stars, the more apps and about pages.

Output: assets/art/svg/shell/*.svg and assets/art/symbols/shell.json. Run it from anywhere:
    python3 tools/art/shell_art.py
"""

import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from art_output import check_references, write_art  # noqa: E402
from palette import (  # noqa: E402
    CREAM, CREAM_DARK, GOLD, GOLD_DARK, GREY, INK, LILAC, LILAC_DARK, MINT, MINT_DARK, ROSE,
    ROSE_DARK, SKIN, SKIN_SHADE, SKY, SKY_DARK, WHITE, svg, vgradient,
)


FILES = {}      # file name -> svg text
SYMBOLS = {}    # symbol name -> definition
LABELS = []     # (text, size, box width, box height, where) checked against the font


# ---------------------------------------------------------------- colours and small helpers

def _rgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    """a blended toward b by t (0..1), as #RRGGBB."""
    ra, rb = _rgb(a), _rgb(b)
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(ra, rb))


def light(c, t):
    return mix(c, WHITE, t)


def dark(c, t):
    return mix(c, "#000000", t)


def n(v):
    v = round(float(v), 2)
    return int(v) if v.is_integer() else v


def put(name, w, h, body, defs=""):
    FILES[name + ".svg"] = svg(w, h, body, defs)
    return "shell/" + name + ".svg"


def lay(path, x=0, y=0, **kw):
    d = {"svg": path, "x": n(x), "y": n(y)}
    d.update(kw)
    return d


def sym(symbol, name=None, x=0, y=0, **kw):
    d = {"symbol": symbol}
    if name:
        d["name"] = name
    d.update({"x": n(x), "y": n(y)})
    d.update(kw)
    return d


def text(name, x, y, w, h, size, color, value="", align="center", valign="middle",
         multiline=False, font="bold", check=True):
    if check and value:
        LABELS.append((value, size, w, h, font, name))
    return {"text": name, "x": n(x), "y": n(y), "w": n(w), "h": n(h), "font": font,
            "size": size, "color": color, "align": align, "valign": valign,
            "multiline": multiline, "value": value}


def rect(x, y, w, h, color=WHITE, alpha=0.0):
    return {"rect": True, "x": n(x), "y": n(y), "w": n(w), "h": n(h), "color": color, "alpha": alpha}


def frame(layers, repeat=None):
    f = {"layers": layers}
    if repeat and repeat > 1:
        f["repeat"] = repeat
    return f


def radial(gid, stops, cx="50%", cy="50%", r="50%"):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def lgrad(gid, stops, x1="0%", y1="0%", x2="0%", y2="100%"):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def star_path(cx, cy, r_out, r_in=None, points=5, turn=0.0):
    """A star polygon centred on (cx, cy); turn in degrees, first point straight up."""
    r_in = r_out * 0.48 if r_in is None else r_in
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn - 90 + i * 180 / points)
        pts.append(f"{n(cx + r * math.cos(a))},{n(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + "Z"


def round_star_path(cx, cy, r_out, r_in, points=5, turn=0.0, soft=0.35):
    """A star with rounded points (quadratic curves through the tips)."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn - 90 + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = []
    m = len(pts)
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        if i % 2 == 0:   # a tip: cut it and round it
            a = (p1[0] + (p0[0] - p1[0]) * soft, p1[1] + (p0[1] - p1[1]) * soft)
            b = (p1[0] + (p2[0] - p1[0]) * soft, p1[1] + (p2[1] - p1[1]) * soft)
            d.append(("L" if d else "M") + f"{n(a[0])},{n(a[1])}")
            d.append(f"Q{n(p1[0])},{n(p1[1])} {n(b[0])},{n(b[1])}")
        else:
            d.append(f"L{n(p1[0])},{n(p1[1])}")
    return " ".join(d) + "Z"


def sparkle_path(cx, cy, r, waist=0.22):
    """A four-pointed sparkle with curved sides."""
    w = r * waist
    return (f"M{n(cx)},{n(cy - r)} Q{n(cx + w)},{n(cy - w)} {n(cx + r)},{n(cy)} "
            f"Q{n(cx + w)},{n(cy + w)} {n(cx)},{n(cy + r)} Q{n(cx - w)},{n(cy + w)} {n(cx - r)},{n(cy)} "
            f"Q{n(cx - w)},{n(cy - w)} {n(cx)},{n(cy - r)}Z")


def heart_path(cx, cy, s):
    """A heart about 2s wide, its dip at (cx, cy - 0.45s)."""
    return (f"M{n(cx)},{n(cy + s * 0.95)} C{n(cx - s * 1.25)},{n(cy + s * 0.1)} {n(cx - s * 1.05)},{n(cy - s * 1.05)} "
            f"{n(cx)},{n(cy - s * 0.42)} C{n(cx + s * 1.05)},{n(cy - s * 1.05)} {n(cx + s * 1.25)},{n(cy + s * 0.1)} "
            f"{n(cx)},{n(cy + s * 0.95)}Z")


def crescent(x1, y1, r1, x2, y2, r2, fill, edge):
    """The part of circle 1 outside circle 2, as one outlined path."""
    dx, dy = x2 - x1, y2 - y1
    d = math.hypot(dx, dy)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(max(0.0, r1 * r1 - a * a))
    mx, my = x1 + a * dx / d, y1 + a * dy / d
    p1 = (mx + h * dy / d, my - h * dx / d)
    p2 = (mx - h * dy / d, my + h * dx / d)
    return (f'<path d="M{n(p1[0])},{n(p1[1])} A{r1},{r1} 0 1 0 {n(p2[0])},{n(p2[1])} '
            f'A{r2},{r2} 0 0 1 {n(p1[0])},{n(p1[1])}Z" fill="{fill}" stroke="{edge}" stroke-width="2" stroke-linejoin="round"/>')


def rrect(x, y, w, h, r, fill, extra=""):
    return (f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="{n(r)}" ry="{n(r)}" '
            f'fill="{fill}" {extra}/>')


# ---------------------------------------------------------------- buttons

LIP = 6  # the darker lower lip under a raised button; a press sinks the body by 3 onto it


def button_pair(name, w, h, fill, edge, icon=None, radius=None, shine=0.38):
    """Normal and pressed drawings of a rounded button, w x h with its lip.

    The pressed drawing is placed 3 units lower: its body then sits 3 lower on a lip 3 thinner,
    and its fill ends in a darker lower band, so the press is seen and felt.
    icon(pressed) returns extra svg drawn over the body (its coordinates those of the body)."""
    bh = h - LIP
    r = radius if radius is not None else bh / 3
    out = []
    for pressed in (False, True):
        gid = "b"
        if pressed:
            defs = lgrad(gid, [(0, light(fill, 0.12), 1), (55, fill, 1), (100, mix(fill, edge, 0.55), 1)])
            lip_y, lip_h, sh = 3, bh, shine * 0.5
            hh = h - 3
        else:
            defs = lgrad(gid, [(0, light(fill, 0.38), 1), (60, fill, 1), (100, mix(fill, edge, 0.18), 1)])
            lip_y, lip_h, sh = LIP, bh, shine
            hh = h
        body = rrect(0, lip_y, w, lip_h, r, edge)
        body += rrect(1, 1, w - 2, bh - 2, r - 1, "url(#b)", f'stroke="{edge}" stroke-width="2"')
        body += rrect(r * 0.55, 5, w - r * 1.1, bh * 0.34, bh * 0.17, WHITE, f'opacity="{n(sh)}"')
        if icon:
            body += icon(pressed)
        out.append(put(f"{name}_{'down' if pressed else 'up'}", w, hh, body, defs))
    return out


def round_pair(name, d, fill, edge, icon):
    """A round button: a circle of diameter d with its lip, icon(pressed) drawn on it."""
    r = d / 2
    out = []
    for pressed in (False, True):
        lip = 3 if pressed else 5
        if pressed:
            defs = radial("b", [(0, light(fill, 0.15), 1), (70, fill, 1), (100, mix(fill, edge, 0.45), 1)], "40%", "30%", "75%")
        else:
            defs = radial("b", [(0, light(fill, 0.45), 1), (65, fill, 1), (100, mix(fill, edge, 0.15), 1)], "40%", "30%", "75%")
        body = f'<circle cx="{n(r)}" cy="{n(r + lip)}" r="{n(r - 1)}" fill="{edge}"/>'
        body += f'<circle cx="{n(r)}" cy="{n(r)}" r="{n(r - 2)}" fill="url(#b)" stroke="{edge}" stroke-width="2"/>'
        body += (f'<ellipse cx="{n(r * 0.78)}" cy="{n(r * 0.5)}" rx="{n(r * 0.45)}" ry="{n(r * 0.24)}" '
                 f'fill="{WHITE}" opacity="{0.22 if pressed else 0.42}"/>')
        body += icon(pressed)
        out.append(put(f"{name}_{'down' if pressed else 'up'}", d, d + lip, body, defs))
    return out


def button_symbol(symbol, pair, labels=()):
    """A two-frame button symbol; labels are (name, x, y, w, h, size, colour, shadow, value)."""
    frames = []
    for i, path in enumerate(pair):
        dy = 3 * i
        layers = [lay(path, 0, dy)]
        for (lname, x, y, w, h, size, colour, shadow, value) in labels:
            if shadow:
                layers.append(text(lname + "Shadow", x, y + dy + 2, w, h, size, shadow, value, check=False))
            layers.append(text(lname, x, y + dy, w, h, size, colour, value))
        frames.append(frame(layers))
    SYMBOLS[symbol] = {"frames": frames}


def icon_shadowed(shape_svg, edge, pressed, dy=2.5):
    """White icon shapes with a soft shadow of the button's edge colour under them."""
    sh = shape_svg.replace("__C__", edge)
    fg = shape_svg.replace("__C__", WHITE)
    return f'<g transform="translate(0,{dy})" opacity="0.45">{sh}</g>{fg}'


# ---------------------------------------------------------------- icons (drawn with __C__ as colour)

def ic_close(cx, cy, s):
    return (f'<path d="M{n(cx - s)},{n(cy - s)} L{n(cx + s)},{n(cy + s)} M{n(cx + s)},{n(cy - s)} L{n(cx - s)},{n(cy + s)}" '
            f'stroke="__C__" stroke-width="{n(s * 0.62)}" stroke-linecap="round" fill="none"/>')


def ic_back(cx, cy, s):
    return (f'<path d="M{n(cx + s)},{n(cy)} L{n(cx - s * 0.75)},{n(cy)} M{n(cx - s * 0.05)},{n(cy - s * 0.8)} '
            f'L{n(cx - s * 0.85)},{n(cy)} L{n(cx - s * 0.05)},{n(cy + s * 0.8)}" stroke="__C__" '
            f'stroke-width="{n(s * 0.42)}" stroke-linecap="round" stroke-linejoin="round" fill="none"/>')


def ic_power(cx, cy, s):
    a0, a1 = math.radians(-55), math.radians(235)
    x0, y0 = cx + s * math.cos(a0), cy + s * math.sin(a0)
    x1, y1 = cx + s * math.cos(a1), cy + s * math.sin(a1)
    return (f'<path d="M{n(x0)},{n(y0)} A{n(s)},{n(s)} 0 1 1 {n(x1)},{n(y1)}" stroke="__C__" '
            f'stroke-width="{n(s * 0.34)}" stroke-linecap="round" fill="none"/>'
            f'<path d="M{n(cx)},{n(cy - s * 1.2)} L{n(cx)},{n(cy - s * 0.15)}" stroke="__C__" '
            f'stroke-width="{n(s * 0.34)}" stroke-linecap="round"/>')


def ic_person(cx, cy, s):
    return (f'<circle cx="{n(cx)}" cy="{n(cy - s * 0.45)}" r="{n(s * 0.42)}" fill="__C__"/>'
            f'<path d="M{n(cx - s * 0.85)},{n(cy + s * 0.95)} C{n(cx - s * 0.85)},{n(cy + s * 0.2)} '
            f'{n(cx - s * 0.4)},{n(cy + s * 0.1)} {n(cx)},{n(cy + s * 0.1)} C{n(cx + s * 0.4)},{n(cy + s * 0.1)} '
            f'{n(cx + s * 0.85)},{n(cy + s * 0.2)} {n(cx + s * 0.85)},{n(cy + s * 0.95)}Z" fill="__C__"/>')


def ic_login(cx, cy, s):
    # a person with a small heart beside: "come in"
    return ic_person(cx - s * 0.18, cy, s * 0.92) + (
        f'<path d="{heart_path(cx + s * 0.78, cy - s * 0.55, s * 0.3)}" fill="__C__"/>')


def ic_logout(cx, cy, s):
    # a door and an arrow leaving it
    return (f'<path d="M{n(cx - s * 0.15)},{n(cy - s)} L{n(cx - s * 0.95)},{n(cy - s)} L{n(cx - s * 0.95)},{n(cy + s)} '
            f'L{n(cx - s * 0.15)},{n(cy + s)}" stroke="__C__" stroke-width="{n(s * 0.3)}" stroke-linejoin="round" '
            f'stroke-linecap="round" fill="none"/>'
            f'<path d="M{n(cx - s * 0.45)},{n(cy)} L{n(cx + s * 0.95)},{n(cy)} M{n(cx + s * 0.45)},{n(cy - s * 0.5)} '
            f'L{n(cx + s * 0.98)},{n(cy)} L{n(cx + s * 0.45)},{n(cy + s * 0.5)}" stroke="__C__" '
            f'stroke-width="{n(s * 0.3)}" stroke-linecap="round" stroke-linejoin="round" fill="none"/>')


def ic_dress(cx, cy, s):
    return (f'<path d="M{n(cx - s * 0.32)},{n(cy - s)} L{n(cx - s * 0.18)},{n(cy - s * 0.62)} '
            f'L{n(cx - s * 0.4)},{n(cy - s * 0.1)} L{n(cx - s * 0.95)},{n(cy + s * 0.95)} '
            f'Q{n(cx)},{n(cy + s * 1.15)} {n(cx + s * 0.95)},{n(cy + s * 0.95)} L{n(cx + s * 0.4)},{n(cy - s * 0.1)} '
            f'L{n(cx + s * 0.18)},{n(cy - s * 0.62)} L{n(cx + s * 0.32)},{n(cy - s)} '
            f'Q{n(cx)},{n(cy - s * 0.72)} {n(cx - s * 0.32)},{n(cy - s)}Z" fill="__C__"/>')


def ic_house(cx, cy, s):
    return (f'<path d="M{n(cx)},{n(cy - s)} L{n(cx + s)},{n(cy - s * 0.1)} L{n(cx + s * 0.72)},{n(cy - s * 0.1)} '
            f'L{n(cx + s * 0.72)},{n(cy + s * 0.9)} L{n(cx - s * 0.72)},{n(cy + s * 0.9)} L{n(cx - s * 0.72)},{n(cy - s * 0.1)} '
            f'L{n(cx - s)},{n(cy - s * 0.1)}Z" fill="__C__" stroke="__C__" stroke-width="{n(s * 0.16)}" stroke-linejoin="round"/>'
            f'<path d="{heart_path(cx, cy + s * 0.3, s * 0.3)}" fill="__K__"/>')


def ic_star(cx, cy, s):
    return f'<path d="{round_star_path(cx, cy + s * 0.06, s, s * 0.46, soft=0.22)}" fill="__C__"/>'


def ic_apps(cx, cy, s):
    q = s * 0.8
    g = s * 0.12
    out = ""
    for i, (dx, dy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        x = cx + (g if dx > 0 else -g - q)
        y = cy + (g if dy > 0 else -g - q)
        out += rrect(x, y, q, q, q * 0.3, "__C__")
    return out


def ic_info(cx, cy, s):
    return (f'<circle cx="{n(cx)}" cy="{n(cy - s * 0.62)}" r="{n(s * 0.2)}" fill="__C__"/>'
            f'<path d="M{n(cx - s * 0.25)},{n(cy - s * 0.18)} L{n(cx + s * 0.08)},{n(cy - s * 0.18)} '
            f'L{n(cx + s * 0.08)},{n(cy + s * 0.72)} M{n(cx - s * 0.28)},{n(cy + s * 0.78)} L{n(cx + s * 0.38)},{n(cy + s * 0.78)}" '
            f'stroke="__C__" stroke-width="{n(s * 0.3)}" stroke-linecap="round" stroke-linejoin="round" fill="none"/>')


def badge_icon(shape, edge, fill, cx, cy, r):
    """A round light badge on a button with a white icon in it."""
    def draw(pressed):
        dy = 0
        b = (f'<circle cx="{n(cx)}" cy="{n(cy + dy)}" r="{n(r)}" fill="{dark(fill, 0.08)}" opacity="0.55"/>'
             f'<circle cx="{n(cx)}" cy="{n(cy + dy)}" r="{n(r - 4)}" fill="{light(fill, 0.25)}"/>')
        return b + icon_shadowed(shape.replace("__K__", fill), edge, pressed)
    return draw


# ---------------------------------------------------------------- buttons used across the shell

def make_buttons():
    def label_btn(symbol, fname, w, h, fill, edge, label, size=38):
        pair = button_pair(fname, w, h, fill, edge)
        button_symbol(symbol, pair, [("labelT", 0, 0, w, h - LIP, size, WHITE, dark(edge, 0.1), label)])

    label_btn("Shell_BtOk", "bt_ok", BT_W, 100, ROSE, ROSE_DARK, "OK")
    label_btn("Shell_BtYes", "bt_yes", BT_W, 100, MINT, MINT_DARK, "Yes")
    label_btn("Shell_BtNo", "bt_no", BT_W, 100, LILAC, LILAC_DARK, "No")

    def circle_btn(symbol, fname, fill, edge, shape):
        pair = round_pair(fname, 78, fill, edge, lambda p: icon_shadowed(shape, edge, p))
        SYMBOLS[symbol] = {"frames": [frame([lay(pair[0], 1, 0)]), frame([lay(pair[1], 1, 3)])]}

    circle_btn("Shell_BtPopClose", "bt_pop_close", ROSE, ROSE_DARK, ic_close(39, 39, 14))
    circle_btn("Shell_BtBack", "bt_back", LILAC, LILAC_DARK, ic_back(39, 39, 19))
    circle_btn("Shell_BtLogin", "bt_login", ROSE, ROSE_DARK, ic_login(39, 40, 20))
    circle_btn("Shell_BtLogout", "bt_logout", SKY, SKY_DARK, ic_logout(40, 39, 19))
    circle_btn("Shell_BtExit", "bt_exit", LILAC, LILAC_DARK, ic_power(39, 42, 17))


# ---------------------------------------------------------------- popup backdrop and frame

C = 20        # corner size of the popup frame: small, so the unscaled contents fit a 480 wide screen
SHADOW = 10   # soft shadow under its bottom row; the top row has as much clear room above its line, so
              # the frame, centred with its shadow, is as far above its content as below
BORDER = 4


def make_popup_frame():
    # the dimmer is a rectangle layer: the host stretches it to the display, which may not have
    # the design's aspect
    dim = rect(0, 0, 800, 1280, mix(INK, LILAC_DARK, 0.35), 0.55)
    dim["name"] = "popBG_G"
    SYMBOLS["PopupSp"] = {"frames": [frame([dim])]}

    # Straight parts are filled rectangles, not strokes, so that stretching a piece keeps its
    # lines as thin as drawn; each stretched piece has a natural size near the size it is shown at.
    rose, inner_c, fill = ROSE, light(ROSE, 0.55), CREAM
    ri = 11                                   # the inner line's centre, from the outer edge
    line = f'stroke="{rose}" stroke-width="{BORDER}" fill="none"'
    inner = f'stroke="{inner_c}" stroke-width="2" fill="none"'
    o = BORDER / 2
    R = C - o
    EDGE_W, MID_H = 710, 300

    def corner(flip_x, flip_y):
        d_fill = f"M{o},{C} A{R},{R} 0 0 1 {C},{o} L{C},{C}Z"
        g = (f'<path d="{d_fill}" fill="{fill}"/>'
             f'<path d="M{ri},{C} A{C - ri},{C - ri} 0 0 1 {C},{ri}" {inner}/>'
             f'<path d="M{o},{C} A{R},{R} 0 0 1 {C},{o}" {line}/>')
        tf = f"translate({C if flip_x else 0},{C if flip_y else 0}) scale({-1 if flip_x else 1},{-1 if flip_y else 1})"
        body = ""
        if flip_y:
            for k, op in ((SHADOW * 0.5, 0.10), (SHADOW, 0.08)):
                body += f'<g transform="translate(0,{k}) {tf}"><path d="{d_fill}" fill="{INK}" opacity="{op}"/></g>'
            body += f'<g transform="{tf}">{g}</g>'
        else:
            body += f'<g transform="translate(0,{SHADOW})"><g transform="{tf}">{g}</g></g>'
        return C, C + SHADOW, body

    # The stretched pieces are rectangle layers, not drawings: a rectangle stretches exactly, while a
    # drawing rasterised at a stretched size keeps its aspect and leaves part of its box empty.
    def hedge(bottom):
        w = EDGE_W
        if bottom:
            return w, C + SHADOW, [
                rect(0, C - 2, w, 2 + SHADOW * 0.5, INK, 0.10), rect(0, C - 2, w, 2 + SHADOW, INK, 0.08),
                rect(0, 0, w, C, fill, 1), rect(0, C - ri - 1, w, 2, inner_c, 1), rect(0, C - BORDER, w, BORDER, rose, 1)]
        return w, C + SHADOW, [rect(0, 0, w, SHADOW), rect(0, SHADOW + o, w, C - o, fill, 1),
                               rect(0, SHADOW + ri - 1, w, 2, inner_c, 1), rect(0, SHADOW, w, BORDER, rose, 1)]

    def vedge(right):
        h = MID_H
        x = (lambda v, width: C - v - width) if right else (lambda v, width: v)
        return C, h, [rect(x(o, C - o), 0, C - o, h, fill, 1), rect(x(ri - 1, 2), 0, 2, h, inner_c, 1),
                      rect(x(0, BORDER), 0, BORDER, h, rose, 1)]

    pieces = {
        0: corner(False, False), 1: hedge(False), 2: corner(True, False),
        3: vedge(False), 8: (EDGE_W, MID_H, [rect(0, 0, EDGE_W, MID_H, fill, 1)]),
        4: vedge(True), 5: corner(False, True), 6: hedge(True), 7: corner(True, True),
    }
    size = {}
    for i, (w, h, body) in pieces.items():
        size[i] = (w, h)
        layers = body if isinstance(body, list) else [lay(put(f"pop_box_{i}", w, h, body))]
        SYMBOLS[f"PopBox_{i}"] = {"frames": [frame(layers)]}

    # the frame as laid out on an 800 x 1280 display around a 300 high content; the host lays it anew
    W, MID, TH = 790, 300, C + SHADOW
    mid_w = W - 2 * C
    place = {
        0: (0, 0, 1, 1), 1: (C, 0, mid_w, None), 2: (W - C, 0, 1, 1),
        3: (0, TH, None, MID), 8: (C, TH, mid_w, MID), 4: (W - C, TH, None, MID),
        5: (0, TH + MID, 1, 1), 6: (C, TH + MID, mid_w, None), 7: (W - C, TH + MID, 1, 1),
    }
    layers = []
    for i in (0, 1, 2, 3, 8, 4, 5, 6, 7):
        x, y, w, h = place[i]
        layer = sym(f"PopBox_{i}", f"box_{i}_MC", x, y)
        if w not in (None, 1) and w != size[i][0]:
            layer["scaleX"] = n(w / size[i][0])
        if h not in (None, 1) and h != size[i][1]:
            layer["scaleY"] = n(h / size[i][1])
        layers.append(layer)
    layers.append(sym("Shell_BtPopClose", "bt_pop_close", W - 80 - 5, -90))
    SYMBOLS["PopBGMC"] = {"frames": [frame(layers)]}


# ---------------------------------------------------------------- second-layer contents and questions

# Popup contents are shown at their design size on every screen (the host scales none of
# them), so they are drawn to fit inside the frame on a 480 wide screen: 444 wide.
BOX_W = 444
BT_W = 200
DESC_SIZE = 27   # "Internet connection is unstable. " fits one line of the box at this size


def divider(w):
    body = f'<path d="M6,4 L{w - 6},4" stroke="{light(ROSE, 0.45)}" stroke-width="3" stroke-dasharray="1 9" stroke-linecap="round"/>'
    body += f'<path d="{heart_path(w / 2, 4.5, 6)}" fill="{ROSE}"/>'
    return put(f"popup_divider_{w}", w, 10, body)


def content_box(h):
    """An invisible rectangle as large as a popup content's box: the host centres a content by its
    bounds, so they must start at the box's left edge and end at its right edge."""
    return rect(0, 0, BOX_W, h)


def make_alerts():
    line = divider(300)
    SYMBOLS["Pop_Alert"] = {"frames": [frame([
        content_box(278),
        text("descT", 4, 6, BOX_W - 8, 150, DESC_SIZE, INK, multiline=True),
        lay(line, (BOX_W - 300) / 2, 160),
        sym("Shell_BtOk", "bt_0", (BOX_W - BT_W) / 2, 178),
    ])]}
    SYMBOLS["Pop_Alert_Two"] = {"frames": [frame([
        content_box(288),
        text("descT", 4, 6, BOX_W - 8, 160, DESC_SIZE, INK, multiline=True),
        lay(line, (BOX_W - 300) / 2, 170),
        sym("Shell_BtYes", "bt_0", 12, 188),
        sym("Shell_BtNo", "bt_1", BOX_W - 12 - BT_W, 188),
    ])]}


def question(symbol, art):
    SYMBOLS[symbol] = {"frames": [frame([
        content_box(318),
        lay(art, (BOX_W - 200) / 2, 0),
        text("descT", 4, 146, BOX_W - 8, 60, 34, INK, multiline=True),
        sym("Shell_BtYes", "bt_0", 12, 218),
        sym("Shell_BtNo", "bt_1", BOX_W - 12 - BT_W, 218),
    ])]}


def make_questions():
    # logout: a little door left ajar with a heart on it, and an arrow stepping out
    door = (
        f'<ellipse cx="100" cy="134" rx="78" ry="8" fill="{LILAC_DARK}" opacity="0.12"/>'
        + rrect(50, 14, 84, 120, 14, light(LILAC, 0.35), f'stroke="{LILAC_DARK}" stroke-width="2"')
        + f'<path d="M58,132 L58,24 Q58,18 64,19 L112,30 Q118,31 118,37 L118,128 Z" fill="{ROSE}" stroke="{ROSE_DARK}" stroke-width="2"/>'
        + f'<path d="M66,32 L108,41 L108,60 L66,52Z" fill="{WHITE}" opacity="0.35"/>'
        + f'<circle cx="108" cy="84" r="5" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>'
        + f'<path d="{heart_path(86, 72, 11)}" fill="{light(ROSE, 0.6)}"/>'
        + f'<path d="M132,80 L182,80 M164,62 L184,80 L164,98" stroke="{SKY_DARK}" stroke-width="12" '
        f'stroke-linecap="round" stroke-linejoin="round" fill="none" opacity="0.25" transform="translate(0,3)"/>'
        + f'<path d="M132,80 L182,80 M164,62 L184,80 L164,98" stroke="{SKY}" stroke-width="12" '
        f'stroke-linecap="round" stroke-linejoin="round" fill="none"/>'
        + f'<path d="{sparkle_path(30, 40, 14)}" fill="{GOLD}"/>'
        + f'<path d="{sparkle_path(176, 30, 10)}" fill="{light(ROSE, 0.2)}"/>'
    )
    question("Pop_LogOut_Class", put("question_logout_art", 200, 144, door))

    # exit: a sleepy crescent moon with stars, "see you soon"
    moon = (crescent(88, 78, 60, 122, 52, 50, GOLD, GOLD_DARK)
            + f'<path d="M52,50 A48,48 0 0 0 52,112" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" fill="none" opacity="0.5"/>'
            + f'<path d="M58,92 Q66,100 74,92" stroke="{INK}" stroke-width="4" stroke-linecap="round" fill="none"/>'
            + f'<ellipse cx="60" cy="108" rx="9" ry="5" fill="{ROSE}" opacity="0.55"/>'
            + f'<path d="M84,112 Q90,118 96,112" stroke="{INK}" stroke-width="3" stroke-linecap="round" fill="none"/>'
            + f'<path d="{round_star_path(156, 40, 17, 7.5)}" fill="{light(GOLD, 0.3)}" stroke="{GOLD_DARK}" stroke-width="2"/>'
            + f'<path d="{sparkle_path(176, 96, 12)}" fill="{LILAC}"/>'
            + f'<path d="{sparkle_path(22, 34, 12)}" fill="{light(ROSE, 0.1)}"/>'
            + f'<path d="{sparkle_path(132, 118, 8)}" fill="{GOLD}"/>')
    question("Pop_Exit_Class", put("question_exit_art", 200, 144, moon))


# ---------------------------------------------------------------- loading

def make_loading():
    W, H = 380, 300
    card = (
        rrect(6, 14, W - 12, H - 14, 44, INK, 'opacity="0.12"')
        + rrect(2, 2, W - 4, H - 10, 42, CREAM, f'stroke="{ROSE}" stroke-width="4"')
        + rrect(14, 14, W - 28, H - 34, 32, "none", f'stroke="{light(ROSE, 0.55)}" stroke-width="2"')
    )
    card_svg = put("loading_card", W, H, card)

    # a ring of eight dots; the bright head travels round and the others fade behind it
    steps, R, S = 8, 52, 140
    frames = []
    for f in range(steps):
        body = f'<circle cx="70" cy="70" r="{R + 16}" fill="{light(LILAC, 0.75)}" opacity="0.6"/>'
        for i in range(steps):
            a = math.radians(-90 + i * 360 / steps)
            age = (f - i) % steps                     # 0 = the head
            r = 15 - age * 1.3
            op = 1.0 - age * 0.11
            cx, cy = 70 + R * math.cos(a), 70 + R * math.sin(a)
            c = mix(ROSE, LILAC, age / (steps - 1))
            body += (f'<circle cx="{n(cx)}" cy="{n(cy + 2)}" r="{n(r)}" fill="{dark(c, 0.3)}" opacity="{n(op * 0.35)}"/>'
                     f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{c}" opacity="{n(op)}"/>'
                     f'<circle cx="{n(cx - r * 0.3)}" cy="{n(cy - r * 0.35)}" r="{n(r * 0.32)}" fill="{WHITE}" opacity="{n(op * 0.8)}"/>')
        # a small dress in the middle of the ring
        body += f'<g transform="translate(70,72)">{ic_dress(0, 0, 22).replace("__C__", ROSE)}</g>'
        body += f'<path d="{heart_path(70, 66, 5)}" fill="{WHITE}" opacity="0.8"/>'
        frames.append(frame([lay(put(f"loading_ring_{f}", S, S, body))], repeat=3))
    SYMBOLS["Shell_LoadingSpinner"] = {"autoplay": True, "frames": frames}

    SYMBOLS["Pop_LoadingClass"] = {"frames": [frame([
        lay(card_svg, 0, 0),
        sym("Shell_LoadingSpinner", "loadingMC", (W - S) / 2, 36),
        text("loadingT", 20, 192, W - 40, 64, 36, LILAC_DARK, "Loading..."),
    ])]}


# ---------------------------------------------------------------- stars of the home scene

def star_frames(prefix, draw, keys):
    """keys: (scale, turn, alpha, hold) per step; draw(scale, turn) gives (size, body)."""
    frames = []
    for i, (s, turn, alpha, hold) in enumerate(keys):
        size, body = draw(s, turn)
        path = put(f"{prefix}_{i:02d}", size, size, body)
        frames.append(frame([lay(path, -size / 2, -size / 2, alpha=n(alpha))], repeat=hold))
    return frames


def make_stars():
    def gold_star(s, turn):
        r = 26 * s
        size = max(8, math.ceil(2 * r + 24 * s + 6))
        c = size / 2
        glow = radial("gl", [(0, WHITE, 0.9), (45, light(GOLD, 0.5), 0.45), (100, GOLD, 0)])
        body = (f'<defs>{glow}</defs><circle cx="{n(c)}" cy="{n(c)}" r="{n(size / 2)}" fill="url(#gl)"/>'
                f'<path d="{round_star_path(c, c + r * 0.05, r, r * 0.48, turn=turn, soft=0.25)}" fill="{GOLD}" '
                f'stroke="{GOLD_DARK}" stroke-width="{n(max(1, 2 * s))}" stroke-linejoin="round"/>'
                f'<path d="{round_star_path(c - r * 0.12, c - r * 0.08, r * 0.5, r * 0.24, turn=turn, soft=0.3)}" '
                f'fill="{WHITE}" opacity="0.55"/>')
        return size, body

    def sparkle(s, turn):
        r = 30 * s
        size = max(8, math.ceil(2 * r + 6))
        c = size / 2
        t = math.radians(turn)
        # a four-pointed sparkle rotated by turn, drawn as a path of its own
        pts = []
        for i in range(4):
            a = t + i * math.pi / 2
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        w = r * 0.2
        d = f"M{n(pts[0][0])},{n(pts[0][1])}"
        for i in range(4):
            p = pts[(i + 1) % 4]
            mid = t + i * math.pi / 2 + math.pi / 4
            q = (c + w * math.cos(mid), c + w * math.sin(mid))
            d += f" Q{n(q[0])},{n(q[1])} {n(p[0])},{n(p[1])}"
        glow = radial("gl", [(0, WHITE, 0.9), (40, light(ROSE, 0.5), 0.4), (100, ROSE, 0)])
        body = (f'<defs>{glow}</defs><circle cx="{n(c)}" cy="{n(c)}" r="{n(r * 0.8)}" fill="url(#gl)"/>'
                f'<path d="{d}Z" fill="{WHITE}" stroke="{light(ROSE, 0.1)}" stroke-width="{n(max(1, 1.5 * s))}"/>'
                f'<circle cx="{n(c)}" cy="{n(c)}" r="{n(r * 0.14)}" fill="{light(GOLD, 0.4)}"/>')
        return size, body

    # StarMotion_0: a gold star pops in, turns a little, glints and fades (36 frames)
    k0 = [(0.2, 0, 0.5, 1), (0.45, 6, 0.8, 1), (0.75, 12, 1, 1), (1.0, 18, 1, 1), (1.15, 22, 1, 2), (1.05, 26, 1, 2),
          (1.0, 30, 1, 3), (1.0, 34, 1, 3), (0.95, 38, 1, 3), (0.9, 42, 0.9, 3), (0.8, 46, 0.75, 3),
          (0.65, 50, 0.6, 3), (0.5, 54, 0.45, 3), (0.35, 58, 0.3, 3), (0.2, 62, 0.15, 2)]
    SYMBOLS["StarMotion_0"] = {"autoplay": True, "frames": star_frames("star0", gold_star, k0)}
    # StarMotion_1: a white sparkle flashes twice and spins away (30 frames)
    k1 = [(0.15, 0, 0.6, 1), (0.5, 10, 1, 1), (0.9, 20, 1, 2), (0.6, 30, 0.9, 2), (0.4, 40, 0.8, 2),
          (0.8, 50, 1, 2), (1.1, 60, 1, 3), (0.9, 70, 1, 3), (0.7, 80, 0.8, 3), (0.5, 90, 0.6, 3),
          (0.35, 100, 0.4, 4), (0.2, 110, 0.2, 4)]
    SYMBOLS["StarMotion_1"] = {"autoplay": True, "frames": star_frames("star1", sparkle, k1)}


# ---------------------------------------------------------------- logo, footer, login bar, valance

def make_logo():
    W, H = 580, 230
    deep = mix(ROSE, ROSE_DARK, 0.45)
    ribbon = LILAC
    body = (
        # ribbon tails behind the plaque
        f'<path d="M70,150 L8,150 L34,180 L8,210 L96,210 Z" fill="{ribbon}" stroke="{LILAC_DARK}" stroke-width="2" stroke-linejoin="round"/>'
        f'<path d="M510,150 L572,150 L546,180 L572,210 L484,210 Z" fill="{ribbon}" stroke="{LILAC_DARK}" stroke-width="2" stroke-linejoin="round"/>'
        f'<path d="M70,150 L96,210 L110,182Z" fill="{LILAC_DARK}" opacity="0.45"/>'
        f'<path d="M510,150 L484,210 L470,182Z" fill="{LILAC_DARK}" opacity="0.45"/>'
        # the band across under the plaque
        f'<path d="M92,160 Q290,196 488,160 L488,206 Q290,240 92,206 Z" fill="{light(LILAC, 0.25)}" stroke="{LILAC_DARK}" stroke-width="2"/>'
        f'<path d="M100,166 Q290,200 480,166" stroke="{WHITE}" stroke-width="3" fill="none" opacity="0.6"/>'
        # the plaque
        + rrect(62, 48, 456, 124, 62, dark(deep, 0.1), 'opacity="0.35" transform="translate(0,6)"')
        + rrect(62, 48, 456, 124, 62, "url(#p)", f'stroke="{ROSE_DARK}" stroke-width="3"')
        + rrect(74, 58, 432, 104, 52, "none", f'stroke="{WHITE}" stroke-width="3" opacity="0.7" stroke-dasharray="2 10" stroke-linecap="round"')
        + rrect(110, 54, 360, 34, 17, WHITE, 'opacity="0.3"')
        # a little tiara on top
        + f'<path d="M236,50 L246,14 L266,36 L290,4 L314,36 L334,14 L344,50 Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="3" stroke-linejoin="round"/>'
        f'<circle cx="290" cy="4" r="0" fill="{WHITE}"/>'
        f'<circle cx="246" cy="14" r="6" fill="{light(ROSE, 0.2)}" stroke="{GOLD_DARK}" stroke-width="2"/>'
        f'<circle cx="334" cy="14" r="6" fill="{light(ROSE, 0.2)}" stroke="{GOLD_DARK}" stroke-width="2"/>'
        f'<circle cx="290" cy="8" r="8" fill="{SKY}" stroke="{GOLD_DARK}" stroke-width="2"/>'
        f'<path d="{heart_path(290, 36, 7)}" fill="{ROSE}"/>'
        # sparkles around
        + f'<path d="{sparkle_path(40, 70, 20)}" fill="{GOLD}"/>'
        + f'<path d="{sparkle_path(548, 92, 16)}" fill="{WHITE}" stroke="{light(ROSE, 0.2)}" stroke-width="2"/>'
        + f'<path d="{sparkle_path(528, 40, 10)}" fill="{GOLD}"/>'
        + f'<path d="{sparkle_path(20, 124, 9)}" fill="{WHITE}" stroke="{light(ROSE, 0.2)}" stroke-width="2"/>'
    )
    defs = lgrad("p", [(0, light(ROSE, 0.3), 1), (55, ROSE, 1), (100, deep, 1)])
    art = put("logo_plaque", W, H, body, defs)
    SYMBOLS["Shell_Logo"] = {"frames": [frame([
        lay(art),
        text("logoShadowT", 62, 45, 456, 130, 104, ROSE_DARK, "Velmira", check=False),
        text("logoT", 62, 40, 456, 130, 104, WHITE, "Velmira"),
        text("taglineT", 100, 170, 380, 40, 26, LILAC_DARK, "Fashion Show"),
    ])]}


def make_page_logo(scale):
    # the pages' smaller logo: the code may give logoMC the app scale, so the page size is kept inside
    SYMBOLS["Shell_PageLogo"] = {"frames": [frame([sym("Shell_Logo", None, 0, 0, scale=scale)])]}


def make_footer():
    W, H = 340, 54
    pill = (rrect(1, 1, W - 2, 40, 20, CREAM, f'stroke="{LILAC}" stroke-width="2" fill-opacity="0.88"')
            + f'<path d="{heart_path(24, 22, 7)}" fill="{ROSE}"/>'
            + f'<path d="{heart_path(W - 24, 22, 7)}" fill="{ROSE}"/>')
    SYMBOLS["Shell_CopyrightLogo"] = {"frames": [frame([
        lay(put("copyright_pill", W, H, pill)),
        text("copyrightT", 36, 0, W - 72, 42, 22, LILAC_DARK, "\u00a9 2026 Quorin \u00b7 Velmira"),
    ])]}
    SYMBOLS["Copyright"] = {"frames": [frame([sym("Shell_CopyrightLogo", "logo", (800 - W) / 2, 0)])]}


def make_login_bar():
    SYMBOLS["Shell_LoginBtSet"] = {"frames": [
        frame([sym("Shell_BtLogin", "bt", 0, 6), sym("Shell_BtExit", "bt_exit", 80, 6)]),
        frame([sym("Shell_BtLogout", "bt", 0, 6), sym("Shell_BtExit", "bt_exit", 80, 6)]),
    ]}
    SYMBOLS["UserLoginStateClass"] = {"frames": [frame([sym("Shell_LoginBtSet", "btSet_R", 0, 0)])]}


TOP_W = 1680


def make_valance():
    """The curtain swags with gold fringe and bulbs along the top of the shell's scenes (1680 wide;
    the scenes centre it, so it covers displays up to that width)."""
    W, H = TOP_W, 150
    swag, swag_dark = mix(ROSE, ROSE_DARK, 0.35), ROSE_DARK
    body = f'<rect x="0" y="0" width="{W}" height="40" fill="url(#band)"/>'
    n_sw = 14
    sw = W / n_sw
    # a deeper row of swags behind, half a swag along, for depth
    for i in range(-1, n_sw):
        x0, x1 = (i + 0.5) * sw, (i + 1.5) * sw
        body += (f'<path d="M{n(x0)},24 Q{n((x0 + x1) / 2)},{n(206)} {n(x1)},24 Z" fill="{mix(ROSE_DARK, ROSE, 0.4)}" '
                 f'stroke="{dark(ROSE_DARK, 0.15)}" stroke-width="2"/>'
                 f'<path d="M{n(x0 + 20)},30 Q{n((x0 + x1) / 2)},{n(180)} {n(x1 - 20)},30" stroke="{WHITE}" stroke-width="3" '
                 f'fill="none" opacity="0.18"/>')
    for i in range(n_sw):
        x0, x1 = i * sw, (i + 1) * sw
        colour = swag if i % 2 == 0 else mix(LILAC, LILAC_DARK, 0.2)
        edge = swag_dark if i % 2 == 0 else LILAC_DARK
        body += (f'<path d="M{n(x0 - 4)},30 Q{n((x0 + x1) / 2)},{n(164)} {n(x1 + 4)},30 Z" fill="{INK}" opacity="0.12" transform="translate(0,6)"/>'
                 f'<path d="M{n(x0 - 4)},30 Q{n((x0 + x1) / 2)},{n(164)} {n(x1 + 4)},30 Z" fill="{colour}" stroke="{edge}" stroke-width="2"/>'
                 f'<path d="M{n(x0 + 14)},40 Q{n((x0 + x1) / 2)},{n(118)} {n(x1 - 14)},40" stroke="{WHITE}" stroke-width="4" fill="none" opacity="0.35"/>'
                 f'<path d="M{n(x0 + 30)},38 Q{n((x0 + x1) / 2)},{n(96)} {n(x1 - 30)},38" stroke="{dark(colour, 0.15)}" stroke-width="3" fill="none" opacity="0.35"/>')
        # gold fringe along the swag's lower curve
        for k in range(1, 12):
            t = k / 12
            x = (1 - t) ** 2 * (x0 - 4) + 2 * (1 - t) * t * (x0 + x1) / 2 + t * t * (x1 + 4)
            y = (1 - t) ** 2 * 30 + 2 * (1 - t) * t * 164 + t * t * 30
            body += f'<circle cx="{n(x)}" cy="{n(y)}" r="4" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.5"/>'
    for i in range(n_sw + 1):
        x = i * sw
        body += (f'<path d="M{n(x)},28 L{n(x - 9)},78 Q{n(x)},86 {n(x + 9)},78 Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>'
                 f'<circle cx="{n(x)}" cy="30" r="10" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>'
                 f'<circle cx="{n(x - 3)}" cy="27" r="3.5" fill="{WHITE}" opacity="0.8"/>')
    body += f'<rect x="0" y="0" width="{W}" height="10" fill="{swag_dark}" opacity="0.5"/>'
    defs = lgrad("band", [(0, swag_dark, 1), (100, mix(ROSE, ROSE_DARK, 0.6), 1)])
    SYMBOLS["Shell_Top"] = {"frames": [frame([lay(put("top_valance", W, H, body, defs))])]}


# ---------------------------------------------------------------- the home scene's girl

HAIR, HAIR_DARK, HAIR_LIGHT = "#A8623F", "#74391F", "#D59368"
EYE = "#8E5CC4"
HEAD_DY = 14   # the head sits this much lower than first drawn: a shorter neck
LASH = "#3E2236"


def mirror_x(d, axis=200):
    """Mirror a path of absolute M/L/C/Q/Z commands around x = axis."""
    out, nums = [], []
    for tok in re.findall(r"[A-Za-z]|-?\d*\.?\d+", d):
        if tok.isalpha():
            out.append(tok)
        else:
            nums.append(float(tok))
            if len(nums) == 2:
                out.append(f"{n(2 * axis - nums[0])},{n(nums[1])}")
                nums = []
    return " ".join(out)


def scallops(x0, x1, y, count, depth, up=False):
    """A run of scallops from x0 to x1 along y (bulging down, or up)."""
    w = (x1 - x0) / count
    d = ""
    for i in range(count):
        a, b = x0 + i * w, x0 + (i + 1) * w
        d += f" Q{n((a + b) / 2)},{n(y - depth if up else y + depth)} {n(b)},{n(y)}"
    return d


def make_girl():
    W, H = 400, 900
    dress, dress_l, dress_d = ROSE, light(ROSE, 0.4), mix(ROSE, ROSE_DARK, 0.55)
    sash, sash_d = LILAC, LILAC_DARK
    skin_o = dark(SKIN_SHADE, 0.12)
    o2 = 'stroke-width="2" stroke-linejoin="round"'
    p = []

    # shadow on the stage floor
    p.append(f'<ellipse cx="200" cy="872" rx="70" ry="10" fill="{ROSE_DARK}" opacity="0.18"/>')
    # hair, back part
    back = ("M200,36 C118,34 84,98 88,170 C92,238 74,300 84,362 C92,420 66,452 90,492 "
            "C106,474 120,484 132,464 C142,444 150,420 150,380 L250,380 C250,420 258,444 268,464 "
            "C280,484 294,474 310,492 C334,452 308,420 316,362 C326,300 308,238 312,170 C316,98 282,34 200,36Z")
    p.append(f'<g transform="translate(0,{HEAD_DY})">')
    p.append(f'<path d="{back}" fill="{HAIR}" stroke="{HAIR_DARK}" {o2}/>')
    p.append(f'<path d="M104,200 C100,280 96,360 108,440 M296,200 C300,280 304,360 292,440" stroke="{HAIR_DARK}" '
             f'stroke-width="3" fill="none" opacity="0.35"/>')
    p.append(f'<path d="M116,150 C110,220 112,300 118,380 M286,150 C292,220 290,300 284,380" stroke="{HAIR_LIGHT}" '
             f'stroke-width="5" fill="none" stroke-linecap="round" opacity="0.5"/>')
    p.append('</g>')

    # legs and socks, shoes
    leg_l = "M162,660 C160,716 167,770 171,834 L193,834 C194,776 195,720 196,660Z"
    for d in (leg_l, mirror_x(leg_l)):
        p.append(f'<path d="{d}" fill="{SKIN}" stroke="{skin_o}" {o2}/>')
    p.append(f'<path d="M174,740 Q184,748 194,740 M206,740 Q216,748 226,740" stroke="{SKIN_SHADE}" stroke-width="2.5" fill="none"/>')
    sock_l = "M170,808 L194,808 L194,840 L170,840Z"
    for d in (sock_l, mirror_x(sock_l)):
        p.append(f'<path d="{d}" fill="{WHITE}" stroke="{CREAM_DARK}" {o2}/>')
    p.append(f'<path d="M168,810{scallops(168, 196, 810, 3, 5, up=True)}" stroke="{CREAM_DARK}" stroke-width="2" fill="{WHITE}"/>')
    p.append(f'<path d="M204,810{scallops(204, 232, 810, 3, 5, up=True)}" stroke="{CREAM_DARK}" stroke-width="2" fill="{WHITE}"/>')
    shoe_c, shoe_d = mix(ROSE, ROSE_DARK, 0.75), dark(ROSE_DARK, 0.2)
    for cx, turn in ((182, 5), (218, -5)):
        p.append(f'<g transform="translate({cx},852) rotate({turn})">'
                 f'<path d="M-13,-4 C-18,2 -19,10 -15,15 Q0,21 15,15 C19,10 18,2 13,-4 Q0,0 -13,-4Z" fill="{shoe_c}" stroke="{shoe_d}" {o2}/>'
                 f'<path d="M-13,-12 Q0,-8 13,-12" stroke="{shoe_d}" stroke-width="4" stroke-linecap="round" fill="none"/>'
                 f'<path d="M-13,-12 L-13,-3 M13,-12 L13,-3" stroke="{shoe_d}" stroke-width="3" stroke-linecap="round"/>'
                 f'<circle cx="{-12 if turn > 0 else 12}" cy="-11" r="2.6" fill="{GOLD}"/>'
                 f'<path d="M-11,9 Q-5,5 0,7" stroke="{WHITE}" stroke-width="2.5" stroke-linecap="round" fill="none" opacity="0.55"/>'
                 f'<path d="M0,5 C-6,1 -9,7 -5,9 C-2,10 0,7 0,6 C0,7 2,10 5,9 C9,7 6,1 0,5Z" fill="{light(ROSE, 0.35)}" stroke="{shoe_d}" stroke-width="1.2"/>'
                 f'</g>')

    # arms (behind the sleeves), the left one lifted a little to hold the bag
    arm_l = "M122,300 C106,350 98,400 95,440 C92,480 88,510 86,534 L112,538 C114,510 118,480 122,446 C126,410 138,372 152,330Z"
    arm_r = "M278,300 C294,350 303,400 306,440 C309,480 313,510 316,534 L290,538 C288,510 284,480 280,446 C276,410 262,372 248,330Z"
    for d in (arm_l, arm_r):
        p.append(f'<path d="{d}" fill="{SKIN}" stroke="{skin_o}" {o2}/>')
    # neck and shoulders
    p.append(f'<path d="M184,222 L184,270 L216,270 L216,222Z" fill="{SKIN}" stroke="{skin_o}" {o2}/>')
    p.append(f'<path d="M144,294 C150,274 176,266 200,266 C224,266 250,274 256,294Z" fill="{SKIN}" stroke="{skin_o}" {o2}/>')
    p.append(f'<ellipse cx="200" cy="{226 + HEAD_DY}" rx="18" ry="9" fill="{SKIN_SHADE}" opacity="0.7"/>')
    # necklace
    p.append(f'<path d="M186,262 Q200,282 214,262" stroke="{GOLD_DARK}" stroke-width="2" fill="none"/>')
    p.append(f'<path d="{heart_path(200, 282, 6)}" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.5"/>')

    # skirt: a lace petticoat peeking under two ruffled tiers
    p.append(f'<path d="M64,650 L336,650 L346,690{scallops(346, 54, 690, 12, 10)} Z" fill="{WHITE}" stroke="{CREAM_DARK}" {o2}/>')
    tier2 = f"M92,560 Q200,586 308,560 L352,672{scallops(352, 48, 672, 9, 16)} Z"
    p.append(f'<path d="{tier2}" fill="url(#skirt2)" stroke="{dress_d}" {o2}/>')
    for k in range(9):
        x = 352 - (k + 0.5) * (304 / 9)
        p.append(f'<path d="M{n(x + (200 - x) * 0.25)},{n(590)} L{n(x)},{n(676)}" stroke="{dress_d}" stroke-width="2" opacity="0.35"/>')
    tier1 = f"M160,418 L240,418 C262,470 292,520 318,576{scallops(318, 82, 576, 7, 14)} C108,520 138,470 160,418Z"
    p.append(f'<path d="{tier1}" fill="url(#skirt1)" stroke="{dress_d}" {o2}/>')
    for (x, y) in ((150, 470), (200, 452), (248, 470), (124, 530), (176, 510), (224, 510), (276, 530), (150, 566),
                   (200, 552), (250, 566), (100, 610), (300, 610), (150, 626), (200, 640), (250, 626)):
        p.append(f'<path d="{heart_path(x, y, 5)}" fill="{WHITE}" opacity="0.75"/>')
    p.append(f'<path d="M176,430 C160,480 140,530 122,574" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" fill="none" opacity="0.3"/>')
    # the soft shadow side, away from the light at the top left
    p.append(f'<path d="M240,420 C262,470 292,520 318,576 Q302,590 286,578 C268,530 248,480 232,424Z" fill="{dress_d}" opacity="0.18"/>')
    p.append(f'<path d="M308,562 L350,668 Q334,684 320,672 L290,574Z" fill="{dress_d}" opacity="0.14"/>')

    # bodice
    bod = "M146,290 C166,280 186,284 200,294 C214,284 234,280 254,290 L260,330 C258,360 250,390 242,420 L158,420 C150,390 142,360 140,330Z"
    p.append(f'<path d="{bod}" fill="url(#bodice)" stroke="{dress_d}" {o2}/>')
    p.append(f'<path d="M200,296 L200,418" stroke="{dress_d}" stroke-width="2" opacity="0.3"/>')
    p.append(f'<path d="M254,292 L260,330 C258,360 250,390 242,420 L228,420 C236,390 244,360 246,330 L242,292Z" fill="{dress_d}" opacity="0.18"/>')
    for y in (318, 346, 374, 400):
        p.append(f'<circle cx="200" cy="{y}" r="4" fill="{WHITE}" stroke="{dress_d}" stroke-width="1.5"/>')
    p.append(f'<path d="M160,300 C156,330 158,360 166,392" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" fill="none" opacity="0.35"/>')
    # sash with a bow on her right side
    p.append(f'<path d="M156,408 Q200,418 244,408 L246,432 Q200,442 154,432Z" fill="{sash}" stroke="{sash_d}" {o2}/>')
    p.append(f'<path d="M160,414 Q200,424 240,414" stroke="{WHITE}" stroke-width="3" fill="none" opacity="0.5"/>')
    p.append(f'<path d="M160,428 L144,486 L158,480 L166,494 L174,432Z" fill="{sash}" stroke="{sash_d}" {o2}/>')
    p.append(f'<path d="M166,430 L180,480 L190,470 L200,482 L178,428Z" fill="{light(sash, 0.15)}" stroke="{sash_d}" {o2}/>')
    p.append(f'<path d="M166,420 C140,396 124,412 130,428 C136,446 156,438 166,424Z" fill="{sash}" stroke="{sash_d}" {o2}/>')
    p.append(f'<path d="M170,420 C196,396 212,412 206,428 C200,446 180,438 170,424Z" fill="{sash}" stroke="{sash_d}" {o2}/>')
    p.append(f'<ellipse cx="168" cy="424" rx="9" ry="10" fill="{light(sash, 0.1)}" stroke="{sash_d}" stroke-width="2"/>')

    # puff sleeves
    for cx in (138, 262):
        sign = -1 if cx < 200 else 1
        p.append(f'<path d="M{cx - 30},{312} C{cx - 34},{280} {cx - 6},{266} {cx + 10 * sign},{276} '
                 f'C{cx + 34},{286} {cx + 34},{316} {cx + 22},{332} Q{cx},{342} {cx - 22},{332}Z" '
                 f'fill="{dress_l}" stroke="{dress_d}" {o2}/>')
        p.append(f'<path d="M{cx - 22},{332} Q{cx},{342} {cx + 22},{332}" stroke="{dress_d}" stroke-width="4" fill="none"/>')
        p.append(f'<path d="M{cx - 10},{284} Q{cx - 14},{306} {cx - 8},{330} M{cx + 8},{282} Q{cx + 12},{306} {cx + 8},{332}" '
                 f'stroke="{dress_d}" stroke-width="2" fill="none" opacity="0.45"/>')
        p.append(f'<ellipse cx="{cx - 10}" cy="292" rx="10" ry="6" fill="{WHITE}" opacity="0.5"/>')

    # hands; the bag hangs from her right hand
    p.append(f'<path d="M86,556 Q72,624 92,612" stroke="{GOLD_DARK}" stroke-width="0" fill="none"/>')
    bag = (f'<path d="M70,570 C70,552 84,546 100,546 C116,546 130,552 130,570" stroke="{GOLD_DARK}" stroke-width="4" fill="none"/>'
           f'<path d="M60,574 L140,574 L134,622 Q100,632 66,622Z" fill="{LILAC}" stroke="{LILAC_DARK}" {o2}/>'
           f'<path d="M60,574 L140,574 L138,590 Q100,600 62,590Z" fill="{light(LILAC, 0.3)}" stroke="{LILAC_DARK}" {o2}/>'
           f'<circle cx="100" cy="594" r="6" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>'
           f'<path d="M70,600 Q72,612 78,618" stroke="{WHITE}" stroke-width="3" fill="none" opacity="0.5" stroke-linecap="round"/>')
    p.append(bag)
    p.append(f'<path d="M86,532 C80,548 86,564 100,564 C112,564 116,550 112,536 Z" fill="{SKIN}" stroke="{skin_o}" {o2}/>')
    p.append(f'<path d="M90,548 Q100,554 110,548" stroke="{SKIN_SHADE}" stroke-width="2" fill="none"/>')
    p.append(f'<path d="M290,536 C286,552 290,568 302,568 C316,568 320,552 316,534 Z" fill="{SKIN}" stroke="{skin_o}" {o2}/>')
    p.append(f'<path d="M298,552 L300,564 M306,552 L308,564" stroke="{SKIN_SHADE}" stroke-width="2" stroke-linecap="round"/>')

    # face
    p.append(f'<g transform="translate(0,{HEAD_DY})">')
    face = "M124,122 C124,58 276,58 276,122 C276,178 246,222 200,226 C154,222 124,178 124,122Z"
    p.append(f'<path d="{face}" fill="url(#face)" stroke="{skin_o}" {o2}/>')
    for cx, s in ((168, -1), (232, 1)):
        p.append(f'<ellipse cx="{cx}" cy="154" rx="17" ry="21" fill="{WHITE}"/>')
        p.append(f'<ellipse cx="{cx + s}" cy="157" rx="13" ry="17" fill="url(#iris)"/>')
        p.append(f'<ellipse cx="{cx + s}" cy="159" rx="6.5" ry="9" fill="{LASH}"/>')
        p.append(f'<circle cx="{cx + s - 5}" cy="150" r="5" fill="{WHITE}"/>')
        p.append(f'<circle cx="{cx + s + 5}" cy="165" r="2.2" fill="{WHITE}"/>')
        # upper lash line with a little flick outward
        p.append(f'<path d="M{cx - 19},{150} Q{cx},{128} {cx + 19},{150}" stroke="{LASH}" stroke-width="5" stroke-linecap="round" fill="none"/>')
        fx = cx + 19 * s
        p.append(f'<path d="M{fx},{150} L{fx + 8 * s},{143} M{fx - 3 * s},{144} L{fx + 4 * s},{136}" stroke="{LASH}" '
                 f'stroke-width="3" stroke-linecap="round"/>')
        # brow
        p.append(f'<path d="M{cx - 15},{121} Q{cx},{113} {cx + 15},{119}" stroke="{HAIR_DARK}" stroke-width="3.5" '
                 f'stroke-linecap="round" fill="none"/>')
        # blush
        p.append(f'<ellipse cx="{cx + 16 * s}" cy="188" rx="15" ry="8" fill="{ROSE}" opacity="0.45"/>')
    p.append(f'<path d="M197,182 Q201,186 205,182" stroke="{skin_o}" stroke-width="2.5" stroke-linecap="round" fill="none"/>')
    p.append(f'<path d="M184,198 Q200,214 216,198 Q200,204 184,198Z" fill="{mix(ROSE, ROSE_DARK, 0.55)}" '
             f'stroke="{dark(ROSE_DARK, 0.1)}" stroke-width="2" stroke-linejoin="round"/>')
    p.append(f'<path d="M194,205 Q200,209 206,205" stroke="{light(ROSE, 0.3)}" stroke-width="2.5" fill="none" stroke-linecap="round"/>')

    # hair, front: a side-swept fringe and two locks framing the face
    # a side-swept fringe: soft pointed locks, longer toward her right (the viewer's left)
    bang = ("M118,140 C110,72 150,40 206,40 C262,40 292,76 284,138 "
            "Q276,112 262,100 Q262,114 254,124 Q248,100 232,88 Q230,104 220,114 "
            "Q210,92 190,84 Q184,100 170,110 Q166,94 156,88 Q150,110 134,128 Q128,132 118,140Z")
    p.append(f'<path d="{bang}" fill="url(#hair)" stroke="{HAIR_DARK}" {o2}/>')
    p.append(f'<path d="M190,84 C200,70 214,62 230,60 M232,88 C242,76 252,70 264,70 M156,88 C164,74 176,66 190,62" '
             f'stroke="{HAIR_DARK}" stroke-width="2" fill="none" opacity="0.45" stroke-linecap="round"/>')
    p.append(f'<path d="M146,70 C166,52 200,46 232,52" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" fill="none" opacity="0.35"/>')
    p.append(f'<path d="M244,56 C256,60 266,68 272,78" stroke="{WHITE}" stroke-width="4" stroke-linecap="round" fill="none" opacity="0.3"/>')
    lock = "M124,116 C112,160 116,200 108,240 C102,268 114,290 126,296 C122,276 128,262 132,240 C138,200 134,160 140,124Z"
    for d in (lock, mirror_x(lock)):
        p.append(f'<path d="{d}" fill="{HAIR}" stroke="{HAIR_DARK}" {o2}/>')

    # a big bow in her hair
    bow_c, bow_d = mix(LILAC, LILAC_DARK, 0.15), LILAC_DARK
    p.append(f'<g transform="translate(262,58) rotate(18)">'
             f'<path d="M0,0 C-20,-30 -52,-22 -46,2 C-42,24 -16,20 0,6Z" fill="{bow_c}" stroke="{bow_d}" {o2}/>'
             f'<path d="M0,0 C20,-30 52,-22 46,2 C42,24 16,20 0,6Z" fill="{bow_c}" stroke="{bow_d}" {o2}/>'
             f'<path d="M-4,8 L-16,40 L-6,36 L0,46 L6,10Z" fill="{bow_c}" stroke="{bow_d}" {o2}/>'
             f'<path d="M-36,-6 C-30,-16 -18,-14 -10,-6" stroke="{WHITE}" stroke-width="3" fill="none" opacity="0.55" stroke-linecap="round"/>'
             f'<ellipse cx="0" cy="2" rx="9" ry="10" fill="{light(bow_c, 0.15)}" stroke="{bow_d}" stroke-width="2"/>'
             f'</g>')
    p.append('</g>')

    defs = (lgrad("skirt1", [(0, dress, 1), (100, dress_l, 1)], x1="0%", y1="0%", x2="100%", y2="100%")
            + lgrad("skirt2", [(0, light(ROSE, 0.2), 1), (100, mix(ROSE, ROSE_DARK, 0.25), 1)])
            + lgrad("bodice", [(0, light(ROSE, 0.25), 1), (100, ROSE, 1)])
            + lgrad("hair", [(0, HAIR_LIGHT, 1), (100, HAIR, 1)])
            + lgrad("iris", [(0, dark(EYE, 0.35), 1), (100, light(EYE, 0.3), 1)])
            + radial("face", [(0, light(SKIN, 0.2), 1), (80, SKIN, 1), (100, mix(SKIN, SKIN_SHADE, 0.4), 1)], "45%", "40%", "60%"))
    return put("home_girl", W, H, "".join(p), defs)


# ---------------------------------------------------------------- the home stage

EW, EH = 1200, 1920          # the effect is larger than the design so wider and taller screens stay covered
EX, EY = 200, 320            # where the design's 800 x 1280 sits inside it
GIRL_X, GIRL_Y = 20, 300     # the girl's box in design units
FLOOR_Y = 1040               # the back edge of the stage floor (design units)


def curtain(x0, x1, tie_y, bottom, left):
    """A velvet curtain hanging from the top, gathered by a gold rope; drawn in effect units."""
    folds = 6
    w = x1 - x0
    c, cd = mix(ROSE, ROSE_DARK, 0.3), ROSE_DARK
    inner = x1 if left else x0          # the edge toward the stage
    outer = x0 if left else x1
    # the inner edge sweeps toward the outer side at the tie, then flares out to the floor
    pinch = outer + (w * 0.74 if left else -w * 0.74)
    d = (f"M{outer},0 L{inner},0 C{inner},{tie_y * 0.55} {pinch},{tie_y * 0.85} {pinch},{tie_y} "
         f"C{pinch},{tie_y + 120} {inner + (-30 if left else 30)},{bottom - 120} {inner + (-10 if left else 10)},{bottom} "
         f"L{outer},{bottom}Z")
    body = f'<path d="{d}" fill="{c}" stroke="{cd}" stroke-width="2"/>'
    for k in range(1, folds):
        t = k / folds
        xt = outer + (inner - outer) * t
        xm = outer + (pinch - outer) * t
        xb = outer + (inner - outer) * t * 1.02
        body += (f'<path d="M{n(xt)},0 C{n(xt)},{n(tie_y * 0.6)} {n(xm)},{n(tie_y * 0.85)} {n(xm)},{n(tie_y)} '
                 f'C{n(xm)},{n(tie_y + 140)} {n(xb)},{n(bottom - 160)} {n(xb)},{bottom}" stroke="{cd}" '
                 f'stroke-width="{n(10 + 4 * (k % 2))}" fill="none" opacity="0.22"/>')
        body += (f'<path d="M{n(xt + 14)},0 C{n(xt + 14)},{n(tie_y * 0.6)} {n(xm + 6)},{n(tie_y * 0.85)} {n(xm + 6)},{n(tie_y)} '
                 f'C{n(xm + 6)},{n(tie_y + 140)} {n(xb + 14)},{n(bottom - 160)} {n(xb + 14)},{bottom}" stroke="{WHITE}" '
                 f'stroke-width="5" fill="none" opacity="0.2"/>')
    # gold rope and tassel
    rx0, rx1 = (outer, pinch + 10) if left else (pinch - 10, outer)
    body += (f'<path d="M{n(rx0)},{tie_y - 12} Q{n((rx0 + rx1) / 2)},{tie_y + 18} {n(rx1)},{tie_y - 6}" stroke="{GOLD_DARK}" '
             f'stroke-width="14" fill="none" stroke-linecap="round"/>'
             f'<path d="M{n(rx0)},{tie_y - 12} Q{n((rx0 + rx1) / 2)},{tie_y + 18} {n(rx1)},{tie_y - 6}" stroke="{GOLD}" '
             f'stroke-width="8" fill="none" stroke-linecap="round"/>')
    tx = pinch + (6 if left else -6)
    body += (f'<circle cx="{n(tx)}" cy="{tie_y + 4}" r="13" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>'
             f'<path d="M{n(tx - 12)},{tie_y + 50} L{n(tx - 8)},{tie_y + 12} L{n(tx + 8)},{tie_y + 12} L{n(tx + 12)},{tie_y + 50} Z" '
             f'fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2" stroke-linejoin="round"/>'
             f'<path d="M{n(tx - 4)},{tie_y + 18} L{n(tx - 5)},{tie_y + 48} M{n(tx + 4)},{tie_y + 18} L{n(tx + 5)},{tie_y + 48}" '
             f'stroke="{GOLD_DARK}" stroke-width="1.5" opacity="0.6"/>')
    return body


def make_effect():
    fy = FLOOR_Y + EY
    cx = GIRL_X + 200 + EX      # the girl's centre line in effect units
    parts = [f'<rect x="0" y="0" width="{EW}" height="{EH}" fill="url(#wall)"/>']
    # soft wallpaper stripes
    for i in range(0, EW, 64):
        parts.append(f'<rect x="{i}" y="0" width="26" height="{fy}" fill="{WHITE}" opacity="0.16"/>')
    # a glowing arch behind the girl
    parts.append(f'<path d="M{cx - 230},{fy} L{cx - 230},{EY + 470} A230,230 0 0 1 {cx + 230},{EY + 470} L{cx + 230},{fy}Z" '
                 f'fill="url(#arch)" stroke="{light(LILAC, 0.3)}" stroke-width="6"/>')
    parts.append(f'<path d="M{cx - 200},{fy} L{cx - 200},{EY + 476} A200,200 0 0 1 {cx + 200},{EY + 476} L{cx + 200},{fy}" '
                 f'stroke="{WHITE}" stroke-width="3" fill="none" opacity="0.6" stroke-dasharray="2 14" stroke-linecap="round"/>')
    parts.append(f'<circle cx="{cx}" cy="{EY + 640}" r="420" fill="url(#glow)"/>')
    # stage floor: glossy boards in perspective and a front edge with footlights
    parts.append(f'<rect x="0" y="{fy}" width="{EW}" height="{EH - fy}" fill="url(#floor)"/>')
    for k in range(-14, 15):
        xb = EW / 2 + k * 110
        xt = EW / 2 + k * 60
        parts.append(f'<path d="M{n(xt)},{fy} L{n(xb)},{EY + 1230}" stroke="{mix(ROSE, LILAC, 0.5)}" stroke-width="2" opacity="0.35"/>')
    for y in (fy + 40, fy + 95):
        parts.append(f'<path d="M0,{y} L{EW},{y}" stroke="{mix(ROSE, LILAC, 0.5)}" stroke-width="2" opacity="0.25"/>')
    parts.append(f'<rect x="0" y="{fy}" width="{EW}" height="8" fill="{WHITE}" opacity="0.5"/>')
    parts.append(f'<ellipse cx="{cx}" cy="{EY + 1172}" rx="210" ry="40" fill="{WHITE}" opacity="0.45"/>')
    front = EY + 1220
    parts.append(f'<rect x="0" y="{front}" width="{EW}" height="{EH - front}" fill="url(#front)"/>')
    parts.append(f'<rect x="0" y="{front}" width="{EW}" height="10" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>')
    for i in range(16):
        x = 40 + i * 75
        parts.append(f'<ellipse cx="{x}" cy="{front + 24}" rx="18" ry="8" fill="{GOLD}" opacity="0.9"/>'
                     f'<ellipse cx="{x}" cy="{front + 22}" rx="8" ry="3.5" fill="{WHITE}" opacity="0.9"/>')
    # the pleated stage skirt under the footlights, seen on displays taller than the design's aspect
    skirt = front + 44
    parts.append(f'<rect x="0" y="{skirt}" width="{EW}" height="{EH - skirt}" fill="url(#skirt)"/>')
    for x in range(0, EW, 48):
        parts.append(f'<rect x="{x + 26}" y="{skirt}" width="16" height="{EH - skirt}" fill="{dark(ROSE_DARK, 0.3)}" opacity="0.22"/>'
                     f'<rect x="{x + 8}" y="{skirt}" width="6" height="{EH - skirt}" fill="{WHITE}" opacity="0.10"/>')
    parts.append(f'<rect x="0" y="{skirt}" width="{EW}" height="6" fill="{GOLD_DARK}"/>')
    for x in range(0, EW + 40, 40):
        parts.append(f'<path d="M{x - 20},{skirt + 6} A20,14 0 0 0 {x + 20},{skirt + 6}Z" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>'
                     f'<circle cx="{x}" cy="{skirt + 26}" r="4" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="1.5"/>')
    # curtains at both sides of the design area
    parts.append(curtain(0, EX + 120, EY + 780, front, True))
    parts.append(curtain(EX + 680, EW, EY + 780, front, False))
    defs = (lgrad("wall", [(0, light(LILAC, 0.55), 1), (60, light(ROSE, 0.72), 1), (100, light(ROSE, 0.6), 1)])
            + lgrad("arch", [(0, light(LILAC, 0.72), 1), (100, light(ROSE, 0.82), 1)])
            + radial("glow", [(0, WHITE, 0.75), (45, WHITE, 0.3), (100, WHITE, 0)])
            + lgrad("floor", [(0, light(ROSE, 0.45), 1), (100, light(LILAC, 0.35), 1)])
            + lgrad("skirt", [(0, mix(ROSE_DARK, ROSE, 0.25), 1), (100, mix(ROSE_DARK, INK, 0.45), 1)])
            + lgrad("front", [(0, mix(ROSE, ROSE_DARK, 0.45), 1), (100, mix(ROSE_DARK, INK, 0.4), 1)]))
    bg = put("home_stage", EW, EH, "".join(parts), defs)

    # two spotlight beams from lamps under the valance to the girl's feet, in two swings
    def beams(name, sway):
        # the lamps hang at the stage's top edge, above the display's top on the design's aspect and
        # under the valance on taller displays, so a beam never starts in mid-air
        ox, oy = cx - 450, 0              # top-left of the beam drawing in effect units
        bw, bh = 900, EY + 1260
        body = ""
        for lamp_x, aim in ((cx - 330, cx - 40 + sway), (cx + 430, cx + 60 + sway)):
            lx, ax = lamp_x - ox, aim - ox
            ty = EY + 1172 - oy
            body += (f'<path d="M{n(lx - 18)},0 L{n(lx + 18)},0 L{n(ax + 150)},{ty} L{n(ax - 150)},{ty}Z" '
                     f'fill="url(#beam)"/>')
        body += f'<ellipse cx="{n(cx + sway * 0.6 - ox)}" cy="{EY + 1172 - oy}" rx="190" ry="36" fill="{WHITE}" opacity="0.35"/>'
        defs = lgrad("beam", [(0, WHITE, 0.85), (55, WHITE, 0.35), (100, WHITE, 0.12)])
        return put(name, bw, bh, body, defs), ox, oy

    beam_a = beams("home_beams_a", -30)
    beam_b = beams("home_beams_b", 40)

    # sparkles on the wall in two sets that twinkle in turn; each its own small drawing, so a
    # frame of the effect blends only the pixels that show something
    def sparkle_layers(pts, alpha):
        out = []
        for (x, y, r, c) in pts:
            size = 2 * r + 4
            path = put(f"home_sparkle_{r}_{c[1:]}", size, size, f'<path d="{sparkle_path(size / 2, size / 2, r)}" fill="{c}"/>')
            out.append(lay(path, x + EX - size / 2, y + EY - size / 2, alpha=n(alpha)))
        return out

    spark_a = [(470, 330, 16, WHITE), (690, 250, 12, GOLD), (560, 560, 10, WHITE),
               (120, 270, 14, WHITE), (740, 880, 12, WHITE), (330, 200, 10, GOLD)]
    spark_b = [(620, 380, 14, WHITE), (400, 260, 12, WHITE), (100, 520, 12, GOLD),
               (720, 620, 16, WHITE), (280, 360, 9, WHITE), (520, 190, 12, GOLD)]
    steps = 16
    frames = []
    for i in range(steps):
        # the beams cross-fade in half as many steps as the sparkles twinkle: each beam step redraws half
        # the screen, a sparkle step only the sparkles
        t = 0.5 - 0.5 * math.cos(2 * math.pi * (i - i % 2) / steps)     # 0 .. 1 .. 0
        s = 0.5 - 0.5 * math.cos(4 * math.pi * i / steps)
        frames.append(frame([
            lay(bg),
            lay(beam_a[0], beam_a[1], beam_a[2], alpha=n(0.25 + 0.75 * (1 - t))),
            lay(beam_b[0], beam_b[1], beam_b[2], alpha=n(0.25 + 0.75 * t)),
        ] + sparkle_layers(spark_a, 0.15 + 0.85 * s) + sparkle_layers(spark_b, 1 - 0.85 * s), repeat=4))
    SYMBOLS["Shell_HomeEffect"] = {"autoplay": True, "frames": frames}


MENU_W, MENU_BH, MENU_GAP = 350, 116, 12
# The scene centres the menu on the display, so its span is centred on the design's middle and the
# buttons keep to its right half: they end MENU_HALF right of the middle, 16 px from the edge of a
# 480 wide display (scale 0.63) and in proportion on wider ones.
MENU_HALF = 356
MENU_LABELS = ["Dress up", "My room", "Fashion show", "More apps", "About"]


def make_menu():
    looks = [(ROSE, ROSE_DARK, ic_dress), (LILAC, LILAC_DARK, ic_house), (ROSE, ROSE_DARK, ic_star),
             (SKY, SKY_DARK, ic_apps), (SKY, SKY_DARK, ic_info)]
    bh = MENU_BH - LIP
    layers = []
    span = 2 * MENU_HALF
    total = 5 * MENU_BH + 4 * MENU_GAP
    layers.append(rect(0, 0, span, total, WHITE, 0.0))
    for i, (label, (fill, edge, icon)) in enumerate(zip(MENU_LABELS, looks)):
        draw = badge_icon(icon(56, bh / 2, 23), edge, fill, 56, bh / 2, 38)
        pair = button_pair(f"bt_menu_{i}", MENU_W, MENU_BH, fill, edge, draw)
        button_symbol(f"Shell_BtMenu_{i}", pair,
                      [("labelT", 98, 0, MENU_W - 110, bh, 34, WHITE, dark(edge, 0.1), label)])
        layers.append(sym(f"Shell_BtMenu_{i}", f"bt_{i}", span - MENU_W, i * (MENU_BH + MENU_GAP)))
    SYMBOLS["Shell_HomeMenu"] = {"frames": [frame(layers)]}
    return total


def make_index():
    girl = make_girl()
    # a round podium under her feet: part of the scaled picture, so she stands on it on any screen
    pw, ph, ty, side, ry = 360, 70, 24, 18, 22
    by = ty + side
    pod = (f'<ellipse cx="{pw / 2}" cy="{by}" rx="{pw / 2 - 4}" ry="{ry}" fill="url(#side)" stroke="{ROSE_DARK}" stroke-width="2"/>'
           f'<rect x="4" y="{ty}" width="{pw - 8}" height="{side}" fill="url(#side)"/>'
           f'<path d="M4,{ty} L4,{by} M{pw - 4},{ty} L{pw - 4},{by}" stroke="{ROSE_DARK}" stroke-width="2"/>'
           f'<ellipse cx="{pw / 2}" cy="{ty}" rx="{pw / 2 - 4}" ry="{ry}" fill="url(#top)" stroke="{GOLD_DARK}" stroke-width="5"/>'
           f'<ellipse cx="{pw / 2}" cy="{ty}" rx="{pw / 2 - 4}" ry="{ry}" fill="none" stroke="{GOLD}" stroke-width="2"/>'
           f'<ellipse cx="{pw / 2}" cy="{ty}" rx="{pw / 2 - 36}" ry="{ry - 8}" fill="none" stroke="{WHITE}" stroke-width="2" '
           f'stroke-dasharray="2 9" stroke-linecap="round" opacity="0.8"/>'
           + "".join(f'<circle cx="{n(pw / 2 + (pw / 2 - 24) * math.cos(math.radians(a)))}" '
                     f'cy="{n(by + (ry - 4) * math.sin(math.radians(a)) - 4)}" r="3.5" fill="{GOLD}" opacity="0.9"/>'
                     for a in range(20, 170, 22)))
    pod_defs = (lgrad("side", [(0, mix(ROSE, ROSE_DARK, 0.35), 1), (100, mix(ROSE_DARK, INK, 0.25), 1)], x2="100%", y2="0%")
                + radial("top", [(0, WHITE, 1), (60, light(ROSE, 0.7), 1), (100, light(ROSE, 0.45), 1)], "45%", "40%", "60%"))
    podium = put("home_podium", pw, ph, pod, pod_defs)
    SYMBOLS["Shell_HomeGirl"] = {"frames": [frame([
        lay(podium, GIRL_X + 200 - pw / 2, GIRL_Y + 872 - ty),
        lay(girl, GIRL_X, GIRL_Y),
    ])]}
    make_effect()
    total = make_menu()
    SYMBOLS["Index"] = {"frames": [frame([
        sym("Shell_HomeEffect", "effectMC", -EX, -EY),
        sym("Shell_HomeGirl", "charPosMC", 0, 0),
        sym("Shell_Top", "topMC", (800 - TOP_W) / 2, 0),
        sym("Shell_Logo", "logoMC", (800 - 580) / 2, 70),
        sym("Shell_HomeMenu", "mainBT_Set_R", 400 - MENU_HALF, 1280 - total - 250),
    ])]}


# ---------------------------------------------------------------- more apps and about

PW, PH = 1200, 1920   # the pages' background covers screens up to this size at scale 1


def bunting(width, y, sag, span=400):
    """Garlands of pennants hung in swags of the given span from y, sagging by sag."""
    colours = [(ROSE, ROSE_DARK), (LILAC, LILAC_DARK), (SKY, SKY_DARK), (GOLD, GOLD_DARK), (MINT, MINT_DARK)]
    out = ""
    k = 0
    for x0 in range(0, width, span):
        x1 = x0 + span
        out += (f'<path d="M{x0},{y} Q{(x0 + x1) / 2},{y + 2 * sag} {x1},{y}" stroke="{LILAC_DARK}" stroke-width="3" '
                f'fill="none" opacity="0.7"/>')
        for i in range(1, 8):
            t = i / 8
            px = x0 + span * t
            py = (1 - t) ** 2 * y + 2 * (1 - t) * t * (y + 2 * sag) + t * t * y
            slope = (2 * (1 - t) * (2 * sag) - 2 * t * (2 * sag)) / span
            ang = math.degrees(math.atan(slope))
            c, e = colours[k % len(colours)]
            k += 1
            out += (f'<g transform="translate({n(px)},{n(py)}) rotate({n(ang)})">'
                    f'<path d="M-18,0 L18,0 L0,42Z" fill="{c}" stroke="{e}" stroke-width="2" stroke-linejoin="round"/>'
                    f'<path d="M-12,3 L0,3 L-3,14Z" fill="{WHITE}" opacity="0.45"/></g>')
        out += f'<circle cx="{x0}" cy="{y}" r="6" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>'
    return out


def make_page_bg():
    parts = [f'<rect x="0" y="0" width="{PW}" height="{PH}" fill="url(#g)"/>']
    bokeh = [(90, 300, 90, WHITE, 0.25), (700, 200, 120, WHITE, 0.2), (640, 1000, 150, WHITE, 0.18),
             (150, 1100, 110, light(LILAC, 0.5), 0.3), (420, 620, 200, WHITE, 0.12), (980, 600, 160, WHITE, 0.2),
             (1000, 1400, 140, WHITE, 0.2), (300, 1500, 160, WHITE, 0.18), (760, 1700, 120, light(ROSE, 0.5), 0.3)]
    for (x, y, r, c, a) in bokeh:
        parts.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" opacity="{a}"/>')
    for (x, y, r) in ((60, 180, 14), (740, 320, 12), (40, 760, 12), (770, 860, 16), (120, 1180, 10), (700, 1150, 12),
                      (380, 170, 9), (950, 300, 14), (1100, 900, 12), (900, 1300, 14), (500, 1400, 12), (200, 1700, 14)):
        parts.append(f'<path d="{sparkle_path(x, y, r)}" fill="{WHITE}" opacity="0.85"/>')
    for (x, y, s) in ((24, 600, 8), (778, 560, 9), (60, 980, 7), (740, 1040, 8), (1050, 700, 9), (300, 1250, 7)):
        parts.append(f'<path d="{heart_path(x, y, s)}" fill="{ROSE}" opacity="0.35"/>')
    parts.append(bunting(PW, 104, 48))
    defs = lgrad("g", [(0, light(LILAC, 0.6), 1), (45, light(ROSE, 0.7), 1), (100, light(SKY, 0.65), 1)])
    SYMBOLS["Shell_PageBG"] = {"frames": [frame([lay(put("page_bg", PW, PH, "".join(parts), defs))])]}


def card(w, h, title_w=None):
    """A cream page card with a rose border and a ribbon for its title at the top."""
    tw = title_w or w * 0.6
    tx = (w - tw) / 2
    body = (rrect(8, 36, w - 16, h - 36, 44, INK, 'opacity="0.12" transform="translate(0,8)"')
            + rrect(8, 36, w - 16, h - 44, 44, CREAM, f'stroke="{ROSE}" stroke-width="4"')
            + rrect(22, 50, w - 44, h - 72, 34, "none", f'stroke="{light(ROSE, 0.55)}" stroke-width="2"')
            # the title ribbon
            + f'<path d="M{n(tx - 34)},{14} L{n(tx + 6)},{14} L{n(tx + 6)},{66} L{n(tx - 34)},{66} L{n(tx - 18)},{40}Z" fill="{LILAC}" stroke="{LILAC_DARK}" stroke-width="2" stroke-linejoin="round"/>'
            + f'<path d="M{n(tx + tw + 34)},{14} L{n(tx + tw - 6)},{14} L{n(tx + tw - 6)},{66} L{n(tx + tw + 34)},{66} L{n(tx + tw + 18)},{40}Z" fill="{LILAC}" stroke="{LILAC_DARK}" stroke-width="2" stroke-linejoin="round"/>'
            + rrect(tx, 0, tw, 72, 24, "url(#rib)", f'stroke="{ROSE_DARK}" stroke-width="2"')
            + rrect(tx + 18, 6, tw - 36, 18, 9, WHITE, 'opacity="0.35"'))
    defs = lgrad("rib", [(0, light(ROSE, 0.3), 1), (100, mix(ROSE, ROSE_DARK, 0.3), 1)])
    return body, defs


def app_icon(kind):
    """A 150 x 150 rounded app icon: 0 a nail polish bottle, 1 a cupcake, 2 a puppy."""
    bgc = [light(ROSE, 0.55), light(GOLD, 0.5), light(SKY, 0.5)][kind]
    edge = [ROSE_DARK, GOLD_DARK, SKY_DARK][kind]
    b = rrect(4, 4, 142, 142, 36, bgc, f'stroke="{edge}" stroke-width="2"')
    b += rrect(16, 10, 118, 30, 15, WHITE, 'opacity="0.45"')
    if kind == 0:
        b += (rrect(58, 22, 34, 46, 8, INK, f'stroke="{dark(INK, 0.2)}" stroke-width="2"')
              + rrect(64, 28, 8, 30, 4, WHITE, 'opacity="0.35"')
              + rrect(40, 64, 70, 66, 20, ROSE, f'stroke="{ROSE_DARK}" stroke-width="2"')
              + rrect(48, 72, 14, 42, 7, WHITE, 'opacity="0.5"')
              + f'<path d="{heart_path(84, 100, 10)}" fill="{WHITE}" opacity="0.85"/>'
              + f'<path d="{sparkle_path(118, 40, 12)}" fill="{WHITE}"/>')
    elif kind == 1:
        b += (f'<path d="M40,86 L110,86 L100,130 L50,130Z" fill="{LILAC}" stroke="{LILAC_DARK}" stroke-width="2" stroke-linejoin="round"/>'
              + "".join(f'<path d="M{x},88 L{x + 3},128" stroke="{LILAC_DARK}" stroke-width="2" opacity="0.4"/>' for x in (58, 72, 86))
              + f'<path d="M34,90 C26,70 44,54 58,58 C60,40 90,36 96,54 C112,50 126,70 116,90Z" fill="{WHITE}" stroke="{CREAM_DARK}" stroke-width="2"/>'
              + f'<path d="M46,74 C60,64 86,62 104,72" stroke="{light(ROSE, 0.4)}" stroke-width="6" stroke-linecap="round" fill="none"/>'
              + f'<circle cx="76" cy="40" r="12" fill="{ROSE_DARK}" stroke="{dark(ROSE_DARK, 0.2)}" stroke-width="2"/>'
              + f'<circle cx="72" cy="36" r="4" fill="{WHITE}" opacity="0.7"/>'
              + f'<path d="M78,28 Q84,16 92,14" stroke="{MINT_DARK}" stroke-width="3" fill="none" stroke-linecap="round"/>')
    else:
        fur, fur_d = "#F3D9B8", "#C9A27A"
        b += (f'<path d="M30,48 C20,70 28,100 44,96 C52,80 50,60 44,46Z" fill="{mix(fur_d, HAIR, 0.4)}" stroke="{dark(fur_d, 0.2)}" stroke-width="2"/>'
              + f'<path d="M120,48 C130,70 122,100 106,96 C98,80 100,60 106,46Z" fill="{mix(fur_d, HAIR, 0.4)}" stroke="{dark(fur_d, 0.2)}" stroke-width="2"/>'
              + f'<ellipse cx="75" cy="84" rx="42" ry="40" fill="{fur}" stroke="{fur_d}" stroke-width="2"/>'
              + f'<ellipse cx="75" cy="102" rx="20" ry="14" fill="{WHITE}" opacity="0.8"/>'
              + f'<circle cx="60" cy="80" r="6" fill="{LASH}"/><circle cx="90" cy="80" r="6" fill="{LASH}"/>'
              + f'<circle cx="58" cy="78" r="2" fill="{WHITE}"/><circle cx="88" cy="78" r="2" fill="{WHITE}"/>'
              + f'<ellipse cx="75" cy="96" rx="7" ry="5" fill="{LASH}"/>'
              + f'<path d="M75,101 Q75,108 69,110 M75,101 Q75,108 81,110" stroke="{LASH}" stroke-width="2" fill="none" stroke-linecap="round"/>'
              + f'<ellipse cx="50" cy="96" rx="7" ry="4" fill="{ROSE}" opacity="0.5"/><ellipse cx="100" cy="96" rx="7" ry="4" fill="{ROSE}" opacity="0.5"/>'
              + f'<g transform="translate(96,44) rotate(20)"><path d="M0,0 C-8,-14 -24,-10 -22,2 C-20,12 -8,10 0,3Z M0,0 C8,-14 24,-10 22,2 C20,12 8,10 0,3Z" '
              f'fill="{ROSE}" stroke="{ROSE_DARK}" stroke-width="2"/><circle cx="0" cy="1" r="4" fill="{light(ROSE, 0.3)}"/></g>')
    return b


APPS = [("Nail Studio", "Paint pretty nails"), ("Sweet Bakery", "Bake yummy cakes"),
        ("Pet Salon", "Groom cute puppies")]
TILE_W, TILE_H = 580, 180


def make_more_apps():
    for i, (name, tag) in enumerate(APPS):
        fill, edge = WHITE, LILAC
        icon = app_icon(i)

        def draw(pressed, icon=icon):
            arrow = (f'<circle cx="{TILE_W - 46}" cy="{(TILE_H - LIP) / 2}" r="24" fill="{ROSE}" stroke="{ROSE_DARK}" stroke-width="2"/>'
                     + f'<path d="M{TILE_W - 52},{(TILE_H - LIP) / 2 - 10} L{TILE_W - 40},{(TILE_H - LIP) / 2} L{TILE_W - 52},{(TILE_H - LIP) / 2 + 10}" '
                     f'stroke="{WHITE}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round" fill="none"/>')
            return f'<g transform="translate(12,12)">{icon}</g>' + arrow

        pair = button_pair(f"bt_app_{i}", TILE_W, TILE_H, light(LILAC, 0.82), LILAC, draw, radius=40, shine=0.6)
        button_symbol(f"Shell_BtApp_{i}", pair, [
            ("nameT", 182, 30, 330, 52, 38, LILAC_DARK, None, name),
            ("tagT", 182, 86, 330, 46, 28, INK, None, tag),
        ])
    W, H = 640, 800
    body, defs = card(W, H, 360)
    body += f'<path d="{sparkle_path(40, 820, 16)}" fill="{GOLD}"/><path d="{sparkle_path(602, 100, 12)}" fill="{GOLD}"/>'
    layers = [lay(put("more_apps_card", W, H, body, defs)),
              text("titleShadowT", (W - 360) / 2, 6, 360, 62, 40, ROSE_DARK, "More apps", check=False),
              text("titleT", (W - 360) / 2, 3, 360, 62, 40, WHITE, "More apps"),
              text("introT", 40, 96, W - 80, 50, 30, LILAC_DARK, "More games from Quorin")]
    for i in range(3):
        layers.append(sym(f"Shell_BtApp_{i}", f"bt_{i}", (W - TILE_W) / 2, 160 + i * (TILE_H + 20)))
    SYMBOLS["Shell_MoreAppsPage"] = {"frames": [frame(layers)]}
    # the page is scaled to the screen; the logo, kept at its design size, sits below the page
    # where a small screen does not reach
    top = (1280 - H) / 2
    SYMBOLS["MoreApps"] = {"frames": [frame([
        sym("Shell_PageBG", None, 0, 0),
        sym("Shell_Top", "topMC", (800 - TOP_W) / 2, 0),
        sym("Shell_PageLogo", "logoMC", (800 - 580 * 0.55) / 2, top + H + 12),
        sym("Shell_MoreAppsPage", "moreAppMC", (800 - W) / 2, top),
        sym("Shell_BtBack", "bt_back", 8, 0),
    ])]}


ABOUT_INTRO = "Dress up, shine on the runway\nand make fashion friends!"
ABOUT_HOW = ["Pick clothes in the dress room.", "Save looks of 5 items or more.", "Enter the fashion show.",
             "Give other looks 1 to 5 stars.", "Make friends with players."]
ABOUT_CREDIT = "Version 1.0 \u00b7 Made by Quorin"
# The about page is shown at its design size on every screen, so it is drawn small enough for the
# smallest supported one (480 x 800) and the logo sits below it, off such a screen.
ABOUT_W, ABOUT_H = 470, 666


def make_about():
    W, H = ABOUT_W, ABOUT_H
    body, defs = card(W, H, 260)
    cx = W / 2
    ill = (f'<g transform="translate({n(cx - 60)},84) scale(0.8)">'
           f'<path d="M68,6 C68,-6 84,-6 84,6 C84,14 76,16 76,24" stroke="{GOLD_DARK}" stroke-width="4" fill="none" stroke-linecap="round"/>'
           f'<path d="M76,24 L22,52 L130,52 Z" fill="none" stroke="{GOLD_DARK}" stroke-width="5" stroke-linejoin="round"/>'
           f'<g transform="translate(76,96)">{ic_dress(0, 0, 46).replace("__C__", ROSE)}</g>'
           f'<path d="M46,138 Q76,150 106,138" stroke="{ROSE_DARK}" stroke-width="3" fill="none" opacity="0.4"/>'
           f'<path d="{heart_path(76, 100, 10)}" fill="{WHITE}" opacity="0.85"/>'
           f'</g>'
           f'<path d="{round_star_path(cx - 96, 140, 16, 7)}" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="2"/>'
           f'<path d="{sparkle_path(cx + 92, 112, 13)}" fill="{LILAC}"/>'
           f'<path d="{sparkle_path(cx + 100, 176, 9)}" fill="{GOLD}"/>'
           f'<path d="{sparkle_path(cx - 112, 190, 8)}" fill="{LILAC}"/>')
    body += ill
    how_y, how_step = 374, 40
    for k in range(len(ABOUT_HOW)):
        body += f'<path d="{heart_path(40, how_y + k * how_step + 20, 8)}" fill="{ROSE}" stroke="{ROSE_DARK}" stroke-width="1.5"/>'
    body += f'<path d="M90,{H - 86} L{W - 90},{H - 86}" stroke="{light(ROSE, 0.4)}" stroke-width="3" stroke-dasharray="2 10" stroke-linecap="round"/>'
    layers = [lay(put("about_card", W, H, body, defs)),
              text("titleShadowT", (W - 260) / 2, 6, 260, 62, 40, ROSE_DARK, "About", check=False),
              text("titleT", (W - 260) / 2, 3, 260, 62, 40, WHITE, "About"),
              text("nameT", 30, 196, W - 60, 56, 44, ROSE_DARK, "Velmira"),
              text("introT", 30, 252, W - 60, 72, 26, LILAC_DARK, ABOUT_INTRO, multiline=True),
              text("howTitleT", 30, 330, W - 60, 40, 30, ROSE_DARK, "How to play")]
    for k, line in enumerate(ABOUT_HOW):
        layers.append(text(f"howT_{k}", 56, how_y + k * how_step, W - 80, 40, 26, INK, line, align="left"))
    layers.append(text("creditT", 30, H - 76, W - 60, 36, 24, LILAC_DARK, ABOUT_CREDIT))
    SYMBOLS["Shell_AboutPage"] = {"frames": [frame(layers)]}
    top = (1280 - H) / 2
    SYMBOLS["About"] = {"frames": [frame([
        sym("Shell_PageBG", None, 0, 0),
        sym("Shell_Top", "topMC", (800 - TOP_W) / 2, 0),
        sym("Shell_PageLogo", "logoMC", (800 - 580 * 0.55) / 2, top + H + 30),
        sym("Shell_AboutPage", "about_ConMC", (800 - W) / 2, top),
        sym("Shell_BtBack", "bt_back", 8, 0),
    ])]}


# ---------------------------------------------------------------- writing and checking

def check_labels():
    try:
        from ttf_width import Font, QUICKSAND_BOLD, QUICKSAND_REGULAR
        fonts = {"bold": Font(QUICKSAND_BOLD), "regular": Font(QUICKSAND_REGULAR)}
    except OSError:
        print("shell_art: Quicksand not installed, label widths not checked")
        return
    bad = 0
    # the longest texts the alert and confirm boxes show: each written line must stay one line,
    # and the box must hold them all
    for box, sample in (("Pop_Alert", "Internet connection is unstable. \nTry again!"),
                        ("Pop_Alert_Two", "Already asked \nto make a friend. \nWill you cancel \nan ask to make a friend?")):
        t = next(l for l in SYMBOLS[box]["frames"][0]["layers"] if l.get("text") == "descT")
        LABELS.append((sample, t["size"], t["w"], t["h"], t["font"], box + ".descT"))
    for (value, size, w, h, font, name) in LABELS:
        # the game's hinted glyphs advance by whole pixels, which measures about a quarter of a pixel
        # more per character than the outlines; a line's trailing space never wraps it
        shown = [line.rstrip(" ") for line in value.split("\n")]
        width = max(fonts[font].width(line, size) + 0.25 * len(line) for line in shown)
        lines = value.count("\n") + 1
        if width > w or lines * size * 1.25 > h + 1:
            print(f"shell_art: '{value}' ({name}, {size} px) needs {width:.0f} x {lines * size * 1.25:.0f}, box {w} x {h}")
            bad += 1
    if bad:
        sys.exit(1)


def main():
    make_buttons()
    make_popup_frame()
    make_alerts()
    make_questions()
    make_loading()
    make_stars()
    make_logo()
    make_page_logo(0.55)
    make_footer()
    make_login_bar()
    make_valance()
    make_index()
    make_page_bg()
    make_more_apps()
    make_about()
    check_labels()
    check_references("shell_art", "shell", SYMBOLS, FILES)

    write_art("shell_art", "shell", "tools/art/shell_art.py", FILES, SYMBOLS)


if __name__ == "__main__":
    main()
