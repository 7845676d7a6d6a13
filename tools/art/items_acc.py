"""Accessories: glasses (glassMC), hair accessories (hairUpMC), ear rings (ringEarMC), neck rings
(ringNeckMC), things held in the right hand (handRightAccMC) and belts and chains (donwAccMC).

Hair accessories sit on the crown arc that every hair style shares (rx 66, ry 80 around the skull's centre),
so they sit right on any hair; belts are wider than any shirt at the waist.
"""

import math

from char_geom import (CX, EAR_L, EAR_LOBE_Y, EYE_DX, EYE_Y, circle, darken, ellipse, heart, lerp, lighten, line,
                       path, piece, poly, smooth, star)

EL, ER = CX - EYE_DX, CX + EYE_DX


def both_eyes(shape_fn):
    return shape_fn(EL, False) + shape_fn(ER, True)


def lens_grad(gid, top, bottom):
    return (f'<defs><linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" '
            f'stop-color="{top}"/><stop offset="100%" stop-color="{bottom}"/></linearGradient></defs>')


def frame_glasses(frame, lens_shape, sw=3.5, lens=None, lens_opacity=0.35, bridge_y=None, grad=None):
    """Two lenses made by `lens_shape(cx, flip)` (a point list), a bridge and temple arms to the ears."""
    out = grad or ""
    fill = f"url(#{grad_id(grad)})" if grad else (lens or "#FFFFFF")
    for cx, flip in ((EL, False), (ER, True)):
        pts = lens_shape(cx, flip)
        out += path(smooth(pts), fill=fill, opacity=(None if grad else lens_opacity))
        out += path(smooth(pts), stroke=frame, sw=sw)
        out += line([(cx - 6 if not flip else cx + 6, EYE_Y - 6), (cx - 2 if not flip else cx + 2, EYE_Y - 9)],
                    "#FFFFFF", 3, opacity=0.8, smooth_it=False)
    by = bridge_y or EYE_Y - 4
    out += path(f"M{EL + 13} {by} Q200 {by - 6} {ER - 13} {by}", stroke=frame, sw=sw)
    out += path(f"M{EL - 15} {EYE_Y - 6} L146 {EYE_Y - 8}", stroke=frame, sw=sw)
    out += path(f"M{ER + 15} {EYE_Y - 6} L254 {EYE_Y - 8}", stroke=frame, sw=sw)
    return out


def grad_id(grad):
    return grad.split('id="')[1].split('"')[0]


def round_lens(r=15):
    return lambda cx, flip: [(cx + r * math.cos(a / 12 * math.tau), EYE_Y + 1 + r * math.sin(a / 12 * math.tau))
                             for a in range(12)]


def rect_lens(w=17, h=13, r=4):
    return lambda cx, flip: [(cx - w, EYE_Y - h), (cx + w, EYE_Y - h), (cx + w, EYE_Y + h), (cx - w, EYE_Y + h)]


def cat_lens(cx, flip):
    s = 1 if flip else -1
    return [(cx - s * 14, EYE_Y - 8), (cx, EYE_Y - 12), (cx + s * 16, EYE_Y - 16), (cx + s * 15, EYE_Y + 2),
            (cx + s * 4, EYE_Y + 13), (cx - s * 12, EYE_Y + 8)]


def aviator_lens(cx, flip):
    s = 1 if flip else -1
    return [(cx - s * 15, EYE_Y - 10), (cx + s * 15, EYE_Y - 11), (cx + s * 15, EYE_Y + 4), (cx + s * 4, EYE_Y + 17),
            (cx - s * 10, EYE_Y + 12), (cx - s * 15, EYE_Y + 2)]


def heart_lens(cx, flip):
    s = 17
    y = EYE_Y + 2
    return [(cx, y + s * 0.9), (cx - s, y), (cx - s * 0.9, y - s * 0.6), (cx - s * 0.45, y - s * 0.8),
            (cx, y - s * 0.35), (cx + s * 0.45, y - s * 0.8), (cx + s * 0.9, y - s * 0.6), (cx + s, y)]


def star_lens(cx, flip):
    pts = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        rr = 19 if k % 2 == 0 else 10
        pts.append((cx + rr * math.cos(a), EYE_Y + 2 + rr * math.sin(a)))
    return pts


