"""Shirts (slot upMC) and jackets (slot upUpMC), cut from the torso and arm anchors.

Shirts end at most at the waist's half-width plus 8 around y = 342, so every belt covers them there; jacket
bodies and sleeves are cut wider than any shirt, so a jacket always covers what lies under it.
"""

from char_geom import (ARM, CX, variant, WAIST_Y, circle, darken, dots, heart, hstripes, lighten, limb_outline, line,
                       mirror_pts, path, piece, smooth, star, torso_hw, vstripes)

SLEEVE = {"none": 0.0, "cap": 0.13, "short": 0.3, "elbow": 0.48, "three": 0.72, "long": 0.99}


def body_pts(neck="round", hem=410, ease=3.0, flare=0.0, waist_ease=None, shoulder_w=0.0):
    """Left half of a top's body outline, from the neckline's centre down to the hem's centre."""
    we = ease if waist_ease is None else waist_ease
    necks = {
        "round": [(200, 214), (186, 208), (180, 203)],
        "crew": [(200, 210), (188, 205), (184, 201)],
        "v": [(200, 252), (190, 224), (181, 204)],
        "boat": [(200, 218), (172, 212), (160, 211)],
        "square": [(200, 236), (180, 236), (176, 212)],
        "high": [(200, 176), (185, 175), (184, 200)],
        "cami": [(200, 252), (186, 246), (170, 248), (158, 252)],
        "off": [(200, 244), (170, 240), (140, 240)],
    }
    pts = list(necks[neck])
    if neck not in ("cami", "off"):
        pts += [(160, 212 - shoulder_w * 0.3), (140 - ease - shoulder_w, 222), (134 - ease - shoulder_w, 236)]
    pts += [(156 - ease, 262)]
    for y in (290, 320, WAIST_Y, 372, 400, 430, 460, 500):
        if y >= hem:
            break
        e = ease if y < 300 else (we if y <= WAIST_Y + 10 else ease)
        fl = flare * max(0.0, (y - WAIST_Y) / max(1.0, hem - WAIST_Y))
        pts.append((CX - torso_hw(min(y, 440)) - e - fl, y))
    last = CX - torso_hw(min(hem, 440)) - ease - flare
    pts += [(last, hem), (CX - 20, hem + 3), (200, hem + 3)]
    return pts


def full(left):
    right = mirror_pts(left[1:-1])[::-1]
    return left + right


def sleeves(kind, extra=3.0, puff=0.0, bell=0.0, t0=0.0):
    if kind == "none":
        return []
    t1 = SLEEVE[kind]
    left = limb_outline(ARM, t0, t1, extra + puff, extra + bell)
    return [left, mirror_pts(left)[::-1]]


def top(colour, neck="round", sleeve="short", hem=410, ease=3.0, flare=0.0, puff=0.0, bell=0.0, waist_ease=None,
        outline=None, sleeve_colour=None):
    body = full(body_pts(neck, hem, ease, flare, waist_ease))
    sl = sleeves(sleeve, ease + 1, puff, bell)
    shapes_body = smooth(body)
    out = ""
    if sleeve_colour:
        out += piece([smooth(s) for s in sl], sleeve_colour)
        out += piece(shapes_body, colour, outline)
    else:
        out += piece([smooth(s) for s in sl] + [shapes_body], colour, outline)
    return out, body, sl


def fold_lines(colour, hem):
    c = darken(colour, 0.18)
    return (line([(170, 300), (174, 340), (170, min(hem - 6, 390))], c, 2, opacity=0.6) +
            line([(232, 300), (228, 340), (232, min(hem - 6, 390))], c, 2, opacity=0.6))


# --- shirts ---

def tee_heart():
    "white tee with a heart print"
    out, body, _ = top("#FFFFFF", "crew", "short", 412, outline="#C9B8C8")
    return out + heart(200, 276, 20, "#F06292") + fold_lines("#FFFFFF", 412)


