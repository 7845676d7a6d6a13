#!/usr/bin/env python3
"""Draws the 197 national flags and the no-flag image, and writes the symbol `flagThumbMC`.

Input: `flags.tsv` beside this file (index, name, iso2, design), one flag a row in the order of
the flag numbers the server stores. Each design is a list of layers on a 300 x 200 canvas,
painted in order and separated by " ; ":

    h C1 C2 ... | h C1:w1 C2:w2 ...   horizontal bands, top to bottom (equal or weighted)
    v C1 C2 ... | v C1:w1 ...         vertical bands, left to right
    rect X Y W H C                    rectangle
    cross C X Y T                     plus-shaped cross through (X, Y), bar thickness T
    saltire C T                       both corner-to-corner diagonals, thickness T
    diag C T up|down                  one diagonal band (up: lower left to upper right)
    tri C W                           triangle on the hoist edge, W deep, apex at mid-height
    poly C x1,y1 x2,y2 ...            polygon
    disc C X Y R                      filled circle
    ring C X Y R T                    circle outline of thickness T on radius R
    star C X Y R [N]                  N-pointed star (default 5), one point up, inner radius 0.38 R
    crescent C X Y R dx               disc R with the same disc shifted by dx cut away
    emblem C X Y R                    simplified emblem: a shield badge of radius R

Output: `assets/art/svg/flags/<iso2>.svg` (60 x 40 design units, a thin grey outline), the
no-flag image `assets/art/svg/flags/none.svg`, and `assets/art/symbols/flags.json` with
`flagThumbMC`: frame i + 1 shows flag i, frame 198 the no-flag image.

60 x 40 is the size the flag grid of the join step shows them at (cells 70 apart across,
50 down); the preview, gallery cells and info panels scale the same symbol.

Run from anywhere: python3 tools/art/flags_art.py
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
SVG_DIR = os.path.join(REPO, "assets", "art", "svg", "flags")
MANIFEST = os.path.join(REPO, "assets", "art", "symbols", "flags.json")
TABLE = os.path.join(HERE, "flags.tsv")

CANVAS_W, CANVAS_H = 300.0, 200.0
THUMB_W, THUMB_H = 60, 40          # design units
OUTLINE_GREY = palette.GREY
OUTLINE_W = 4.0                    # canvas units: 0.8 design units at thumb size
TOTAL_FLAGS = 197
GENERATOR = "tools/art/flags_art.py"


def n(v):
    """A number as short SVG text."""
    v = round(float(v), 2)
    if v == int(v):
        return str(int(v))
    return f"{v:.2f}".rstrip("0").rstrip(".")


def points_attr(pts):
    return " ".join(f"{n(x)},{n(y)}" for x, y in pts)


def polygon(colour, pts):
    return f'<polygon fill="{colour}" points="{points_attr(pts)}"/>'


def rect(colour, x, y, w, h):
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" fill="{colour}"/>'


def clip_to_canvas(pts):
    """Sutherland-Hodgman clip of a convex-or-not polygon against the canvas rectangle."""
    def clip(poly, inside, cut):
        out = []
        for i, cur in enumerate(poly):
            prev = poly[i - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cut(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cut(prev, cur))
        return out

    def cut_x(xv):
        def f(a, b):
            t = (xv - a[0]) / (b[0] - a[0])
            return (xv, a[1] + t * (b[1] - a[1]))
        return f

    def cut_y(yv):
        def f(a, b):
            t = (yv - a[1]) / (b[1] - a[1])
            return (a[0] + t * (b[0] - a[0]), yv)
        return f

    poly = list(pts)
    for inside, cut in (
        (lambda p: p[0] >= 0, cut_x(0)),
        (lambda p: p[0] <= CANVAS_W, cut_x(CANVAS_W)),
        (lambda p: p[1] >= 0, cut_y(0)),
        (lambda p: p[1] <= CANVAS_H, cut_y(CANVAS_H)),
    ):
        if not poly:
            break
        poly = clip(poly, inside, cut)
    return poly


def band(colour, a, b, thickness):
    """A straight band of the given thickness from point a to point b, cut at the canvas."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy * thickness / 2, ux * thickness / 2
    ext = thickness  # run past the corners so they are covered
    a2 = (a[0] - ux * ext, a[1] - uy * ext)
    b2 = (b[0] + ux * ext, b[1] + uy * ext)
    pts = [(a2[0] + nx, a2[1] + ny), (b2[0] + nx, b2[1] + ny),
           (b2[0] - nx, b2[1] - ny), (a2[0] - nx, a2[1] - ny)]
    return polygon(colour, clip_to_canvas(pts))