def hex_lens(cx, flip):
    return [(cx + 16 * math.cos(math.radians(a)), EYE_Y + 1 + 14 * math.sin(math.radians(a)))
            for a in range(0, 360, 60)]


def butterfly_lens(cx, flip):
    s = 1 if flip else -1
    return [(cx - s * 13, EYE_Y - 10), (cx + s * 4, EYE_Y - 14), (cx + s * 20, EYE_Y - 12), (cx + s * 18, EYE_Y + 8),
            (cx + s * 4, EYE_Y + 18), (cx - s * 12, EYE_Y + 10)]


def g_round_gold():
    "round gold wire glasses"
    return frame_glasses("#C9A227", round_lens(15), 2.5)


def g_cat_eye():
    "black cat-eye glasses"
    return frame_glasses("#2A2530", cat_lens, 4.5)


def g_tortoise():
    "big square tortoiseshell glasses"
    return frame_glasses("#8D5A3B", rect_lens(17, 14), 5.5, lens="#FFF3E0")


def g_aviator():
    "aviator sunglasses"
    return frame_glasses("#C9A227", aviator_lens, 2.5, grad=lens_grad("av", "#5D4037", "#D7A86E"))


def g_heart():
    "pink heart sunglasses"
    return frame_glasses("#F06292", heart_lens, 4, grad=lens_grad("ht", "#C2185B", "#F8BBD0"))


def g_star():
    "party star glasses"
    return frame_glasses("#FFC107", star_lens, 4, lens="#FFF59D", lens_opacity=0.6)


def g_oval_red():
    "red oval glasses"
    return frame_glasses("#D32F3F", lambda cx, f: [(cx + 16 * math.cos(a / 12 * math.tau),
                                                    EYE_Y + 1 + 11 * math.sin(a / 12 * math.tau)) for a in range(12)], 3.5)


def g_visor():
    "white shield visor"
    pts = [(146, EYE_Y - 14), (254, EYE_Y - 14), (252, EYE_Y + 8), (230, EYE_Y + 16), (205, EYE_Y + 10),
           (195, EYE_Y + 10), (170, EYE_Y + 16), (148, EYE_Y + 8)]
    out = lens_grad("vs", "#81D4FA", "#E1BEE7")
    out += path(smooth(pts, tension=0.6), fill="url(#vs)", opacity=0.85)
    out += path(smooth(pts, tension=0.6), stroke="#FFFFFF", sw=4)
    return out + line([(160, EYE_Y - 8), (180, EYE_Y - 10)], "#FFFFFF", 4, opacity=0.9, smooth_it=False)


def g_browline():
    "half-rim browline glasses"
    out = frame_glasses("#9E9E9E", rect_lens(16, 12), 1.5)
    for cx in (EL, ER):
        out += path(f"M{cx - 17} {EYE_Y - 12} Q{cx} {EYE_Y - 18} {cx + 17} {EYE_Y - 12}", stroke="#3A3440", sw=6)
    return out


def g_round_sky():
    "round sunglasses with sky lenses"
    return frame_glasses("#FFFFFF", round_lens(16), 3, grad=lens_grad("sk", "#4FC3F7", "#E1F5FE"))


def g_butterfly():
    "oversized butterfly sunglasses"
    return frame_glasses("#7B1FA2", butterfly_lens, 4, grad=lens_grad("bf", "#7B1FA2", "#F3E5F5"))


def g_hexagon():
    "thin hexagon glasses"
    return frame_glasses("#4DB6AC", hex_lens, 2.5)


def g_reading():
    "small pink reading glasses"
    return frame_glasses("#F48FB1", rect_lens(14, 9), 3, bridge_y=EYE_Y)


def g_cat_eye_red():
    "red cat-eye glasses"
    return frame_glasses("#D32F3F", cat_lens, 4.5)


GLASS = [g_round_gold, g_cat_eye, g_tortoise, g_aviator, g_heart, g_star, g_oval_red, g_visor, g_browline,
         g_round_sky, g_butterfly, g_hexagon, g_reading, g_cat_eye_red]


# --- hair accessories (on the crown arc) ---

def crown_arc(a0, a1, rx=66.0, ry=80.0, n=12, cy=112.0):
    return [(CX + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)))
            for a in (lerp(a0, a1, k / n) for k in range(n + 1))]


