"""Hair styles (slot hairMC). Each is a crown with a fringe, two side locks and optional extras.

Every fringe edge lies at or below the body's own hairline and every crown covers its cap, so no style shows
the cap beneath. Locks follow the face edge and stay off the neck, so the face is never covered.
"""

import math

from char_geom import CX, circle, darken, lerp, lighten, line, mirror_pts, path, piece, smooth, variant

FRINGES = {
    "blunt": [(256, 112), (248, 94), (230, 95), (214, 92), (200, 95), (186, 92), (170, 95), (152, 94), (144, 112)],
    "side": [(256, 112), (246, 84), (226, 72), (204, 72), (182, 84), (164, 98), (150, 106), (144, 116)],
    "part": [(256, 112), (246, 86), (228, 70), (208, 66), (200, 72), (192, 66), (172, 70), (154, 86), (144, 112)],
    "curtain": [(256, 120), (244, 98), (226, 80), (206, 72), (200, 78), (194, 72), (174, 80), (156, 98),
                (144, 120)],
    "wispy": [(256, 112), (246, 92), (236, 100), (226, 88), (214, 100), (200, 88), (186, 100), (174, 88),
              (164, 100), (154, 92), (144, 112)],
    "pulled": [(256, 110), (248, 84), (234, 68), (214, 62), (200, 64), (186, 62), (166, 68), (152, 84),
               (144, 110)],
}


def crown(vol, fringe, top=0.0):
    """Outer arc over the head from the left temple to the right, then the fringe edge back."""
    pts = []
    rx, ry = 62 + vol, 76 + vol * 0.6 + top
    for k in range(0, 13):
        a = math.radians(lerp(168, 372, k / 12))
        pts.append((CX + rx * math.cos(a), 112 + ry * math.sin(a) * (1 if math.sin(a) < 0 else 0.35)))
    return pts + FRINGES[fringe]


def lock(length, vol=0.0, flare=0.0, wave=0.0, taper=1.0, side="L"):
    """A side lock from the temple down to `length`, following the face edge on its inner side."""
    def inner(y):
        if y < 130:
            return 146.0
        if y < 170:
            return lerp(146, 157, (y - 130) / 40)
        if y < 198:
            return lerp(157, 170, (y - 170) / 28)
        return 170.0

    def outer(y):
        base = 140 - vol
        if y > 205:
            base = 130 - vol * 0.8
        elif y > 165:
            base = lerp(140 - vol, 130 - vol * 0.8, (y - 165) / 40)
        if flare:
            base -= flare * max(0.0, (y - 120) / max(1.0, length - 120))
        if wave:
            base += wave * math.sin(y / 17.0)
        return base

    ys = [96 + (length - 96) * k / 10 for k in range(11)]
    out = [(outer(y), y) for y in ys[:-1]]
    end = length
    xo, xi = outer(end), inner(end) - (6 if taper else 0)
    if xi - xo > 24 and length > 150:
        # the ends split into a few soft points
        for k, dy in enumerate((6, -10, 8, -8)):
            out.append((lerp(xo, xi, (k + 0.5) / 4), end + dy))
    else:
        out.append((lerp(xo, xi, 0.5 if taper else 0.2) - (4 if taper else 0), end + 4))
    inn = [(inner(y) - (6 if y > length - 25 and taper else 0), y) for y in ys[1:-1]]
    pts = out + inn[::-1] + [(148, 100)]
    return pts if side == "L" else mirror_pts(pts)


def tail(x0, y0, x1, y1, r0, r1, bend=0.0, n=8):
    """A tapering tail (ponytail, twin tail) from (x0, y0) to (x1, y1)."""
    left, right = [], []
    for k in range(n + 1):
        t = k / n
        x = lerp(x0, x1, t) + bend * math.sin(t * math.pi)
        y = lerp(y0, y1, t)
        r = lerp(r0, r1, math.sin(t * math.pi * 0.8)) * (1 - t ** 3)
        left.append((x - r, y))
        right.append((x + r, y))
    return left + right[::-1]


def strands(colour, pts_list, opacity=0.45):
    return "".join(line(p, darken(colour, 0.3), 2, opacity=opacity) for p in pts_list)


def shine(colour, vol):
    rx = 52 + vol
    pts = [(CX - rx * 0.75, 74), (CX - rx * 0.35, 52), (CX + rx * 0.1, 47)]
    return line(pts, lighten(colour, 0.45), 7, opacity=0.55)


def style(colour, fringe, length, vol=4.0, flare=0.0, wave=0.0, extras=(), top=0.0, lock_len=None):
    shapes = []
    for e in extras:
        shapes += e
    ll = lock_len or length
    shapes += [smooth(lock(ll, vol, flare, wave, side="L")), smooth(lock(ll, vol, flare, wave, side="R"))]
    shapes.append(smooth(crown(vol, fringe, top)))
    out = piece(shapes, colour)
    # one soft shadow along the face side of each lock, strands over the crown
    for side in (1, -1):
        sh = [(CX - side * 59, 104), (CX - side * 59, 130), (CX - side * 53, 160), (CX - side * 42, 186)]
        if ll > 200:
            sh += [(CX - side * 35, min(ll - 30, 300))]
        keep = [p for p in sh if p[1] < ll - 12]
        if len(keep) >= 2:
            out += line(keep, darken(colour, 0.25), 5, opacity=0.35)
    out += strands(colour, [[(178, 60), (168, 80), (162, 100)], [(222, 60), (232, 80), (238, 100)],
                            [(196, 46), (190, 60), (186, 78)]])
    if ll > 200:
        out += strands(colour, [[(138 - vol * 0.5, 220), (142, 280), (146, min(ll - 20, 360))],
                                [(262 + vol * 0.5, 220), (258, 280), (254, min(ll - 20, 360))]])
    return out + shine(colour, vol)