def star_points(x, y, r, count):
    inner = r * 0.38
    pts = []
    for i in range(count * 2):
        radius = r if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / count
        pts.append((x + radius * math.cos(angle), y + radius * math.sin(angle)))
    return pts


def arc_points(cx, cy, r, a0, a1, steps):
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / steps),
             cy + r * math.sin(a0 + (a1 - a0) * i / steps)) for i in range(steps + 1)]


def crescent(colour, x, y, r, dx):
    """Disc (x, y, r) less the same disc moved by dx along x."""
    d = abs(dx)
    if d >= 2 * r:
        return f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r)}" fill="{colour}"/>'
    if d == 0:
        return ""
    phi = 0.0 if dx > 0 else math.pi          # direction from the own centre to the cutting one
    alpha = math.acos((d / 2) / r)            # half-angle of the overlap, the same from both centres
    steps = 64
    # Own circle the long way round, away from the cutting disc; then the cutting disc's edge back.
    outer = arc_points(x, y, r, phi + alpha, phi + 2 * math.pi - alpha, steps)
    inner = arc_points(x + dx, y, r, phi + math.pi + alpha, phi + math.pi - alpha, steps // 2)
    return polygon(colour, outer + inner)


def shade(colour, factor):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(c * factor))) for c in (r, g, b))


def emblem(colour, x, y, r):
    """A shield badge that stands for a coat of arms: flat top, curved to a point below."""
    w = 0.78 * r
    top = y - 0.88 * r
    mid = y + 0.12 * r
    bottom = y + r
    d = (f"M{n(x - w)},{n(top)} L{n(x + w)},{n(top)} L{n(x + w)},{n(mid)} "
         f"Q{n(x + w)},{n(y + 0.72 * r)} {n(x)},{n(bottom)} "
         f"Q{n(x - w)},{n(y + 0.72 * r)} {n(x - w)},{n(mid)} Z")
    edge = shade(colour, 0.72)
    return (f'<path d="{d}" fill="{colour}" stroke="{edge}" stroke-width="{n(max(1.5, r * 0.07))}" '
            f'stroke-linejoin="round"/>')


def bands(colours, horizontal):
    parts = []
    for c in colours:
        if ":" in c:
            col, w = c.split(":")
            parts.append((col, float(w)))
        else:
            parts.append((c, 1.0))
    total = sum(w for _, w in parts)
    out = []
    pos = 0.0
    extent = CANVAS_H if horizontal else CANVAS_W
    for col, w in parts:
        start = extent * pos / total
        # Each band runs to the far edge; the next one paints over it, so no seam shows.
        if horizontal:
            out.append(rect(col, 0, start, CANVAS_W, CANVAS_H - start))
        else:
            out.append(rect(col, start, 0, CANVAS_W - start, CANVAS_H))
        pos += w
    return out


def layer_svg(layer):
    t = layer.split()
    kind, args = t[0], t[1:]
    f = lambda i: float(args[i])  # noqa: E731
    if kind == "h":
        return "".join(bands(args, True))
    if kind == "v":
        return "".join(bands(args, False))
    if kind == "rect":
        return rect(args[4], f(0), f(1), f(2), f(3))
    if kind == "cross":
        c, x, y, th = args[0], f(1), f(2), f(3)
        return rect(c, x - th / 2, 0, th, CANVAS_H) + rect(c, 0, y - th / 2, CANVAS_W, th)
    if kind == "saltire":
        c, th = args[0], f(1)
        return (band(c, (0, 0), (CANVAS_W, CANVAS_H), th) +
                band(c, (0, CANVAS_H), (CANVAS_W, 0), th))
    if kind == "diag":
        c, th, way = args[0], f(1), args[2]
        if way == "up":
            return band(c, (0, CANVAS_H), (CANVAS_W, 0), th)
        if way == "down":
            return band(c, (0, 0), (CANVAS_W, CANVAS_H), th)
        raise ValueError(f"diag direction {way!r}")
    if kind == "tri":
        return polygon(args[0], [(0, 0), (f(1), CANVAS_H / 2), (0, CANVAS_H)])
    if kind == "poly":
        pts = [tuple(float(v) for v in p.split(",")) for p in args[1:]]
        return polygon(args[0], pts)
    if kind == "disc":
        return f'<circle cx="{n(f(1))}" cy="{n(f(2))}" r="{n(f(3))}" fill="{args[0]}"/>'
    if kind == "ring":
        return (f'<circle cx="{n(f(1))}" cy="{n(f(2))}" r="{n(f(3))}" fill="none" '
                f'stroke="{args[0]}" stroke-width="{n(f(4))}"/>')
    if kind == "star":
        count = int(args[4]) if len(args) > 4 else 5
        return polygon(args[0], star_points(f(1), f(2), f(3), count))
    if kind == "crescent":
        return crescent(args[0], f(1), f(2), f(3), f(4))
    if kind == "emblem":
        return emblem(args[0], f(1), f(2), f(3))
    raise ValueError(f"unknown layer {kind!r}")