def band(a0, a1, w, colour, rx=66.0, ry=80.0):
    outer = crown_arc(a0, a1, rx + w / 2, ry + w / 2)
    inner = crown_arc(a0, a1, rx - w / 2, ry - w / 2)[::-1]
    return piece(smooth(outer + inner, closed=True, tension=0.8), colour), outer


def big_bow(x, y, s, colour, rot=0):
    l = [(x, y), (x - s * 1.5, y - s * 1.1), (x - s * 1.8, y - s * 0.1), (x - s * 1.5, y + s * 0.9)]
    r = [(2 * x - px, py) for px, py in l]
    tails = [(x - 3, y), (x - s * 0.9, y + s * 1.8), (x - s * 0.4, y + s * 1.7), (x + 2, y + 3)]
    tails_r = [(2 * x - px, py) for px, py in tails]
    out = piece([smooth(tails), smooth(tails_r), smooth(l), smooth(r)], colour)
    out += circle(x, y, s * 0.42, colour, darken(colour, 0.3), 2)
    out += line([(x - s * 1.2, y - s * 0.5), (x - s * 0.5, y - s * 0.2)], lighten(colour, 0.5), 3, opacity=0.8)
    if rot:
        return f'<g transform="rotate({rot} {x} {y})">{out}</g>'
    return out


def h_big_bow():
    "big pink bow"
    return big_bow(238, 48, 22, "#F06292", rot=15)


def h_headband():
    "red headband"
    out, _ = band(198, 342, 12, "#E53950")
    return out


def h_flower_crown():
    "flower crown"
    out, arc = band(190, 350, 6, "#7CB342", rx=64, ry=76)
    cols = ["#F48FB1", "#FFF59D", "#CE93D8", "#FFFFFF", "#F48FB1", "#81D4FA", "#FFF59D"]
    for k, (x, y) in enumerate(crown_arc(196, 344, 64, 76, n=6)):
        out += flower(x, y, 10, cols[k % len(cols)], "#FFB74D")
    return out


def flower(x, y, r, petal, centre):
    out = ""
    for k in range(5):
        a = math.radians(k * 72 - 90)
        out += circle(x + r * 0.7 * math.cos(a), y + r * 0.7 * math.sin(a), r * 0.55, petal, darken(petal, 0.2), 1.2)
    return out + circle(x, y, r * 0.42, centre)


def h_tiara():
    "gold tiara"
    pts = [(160, 58), (172, 40), (180, 50), (190, 30), (200, 16), (210, 30), (220, 50), (228, 40), (240, 58),
           (220, 52), (200, 50), (180, 52)]
    out = piece(poly(pts), "#FFD54F", "#C9A227")
    return out + circle(200, 34, 5, "#F06292", "#C2185B", 1.5) + circle(180, 48, 3, "#81D4FA") + \
        circle(220, 48, 3, "#81D4FA")


def h_beret():
    "red beret"
    c = "#C62F3E"
    pts = [(132, 66), (150, 36), (190, 22), (236, 24), (268, 44), (272, 62), (240, 66), (200, 64), (160, 70)]
    return piece(smooth(pts), c) + line([(210, 22), (214, 12)], darken(c, 0.2), 4) + \
        line([(156, 44), (196, 30)], lighten(c, 0.4), 5, opacity=0.6)


def h_cat_ears():
    "cat ears headband"
    out, _ = band(200, 340, 8, "#2A2530")
    for sx in (1, -1):
        def X(x):
            return x if sx == 1 else 2 * CX - x
        out += piece(poly([(X(150), 58), (X(152), 18), (X(180), 40)]), "#2A2530")
        out += path(poly([(X(155), 50), (X(156), 28), (X(172), 42)]), fill="#F48FB1")
    return out


def h_sun_hat():
    "straw sun hat with a ribbon"
    c = "#F2D48F"
    brim = [(96, 72), (130, 56), (200, 50), (270, 56), (304, 72), (270, 84), (200, 86), (130, 84)]
    dome = [(148, 62), (154, 32), (180, 16), (220, 16), (246, 32), (252, 62)]
    out = piece([smooth(brim), smooth(dome, closed=True)], c)
    out += path(smooth([(150, 52), (200, 58), (250, 52), (251, 62), (200, 68), (149, 62)]), fill="#F48FB1")
    return out + line([(110, 72), (200, 78), (290, 72)], darken(c, 0.2), 2, opacity=0.7)