def breton():
    "Breton stripes with a boat neck"
    out, body, sl = top("#FFFFFF", "boat", "long", 410, outline="#9AA6C8")
    out += hstripes(body, 22, 9, "#2F4A8A", y_from=222)
    for s in sl:
        out += hstripes(s, 22, 9, "#2F4A8A", y_from=240)
    return out


def cami_crop():
    "cropped cami with thin straps"
    c = "#F8A5C2"
    out, body, _ = top(c, "cami", "none", 322, ease=2)
    out += line([(166, 250), (163, 230), (162, 212)], darken(c, 0.3), 3)
    out += line([(234, 250), (237, 230), (238, 212)], darken(c, 0.3), 3)
    return out + line([(170, 262), (200, 268), (230, 262)], lighten(c, 0.5), 3, opacity=0.8)


def collar_blouse():
    "sky blouse with a collar and buttons"
    c = "#A7D8F5"
    out, body, sl = top(c, "crew", "long", 414, ease=4)
    col = darken(c, 0.3)
    out += piece([smooth([(200, 214), (184, 200), (172, 210), (184, 232)]),
                  smooth([(200, 214), (216, 200), (228, 210), (216, 232)])], "#FFFFFF", col)
    for y in (240, 275, 310, 345, 380):
        out += circle(200, y, 3.5, "#FFFFFF", col, 1.5)
    return out + line([(200, 216), (200, 414)], col, 1.5, opacity=0.7)


def turtleneck():
    "ribbed turtleneck knit"
    c = "#E9B949"
    out, body, sl = top(c, "high", "long", 414, ease=5)
    rib = darken(c, 0.2)
    for x in (188, 196, 204, 212):
        out += line([(x, 180), (x, 200)], rib, 2, opacity=0.8)
    for x in range(168, 236, 10):
        out += line([(x, 398), (x, 414)], rib, 2, opacity=0.7)
    return out + line([(184, 203), (200, 208), (216, 203)], rib, 2)


def off_shoulder():
    "off-shoulder top with puff sleeves and a peplum"
    c = "#CE93D8"
    out, body, sl = top(c, "off", "none", 400, ease=3, flare=16, waist_ease=2)
    puffs = []
    for s in (limb_outline(ARM, 0.08, 0.34, 9, 3),):
        puffs += [s, mirror_pts(s)[::-1]]
    out = piece([smooth(p) for p in puffs], c) + out
    out += line([(150, 244), (200, 250), (250, 244)], lighten(c, 0.5), 3, opacity=0.7)
    return out + line([(170, 346), (200, 350), (230, 346)], darken(c, 0.25), 2)


def dot_tunic():
    "polka-dot tunic dress"
    c = "#E53950"
    out, body, sl = top(c, "round", "short", 478, ease=3, flare=26, waist_ease=4)
    out += dots(body, 24, 4.5, "#FFFFFF")
    for s in sl:
        out += dots(s, 18, 3.5, "#FFFFFF")
    return out


def sailor():
    "sailor top with a navy collar and a bow"
    out, body, sl = top("#FFFFFF", "v", "short", 412, outline="#B4BCD6")
    navy = "#2D3E7A"
    out += piece([smooth([(181, 204), (200, 252), (219, 204), (244, 214), (236, 246), (200, 270), (164, 246),
                          (156, 214)])], navy)
    out += line([(166, 240), (200, 262), (234, 240)], "#FFFFFF", 2)
    out += piece([smooth([(200, 258), (184, 248), (182, 268)]), smooth([(200, 258), (216, 248), (218, 268)])],
                 "#E53950")
    return out + circle(200, 258, 4, "#E53950", darken("#E53950", 0.3), 1.5)


def tank():
    "mint tank top with a v neck"
    c = "#8FD6CB"
    out, body, _ = top(c, "v", "none", 408, ease=2)
    return out + line([(182, 206), (200, 246), (218, 206)], lighten(c, 0.5), 3, opacity=0.7) + fold_lines(c, 408)