def tie(x, y, colour, r=6):
    return circle(x, y, r, colour, darken(colour, 0.3), 2)


# --- the styles ---

def long_straight(c="#3A2A3E"):
    "long straight hair with blunt bangs"
    return style(c, "blunt", 400, vol=4)


def bob(c="#8D5A3B"):
    "chin-length bob with blunt bangs"
    return style(c, "blunt", 186, vol=8, flare=10)


def long_waves():
    "long waves with a centre part"
    return style("#E8B860", "part", 390, vol=8, wave=6)


def ponytail(c="#F06292"):
    "high ponytail swinging to one side"
    t = tail(238, 52, 292, 300, 14, 26, bend=26)
    out = style(c, "pulled", 150, vol=2, extras=[[smooth(t)]])
    return out + strands(c, [[(250, 80), (285, 160), (292, 260)]]) + tie(240, 54, "#FFF176", 8)


def twin_tails():
    "twin tails tied at the ears"
    c = "#B39DDB"
    tl = tail(146, 112, 118, 380, 12, 28, bend=-18)
    tr = mirror_pts(tail(146, 112, 118, 380, 12, 28, bend=-18))
    out = style(c, "wispy", 140, vol=3, extras=[[smooth(tl), smooth(tr)]])
    out += strands(c, [[(130, 160), (112, 250), (118, 340)], [(270, 160), (288, 250), (282, 340)]])
    return out + tie(146, 114, palette_rose()) + tie(254, 114, palette_rose())


def pixie():
    "short pixie with a side-swept fringe"
    return style("#B5532F", "side", 132, vol=2)


def space_buns():
    "two space buns and short sides"
    c = "#4DB6AC"
    buns = [smooth([(x + 26 * math.cos(a / 8 * math.tau), 48 + 24 * math.sin(a / 8 * math.tau))
                    for a in range(8)]) for x in (156, 244)]
    out = style(c, "wispy", 170, vol=3, extras=[buns])
    return out + line([(146, 44), (156, 36), (166, 48)], darken(c, 0.3), 2) + \
        line([(234, 48), (244, 36), (254, 44)], darken(c, 0.3), 2)


def curls():
    "big soft curls"
    c = "#5B3A29"
    blobs = []
    for k in range(12):
        a = math.radians(lerp(150, 390, k / 11))
        blobs.append(smooth([(CX + 72 * math.cos(a) + 18 * math.cos(b / 6 * math.tau),
                              118 + 82 * math.sin(a) * (1 if math.sin(a) < 0 else 0.9) +
                              18 * math.sin(b / 6 * math.tau)) for b in range(6)]))
    out = style(c, "wispy", 200, vol=14, extras=[blobs])
    return out + "".join(path(smooth([(CX + 72 * math.cos(math.radians(a)) - 6, 118 + 70 * math.sin(
        math.radians(a)) - 4), (CX + 72 * math.cos(math.radians(a)) + 4, 118 + 70 * math.sin(math.radians(a)) - 8),
        (CX + 72 * math.cos(math.radians(a)) + 8, 118 + 70 * math.sin(math.radians(a)) + 2)], closed=False),
        stroke=lighten(c, 0.3), sw=3, opacity=0.6) for a in (200, 240, 280, 320))


def side_braid():
    "side braid over the shoulder"
    c = "#F2C14E"
    beads = []
    for k in range(9):
        y = 190 + k * 22
        x = 160 - 6 * math.sin(k / 3)
        beads.append(smooth([(x - 15 + k * 0.6, y), (x, y - 13), (x + 15 - k * 0.6, y), (x, y + 13)]))
    out = style(c, "side", 175, vol=4, extras=[beads])
    for k in range(9):
        y = 190 + k * 22
        out += line([(150 + k, y - 4), (160, y + 6), (170 - k, y - 4)], darken(c, 0.3), 2, opacity=0.6)
    return out + tie(160, 392, "#80CBC4", 7)


def curtain_layers():
    "long layers with curtain bangs"
    return style("#C5B8E0", "curtain", 330, vol=6, wave=3)


def flip():
    "shoulder-length flip"
    c = "#64B5F6"
    out = style(c, "blunt", 222, vol=6, flare=20)
    return out


def low_side_tail():
    "low ponytail over one shoulder"
    c = "#E07B39"
    t = tail(236, 170, 244, 380, 12, 22, bend=12)
    out = style(c, "part", 176, vol=3, extras=[[smooth(t)]])
    return out + tie(236, 176, "#FFFFFF", 8)


def lob():
    "wavy lob with a side part"
    return style("#D98E8E", "side", 250, vol=8, wave=5, flare=8)


def palette_rose():
    return "#F48FB1"


ITEMS = [long_straight, bob, long_waves, ponytail, twin_tails, pixie, space_buns, curls, side_braid,
         curtain_layers, flip, low_side_tail, lob,
         variant(long_straight, "long straight hair in candy pink", c="#F7A1C0"),
         variant(bob, "chin-length bob in blue-black", c="#2E2A44"),
         variant(ponytail, "high ponytail in chestnut", c="#9A5B3A")]