def h_star_clips():
    "two star clips"
    return star(160, 64, 12, "#FFD54F", "#F9A825", rot=-100) + star(176, 50, 9, "#81D4FA", "#0277BD", rot=-80)


def h_cap():
    "navy baseball cap"
    c = "#2D3E7A"
    dome = [(138, 74), (146, 40), (176, 22), (224, 22), (254, 40), (262, 74), (200, 68)]
    visor = [(148, 72), (200, 66), (252, 72), (246, 90), (200, 86), (154, 90)]
    out = piece([smooth(dome), smooth(visor)], c)
    return out + circle(200, 22, 4, darken(c, 0.2)) + star(200, 48, 9, "#FFFFFF")


def h_bunny_ears():
    "bunny ears headband"
    out, _ = band(200, 340, 8, "#FFFFFF")
    ears = []
    for sx in (1, -1):
        def X(x):
            return x if sx == 1 else 2 * CX - x
        ears.append(smooth([(X(168), 44), (X(152), -2), (X(160), -34), (X(176), -30), (X(184), 4), (X(182), 40)]))
    out = piece(ears, "#FFFFFF", "#D8C2CE") + out
    for sx in (1, -1):
        def X(x):
            return x if sx == 1 else 2 * CX - x
        out += path(smooth([(X(170), 30), (X(160), -4), (X(165), -24), (X(174), -20), (X(178), 6), (X(176), 30)]),
                    fill="#F8BBD0")
    return out


def h_hibiscus():
    "hibiscus flower clip"
    out = ""
    for k in range(5):
        a = math.radians(k * 72 - 60)
        out += piece(smooth([(246, 74), (246 + 22 * math.cos(a - 0.4), 74 + 22 * math.sin(a - 0.4)),
                             (246 + 26 * math.cos(a + 0.4), 74 + 26 * math.sin(a + 0.4))]), "#FF7043")
    return out + circle(246, 74, 6, "#FFEB3B", "#F9A825", 1.5) + line([(246, 74), (262, 60)], "#FFEB3B", 2)


def h_beanie():
    "mint knit beanie with a pompom"
    c = "#80CBC4"
    dome = [(136, 80), (140, 42), (170, 20), (230, 20), (260, 42), (264, 80), (200, 76)]
    out = circle(200, 10, 16, "#FFFFFF", "#C9C9C9", 2)
    out += piece(smooth(dome), c)
    out += piece(smooth([(134, 70), (200, 64), (266, 70), (266, 88), (200, 84), (134, 88)], tension=0.5),
                 darken(c, 0.12))
    for x in range(146, 258, 10):
        out += line([(x, 70), (x, 84)], darken(c, 0.3), 2, opacity=0.6)
    return out


def h_pearl_band():
    "pearl headband"
    out = ""
    for x, y in crown_arc(198, 342, 66, 80, n=20):
        out += circle(x, y, 5, "#FFFDF7", "#D8CDB8", 1.5)
    return out


def h_sky_bow():
    "big sky-blue bow"
    return big_bow(238, 48, 22, "#81D4FA", rot=15)


def h_lilac_band():
    "lilac headband"
    out, _ = band(198, 342, 12, "#CE93D8")
    return out


HAIR_ACC = [h_big_bow, h_headband, h_flower_crown, h_tiara, h_beret, h_cat_ears, h_sun_hat, h_star_clips, h_cap,
            h_bunny_ears, h_hibiscus, h_beanie, h_pearl_band, h_sky_bow, h_lilac_band]


# --- ear rings (both ears, hanging from the lobes) ---

LOBES = [(EAR_L[0] - 1, EAR_LOBE_Y), (2 * CX - EAR_L[0] + 1, EAR_LOBE_Y)]


def pair_on_lobes(fn):
    return "".join(fn(x, y) for x, y in LOBES)


def e_pearls():
    "pearl studs"
    return pair_on_lobes(lambda x, y: circle(x, y, 5, "#FFFDF7", "#CFC3AE", 1.5) + circle(x - 1.5, y - 1.5, 1.5,
                                                                                         "#FFFFFF"))