def star_sweater():
    "cosy sweatshirt with a star"
    c = "#D7B7C8"
    out, body, sl = top(c, "crew", "long", 420, ease=6, waist_ease=7)
    for x in range(166, 238, 9):
        out += line([(x, 406), (x, 420)], darken(c, 0.2), 2, opacity=0.7)
    return out + star(200, 292, 26, "#FFD54F", darken("#FFD54F", 0.3))


def gingham():
    "gingham top with a square neck and puff sleeves"
    c = "#FFF3B0"
    out, body, sl = top(c, "square", "cap", 400, ease=3, puff=7)
    check = "#F2C14E"
    out += hstripes(body, 16, 8, check, opacity=0.55) + vstripes(body, 16, 8, check, opacity=0.55)
    for s in sl:
        out += hstripes(s, 16, 8, check, opacity=0.55) + vstripes(s, 16, 8, check, opacity=0.55)
    return out


def raglan():
    "raglan tee with contrast sleeves"
    out, body, sl = top("#BFE3F7", "crew", "three", 412, ease=4, sleeve_colour="#35508F")
    return out + line([(184, 204), (150, 246)], darken("#BFE3F7", 0.3), 2) + \
        line([(216, 204), (250, 246)], darken("#BFE3F7", 0.3), 2)


def ruffle_blouse():
    "cream blouse with a ruffled neck and bell sleeves"
    c = "#FFF4E0"
    out, body, sl = top(c, "crew", "long", 412, ease=4, bell=9, outline="#D9C39A")
    ruf = []
    for k in range(7):
        x = 176 + k * 8
        ruf.append(smooth([(x - 7, 206), (x, 198 + (k % 2) * 2), (x + 7, 206), (x, 216)]))
    out += piece(ruf, "#FFFFFF", "#D9C39A")
    return out + line([(200, 218), (200, 300)], "#D9C39A", 2)


def tee_star():
    "black tee with a gold star"
    out, body, _ = top("#3A3440", "crew", "short", 412, outline="#1F1A22")
    return out + star(200, 278, 22, "#FFD54F", "#F9A825") + fold_lines("#3A3440", 412)


SHIRTS = [tee_heart, breton, cami_crop, collar_blouse, turtleneck, off_shoulder, dot_tunic, sailor, tank,
          star_sweater, gingham, raglan, ruffle_blouse, tee_star]


# --- jackets ---

def panels(hem, ease, gap, neck_drop=40, flare=0.0, shoulder_w=0.0):
    """Left front panel of an open jacket (the right one mirrors)."""
    pts = [(200 - gap, hem), (200 - gap - 2, 330), (200 - gap - 4, 206 + neck_drop), (186, 202),
           (160, 210 - shoulder_w * 0.3), (138 - ease - shoulder_w, 218), (130 - ease - shoulder_w, 236),
           (154 - ease, 262)]
    for y in (290, 320, WAIST_Y, 372, 400, 430, 470, 520, 570, 620):
        if y >= hem:
            break
        fl = flare * max(0.0, (y - WAIST_Y) / max(1.0, hem - WAIST_Y))
        pts.append((CX - torso_hw(min(y, 440)) - ease - fl, y))
    pts.append((CX - torso_hw(min(hem, 440)) - ease - flare, hem))
    return pts


def jacket(colour, hem=420, ease=8.0, sleeve="long", gap=18, neck_drop=40, flare=0.0, closed=False, outline=None,
           sleeve_extra=8.0, bell=0.0, shoulder_w=0.0):
    left = panels(hem, ease, 0 if closed else gap, neck_drop, flare, shoulder_w)
    right = mirror_pts(left)[::-1]
    sl = sleeves(sleeve, sleeve_extra, 0.0, bell) if sleeve != "none" else []
    if closed:
        side = left[1:]
        body = side + [(CX - 24, hem + 3), (CX, hem + 4), (CX + 24, hem + 3)] + mirror_pts(side)[::-1]
        shapes = [smooth(s) for s in sl] + [smooth(body)]
        return piece(shapes, colour, outline), [body], sl
    shapes = [smooth(s) for s in sl] + [smooth(left), smooth(right)]
    return piece(shapes, colour, outline), [left, right], sl