def flag_document(body, note):
    inset = OUTLINE_W / 2
    outline = (f'<rect x="{n(inset)}" y="{n(inset)}" width="{n(CANVAS_W - OUTLINE_W)}" '
               f'height="{n(CANVAS_H - OUTLINE_W)}" fill="none" stroke="{OUTLINE_GREY}" '
               f'stroke-width="{n(OUTLINE_W)}"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{THUMB_W}" height="{THUMB_H}" '
            f'viewBox="0 0 {n(CANVAS_W)} {n(CANVAS_H)}">'
            f"<!-- {note}; written by {GENERATOR} -->"
            f"{body}{outline}</svg>\n")


def no_flag_document():
    """Cream card with a grey question mark drawn as strokes."""
    grey = OUTLINE_GREY
    mark = (f'<path d="M124,74 C124,44 176,42 176,72 C176,94 150,96 150,120 L150,126" fill="none" '
            f'stroke="{grey}" stroke-width="18" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<circle cx="150" cy="154" r="11" fill="{grey}"/>')
    body = rect(palette.CREAM, 0, 0, CANVAS_W, CANVAS_H) + mark
    return flag_document(body, "no flag chosen")


def read_table():
    rows = []
    with open(TABLE, encoding="utf-8") as fh:
        header = fh.readline().rstrip("\n").split("\t")
        assert header == ["index", "name", "iso2", "design"], header
        for line in fh:
            line = line.rstrip("\n")
            if not line:
                continue
            idx, name, iso2, design = line.split("\t")
            rows.append((int(idx), name, iso2, design))
    assert [r[0] for r in rows] == list(range(TOTAL_FLAGS)), "flag numbers must run 0..196"
    return rows


def main():
    rows = read_table()
    os.makedirs(SVG_DIR, exist_ok=True)
    os.makedirs(os.path.dirname(MANIFEST), exist_ok=True)
    frames = []
    written = set()
    for idx, name, iso2, design in rows:
        body = "".join(layer_svg(layer.strip()) for layer in design.split(";") if layer.strip())
        file_name = iso2.lower() + ".svg"
        assert file_name not in written, file_name
        written.add(file_name)
        with open(os.path.join(SVG_DIR, file_name), "w", encoding="utf-8") as out:
            out.write(flag_document(body, f"flag {idx}: {name}"))
        frames.append({"layers": [{"svg": "flags/" + file_name, "x": 0, "y": 0}]})
    with open(os.path.join(SVG_DIR, "none.svg"), "w", encoding="utf-8") as out:
        out.write(no_flag_document())
    frames.append({"layers": [{"svg": "flags/none.svg", "x": 0, "y": 0}]})
    for stale in os.listdir(SVG_DIR):
        if stale.endswith(".svg") and stale not in written and stale != "none.svg":
            os.remove(os.path.join(SVG_DIR, stale))
    manifest = {"generator": GENERATOR, "symbols": {"flagThumbMC": {"frames": frames}}}
    with open(MANIFEST, "w", encoding="utf-8") as out:
        json.dump(manifest, out, indent=1)
        out.write("\n")
    check(frames)
    print(f"{len(frames)} frames, {len(written)} flags + none.svg")


def check(frames):
    """What the game relies on: 198 frames, each one drawing that parses and is 60 x 40."""
    import xml.etree.ElementTree as ET
    assert len(frames) == TOTAL_FLAGS + 1, len(frames)
    for number, frame in enumerate(frames, 1):
        path = os.path.join(REPO, "assets", "art", "svg", frame["layers"][0]["svg"])
        root = ET.parse(path).getroot()
        size = (root.get("width"), root.get("height"))
        assert size == (str(THUMB_W), str(THUMB_H)), (number, path, size)
        for tag in ("text", "use", "clipPath"):  # the game's SVG loader cannot draw these
            assert root.find(f".//{{http://www.w3.org/2000/svg}}{tag}") is None, (path, tag)


if __name__ == "__main__":
    main()