def e_hoops():
    "big gold hoops"
    return pair_on_lobes(lambda x, y: circle(x, y + 16, 15, "none", "#E0B43A", 3.5))


def e_stars():
    "star dangles"
    return pair_on_lobes(lambda x, y: line([(x, y), (x, y + 14)], "#C9A227", 1.5) + star(x, y + 22, 9, "#FFD54F",
                                                                                           "#F9A825"))


def e_hearts():
    "rose heart drops"
    return pair_on_lobes(lambda x, y: circle(x, y, 3, "#F8BBD0") + heart(x, y + 16, 9, "#EC407A"))


def e_crystal():
    "long crystal drops"
    return pair_on_lobes(lambda x, y: line([(x, y), (x, y + 26)], "#B0BEC5", 1.5) +
                         path(poly([(x, y + 26), (x + 6, y + 36), (x, y + 48), (x - 6, y + 36)]), fill="#B3E5FC",
                              stroke="#4FC3F7", sw=1.5))


def e_cherries():
    "cherry earrings"
    def one(x, y):
        return (line([(x, y), (x - 6, y + 16)], "#558B2F", 2) + line([(x, y), (x + 6, y + 18)], "#558B2F", 2) +
                circle(x - 6, y + 20, 5.5, "#E53935", "#B71C1C", 1.5) + circle(x + 6, y + 22, 5.5, "#E53935", "#B71C1C",
                                                                                1.5))
    return pair_on_lobes(one)


def e_small_hoops():
    "small silver hoops"
    return pair_on_lobes(lambda x, y: circle(x, y + 7, 7, "none", "#B0BEC5", 2.5))


def e_tassels():
    "lilac tassels"
    def one(x, y):
        out = circle(x, y + 3, 3.5, "#FFD54F")
        for k in range(-3, 4):
            out += line([(x, y + 6), (x + k * 1.6, y + 34)], "#AB47BC", 2)
        return out
    return pair_on_lobes(one)


def e_moon_star():
    "moon and star"
    def moon(x, y):
        d = f"M{x} {y + 8} A12 12 0 1 0 {x} {y + 32} A9 9 0 1 1 {x} {y + 8} Z"
        return path(d, fill="#FFE082", stroke="#F9A825", sw=1.5)
    return moon(*LOBES[0]) + line([(LOBES[1][0], LOBES[1][1]), (LOBES[1][0], LOBES[1][1] + 12)], "#C9A227", 1.5) + \
        star(LOBES[1][0], LOBES[1][1] + 20, 8, "#FFE082", "#F9A825")


def e_flowers():
    "flower studs"
    return pair_on_lobes(lambda x, y: flower(x, y, 7, "#FFFFFF", "#FFB74D"))


def e_triangles():
    "geometric triangles"
    return pair_on_lobes(lambda x, y: line([(x, y), (x, y + 8)], "#4DB6AC", 1.5) +
                         path(poly([(x, y + 8), (x + 9, y + 26), (x - 9, y + 26)]), fill="none", stroke="#4DB6AC",
                              sw=2.5))


def e_feathers():
    "feather earrings"
    def one(x, y):
        pts = [(x, y + 4), (x + 6, y + 18), (x + 4, y + 36), (x, y + 42), (x - 4, y + 36), (x - 6, y + 18)]
        return (path(smooth(pts), fill="#81D4FA", stroke="#0288D1", sw=1.2) +
                line([(x, y + 4), (x, y + 44)], "#0288D1", 1.2))
    return pair_on_lobes(one)


def e_ruby():
    "ruby drops"
    return pair_on_lobes(lambda x, y: circle(x, y, 3, "#FFD54F") + line([(x, y), (x, y + 8)], "#C9A227", 1.5) +
                         ellipse(x, y + 16, 6, 8, "#D81B60", "#880E4F", 1.5) + circle(x - 2, y + 13, 1.8, "#FFFFFF"))


def e_silver_hoops():
    "big silver hoops"
    return pair_on_lobes(lambda x, y: circle(x, y + 16, 15, "none", "#B0BEC5", 3.5))


RING_EAR = [e_pearls, e_hoops, e_stars, e_hearts, e_crystal, e_cherries, e_small_hoops, e_tassels, e_moon_star,
            e_flowers, e_triangles, e_feathers, e_ruby, e_silver_hoops]