def lapels(colour, depth=60, width=24, outline=None):
    l = [(184, 204), (200 - 20, 206 + depth), (184 - width, 232), (170, 210)]
    return piece([smooth(l, tension=0.6), smooth(mirror_pts(l), tension=0.6)], colour, outline)


def pocket(x, y, w, h, colour):
    return path(f"M{x} {y} h{w} v{h} q0 4 -4 4 h{-w + 8} q-4 0 -4 -4 Z", fill=darken(colour, 0.1),
                stroke=darken(colour, 0.3), sw=2)


def denim(c="#6C93C9"):
    "cropped denim jacket"
    out, ps, sl = jacket(c, 350, ease=9)
    out += lapels(darken(c, 0.08), 34, 22)
    out += pocket(160, 262, 22, 18, c) + pocket(218, 262, 22, 18, c)
    for x in (180, 220):
        out += line([(x, 300), (x, 348)], lighten(c, 0.4), 2, opacity=0.8)
    return out + circle(178, 340, 3, "#D4A017") + circle(222, 340, 3, "#D4A017")


def biker():
    "black biker jacket with a zip"
    c = "#3B3440"
    out, ps, sl = jacket(c, 400, ease=9, gap=10, neck_drop=30, outline="#1E1A22")
    out += lapels("#4E4656", 50, 28, "#1E1A22")
    out += line([(188, 270), (188, 396)], "#C0C0C8", 2.5)
    out += line([(150, 300), (170, 330)], "#C0C0C8", 2) + line([(250, 300), (230, 330)], "#C0C0C8", 2)
    return out + circle(148, 220, 4, "#C0C0C8") + circle(252, 220, 4, "#C0C0C8")


def trench():
    "long belted trench coat"
    c = "#D8B98A"
    out, ps, sl = jacket(c, 610, ease=10, gap=14, flare=30, neck_drop=50)
    out += lapels(darken(c, 0.1), 70, 30)
    out += piece([smooth([(128, WAIST_Y - 8), (272, WAIST_Y - 8), (272, WAIST_Y + 8), (128, WAIST_Y + 8)],
                         tension=0.3)], darken(c, 0.12))
    out += line([(180, 350), (172, 400), (166, 450)], darken(c, 0.3), 2) + path(
        "M200 336 h14 v20 h-14 Z", fill="none", stroke="#8D6E63", sw=3)
    return out + circle(174, 300, 3.5, "#8D6E63") + circle(226, 300, 3.5, "#8D6E63")


def cardigan(c="#F7A8C4"):
    "soft open cardigan with buttons"
    out, ps, sl = jacket(c, 418, ease=9, gap=12, neck_drop=70)
    for y in (300, 335, 370, 402):
        out += circle(185, y, 3.5, "#FFFFFF", darken(c, 0.3), 1.5)
    for x in range(146, 184, 8):
        out += line([(x, 404), (x, 416)], darken(c, 0.18), 2, opacity=0.7)
    return out


def varsity():
    "varsity bomber with cream sleeves"
    c = "#2E3F73"
    out, ps, sl = jacket(c, 404, ease=9, gap=14, neck_drop=28)
    out = piece([smooth(s) for s in sl], "#F3E9D2") + piece([smooth(p) for p in ps], c)
    out += line([(186, 206), (186, 400)], "#E8505B", 4) + line([(214, 206), (214, 400)], "#E8505B", 4)
    out += line([(148, 396), (186, 398)], "#E8505B", 5) + line([(214, 398), (252, 396)], "#E8505B", 5)
    return out + star(160, 280, 12, "#F3E9D2")


def blazer():
    "lilac blazer with lapels"
    c = "#B99BE0"
    out, ps, sl = jacket(c, 426, ease=9, gap=12, neck_drop=80, shoulder_w=4)
    out += lapels(darken(c, 0.12), 84, 34)
    out += pocket(150, 372, 26, 6, c) + pocket(224, 372, 26, 6, c)
    return out + circle(186, 352, 4, "#FFD54F", darken("#FFD54F", 0.3), 1.5)


def puffer_vest():
    "quilted puffer vest"
    c = "#7FD1B9"
    out, ps, sl = jacket(c, 400, ease=11, sleeve="none", gap=4, neck_drop=10)
    for y in (240, 280, 320, 360):
        out += line([(140, y), (196, y + 2)], darken(c, 0.25), 2) + line([(204, y + 2), (260, y)], darken(c, 0.25), 2)
    return out + line([(200, 212), (200, 398)], "#FFFFFF", 2)


def bolero():
    "short white bolero"
    c = "#FFFFFF"
    out, ps, sl = jacket(c, 286, ease=9, sleeve="short", gap=26, neck_drop=50, outline="#C9BFD9", sleeve_extra=8)
    return out + dots(ps[0], 10, 2, "#E3D7F0") + dots(ps[1], 10, 2, "#E3D7F0")


def teddy():
    "fluffy teddy coat"
    c = "#F2E6D0"
    out, ps, sl = jacket(c, 520, ease=13, gap=12, neck_drop=46, flare=14, sleeve_extra=9)
    fluff = dots(ps[0], 14, 3, lighten(c, 0.6)) + dots(ps[1], 14, 3, lighten(c, 0.6))
    return out + fluff + lapels("#E4D2B0", 50, 30)


def kimono():
    "kimono jacket with wide sleeves"
    c = "#F4A0A8"
    out, ps, sl = jacket(c, 470, ease=9, gap=16, neck_drop=120, sleeve="three", bell=22, sleeve_extra=8)
    for p in ps + sl:
        out += dots(p, 26, 4, "#FFFFFF", shape=lambda x, y: star(x, y, 6, "#FFF3F6", points=5, inner=0.55))
    bandl = [(184, 204), (200 - 18, 326), (200 - 26, 470)]
    out += line(bandl, "#C2185B", 6) + line(mirror_pts(bandl), "#C2185B", 6)
    return out


def peacoat():
    "double-breasted red peacoat"
    c = "#C62F3E"
    out, ps, sl = jacket(c, 474, ease=10, closed=True, flare=12, neck_drop=40)
    out += lapels(darken(c, 0.12), 40, 34)
    for y in (290, 340, 390):
        out += circle(184, y, 4, "#F3D35B", darken("#F3D35B", 0.3), 1.5) + circle(216, y, 4, "#F3D35B",
                                                                               darken("#F3D35B", 0.3), 1.5)
    return out


def raincoat():
    "yellow raincoat"
    c = "#FFD54F"
    out, ps, sl = jacket(c, 500, ease=11, closed=True, flare=20, neck_drop=20)
    out += piece([smooth([(176, 200), (200, 212), (224, 200), (226, 214), (200, 228), (174, 214)])], darken(c, 0.1))
    for y in (260, 310, 360, 410, 460):
        out += path(f"M194 {y} h12", stroke="#5D4037", sw=3)
    return out + pocket(146, 400, 24, 22, c) + pocket(230, 400, 24, 22, c)


def plaid_shacket():
    "plaid shirt jacket"
    c = "#6FA287"
    out, ps, sl = jacket(c, 430, ease=9, gap=10, neck_drop=28)
    for p in ps + sl:
        out += hstripes(p, 24, 8, "#2F5D46", opacity=0.6) + vstripes(p, 24, 8, "#2F5D46", opacity=0.5)
        out += hstripes(p, 24, 2, "#F3E9D2", opacity=0.8)
    out += lapels(darken(c, 0.1), 28, 20)
    return out


JACKETS = [denim, biker, trench, cardigan, varsity, blazer, puffer_vest, bolero, teddy, kimono, peacoat,
           raincoat, plaid_shacket,
           variant(cardigan, "soft open cardigan in mint", c="#9FDCCF"),
           variant(denim, "cropped denim jacket in washed black", c="#4A4A5A")]
