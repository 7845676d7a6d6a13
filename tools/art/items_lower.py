"""Pants and skirts (slot downMC), tights and socks (downDownMC) and shoes (shoesMC), from the leg anchors.

Layer order puts tights under shoes under pants: tights are skin-tight, shoes a little wider than the foot,
and trouser hems fall over the shoe tops as real ones do.
"""

import math

from char_geom import (CX, LEG, variant, WAIST_Y, circle, darken, dots, heart, hstripes, lerp, lighten, limb_outline,
                       limb_t_for_y, line, mirror_pts, path, piece, smooth, star, torso_hw)
from char_body import foot_pts


def t_of(y):
    return limb_t_for_y(LEG, y)


def hips(y0=WAIST_Y - 4, ease=3.0, y1=452):
    left = [(CX, y0 - 1)]
    for y in (y0, 372, 404, 430):
        left.append((CX - torso_hw(y) - ease, y))
    left += [(CX - 20, y1 - 4), (CX, y1)]
    return left + mirror_pts(left[1:-1])[::-1]


def legs(t1, extra=3.0, extra_end=None):
    if extra_end is None:
        extra_end = extra
    l = limb_outline(LEG, 0.0, t1, extra, extra_end, inner_end=min(extra_end, 3.5))
    return [l, mirror_pts(l)[::-1]]


def pants(colour, hem_y, extra=3.0, extra_end=None, outline=None, rise=0.0):
    t1 = t_of(hem_y)
    ls = legs(t1, extra, extra_end)
    hp = hips(WAIST_Y - 4 - rise, extra)
    out = piece([smooth(p) for p in ls] + [smooth(hp)], colour, outline)
    out += line([(CX, 372), (CX, 420), (CX, min(hem_y, 540))], darken(colour, 0.3), 2)
    return out, ls, hp


def waistband(colour, y=WAIST_Y - 4, h=10, ease=3.0):
    hw0, hw1 = torso_hw(y) + ease + 0.5, torso_hw(y + h) + ease + 0.5
    pts = [(CX - hw0, y), (CX, y + 2), (CX + hw0, y), (CX + hw1, y + h), (CX, y + h + 2), (CX - hw1, y + h)]
    return piece(smooth(pts, tension=0.4), colour)


def skirt_pts(hem_y, hem_hw, ease=3.0, y0=WAIST_Y - 4, curve=8):
    left = [(CX, y0)]
    for y in (y0, 372, 404):
        if y < hem_y - 20:
            left.append((CX - max(torso_hw(y) + ease, lerp(torso_hw(y0) + ease, hem_hw, (y - y0) / (hem_y - y0))), y))
    left += [(CX - hem_hw, hem_y), (CX - hem_hw * 0.5, hem_y + curve * 0.8), (CX, hem_y + curve)]
    return left + mirror_pts(left[1:-1])[::-1]


# --- pants and skirts ---

def skinny_jeans(c="#5B7FBF"):
    "blue skinny jeans"
    out, ls, hp = pants(c, 742, 3.5)
    out += waistband(darken(c, 0.05))
    out += line([(176, 352), (186, 384)], lighten(c, 0.4), 2) + line([(224, 352), (214, 384)], lighten(c, 0.4), 2)
    for x in (174, 226):
        out += line([(x, 600), (x + (2 if x < 200 else -2), 620)], lighten(c, 0.3), 3, opacity=0.5)
    return out + circle(200, 344, 3, "#D4A017") + line([(200, 350), (200, 400)], darken(c, 0.3), 2)


def pleated_mini(c="#F48FB1"):
    "pleated mini skirt"
    pts = skirt_pts(452, 74)
    out = piece(smooth(pts, tension=0.7), c) + waistband(darken(c, 0.1))
    for k in range(-4, 5):
        out += line([(CX + k * 7, 354), (CX + k * 15, 456 + (4 - abs(k)))], darken(c, 0.22), 2)
    return out


def wide_trousers():
    "black wide-leg trousers"
    c = "#3A3440"
    out, ls, hp = pants(c, 770, 4, 24, outline="#1F1A22")
    out += waistband("#4A4452")
    return out + line([(176, 470), (176, 760)], "#55505E", 2) + line([(224, 470), (224, 760)], "#55505E", 2)


def denim_shorts():
    "denim shorts with cuffs"
    c = "#7FA6DA"
    out, ls, hp = pants(c, 474, 5)
    out += waistband(darken(c, 0.05))
    for l in ls:
        xs = [p[0] for p in l]
        x0, x1 = min(xs), max(xs)
        out += path(f"M{x0} 464 L{x1} 464 L{x1 + 1} 478 L{x0 - 1} 478 Z", fill=lighten(c, 0.25),
                    stroke=darken(c, 0.28), sw=2)
    return out + circle(200, 344, 3, "#D4A017")


def floral_midi():
    "A-line midi skirt with flowers"
    c = "#9AD3C3"
    pts = skirt_pts(640, 98, curve=10)
    out = piece(smooth(pts, tension=0.7), c)
    out += dots(pts, 30, 5, "#FFFFFF", shape=lambda x, y: flower(x, y, 6, "#FFFFFF", "#FFD54F"))
    return out + waistband(darken(c, 0.12))


def flower(x, y, r, petal, centre):
    out = ""
    for k in range(5):
        a = math.radians(k * 72 - 90)
        out += circle(x + r * 0.7 * math.cos(a), y + r * 0.7 * math.sin(a), r * 0.55, petal)
    return out + circle(x, y, r * 0.42, centre)


def scallop_skirt(hem_y, hem_hw, n=8, depth=7, y0=WAIST_Y - 4, ease=3.0):
    """A flared skirt whose hem is a row of n soft scallops."""
    top_hw = torso_hw(y0) + ease
    pts = [(CX + top_hw, y0), (CX - top_hw, y0)]
    pts.append((CX - hem_hw, hem_y - depth))
    for k in range(n):
        x0 = CX - hem_hw + k * 2 * hem_hw / n
        pts.append((x0 + hem_hw / n, hem_y + depth))
        pts.append((x0 + 2 * hem_hw / n, hem_y - depth * 0.2))
    return pts


def tutu():
    "layered tulle tutu"
    c = "#D7B8F0"
    out = ""
    for k, (hy, hw) in enumerate(((470, 110), (454, 96), (438, 80))):
        pts = scallop_skirt(hy, hw, n=7 + k, depth=6)
        out += piece(smooth(pts, tension=0.6), lighten(c, k * 0.2))
    out += waistband("#B48AD8")
    return out + dots(scallop_skirt(438, 80), 14, 1.8, "#FFFFFF")


def tartan_mini():
    "red tartan mini skirt"
    c = "#C9313F"
    pts = skirt_pts(456, 70)
    out = piece(smooth(pts, tension=0.7), c)
    from char_geom import vstripes
    out += hstripes(pts, 22, 6, "#2D2A4A", opacity=0.6) + vstripes(pts, 22, 6, "#2D2A4A", opacity=0.6)
    out += hstripes(pts, 22, 1.5, "#FFD54F", opacity=0.9)
    return out + waistband("#2D2A4A")


def culottes():
    "mustard culottes"
    c = "#E8B84A"
    out, ls, hp = pants(c, 640, 6, 26)
    out += waistband(darken(c, 0.1), h=14)
    return out + line([(178, 470), (174, 630)], darken(c, 0.2), 2) + line([(222, 470), (226, 630)], darken(c, 0.2), 2)


def cargo():
    "khaki cargo pants with pockets"
    c = "#9E9A6E"
    out, ls, hp = pants(c, 748, 6, 8)
    out += waistband(darken(c, 0.1))
    for x in (144, 226):
        out += path(f"M{x} 500 h30 v44 q0 4 -4 4 h-22 q-4 0 -4 -4 Z", fill=darken(c, 0.08), stroke=darken(c, 0.3),
                    sw=2)
        out += path(f"M{x} 500 h30 v10 h-30 Z", fill=darken(c, 0.15))
    return out + line([(176, 740), (176, 748)], darken(c, 0.3), 2)


def mermaid_maxi():
    "mermaid maxi skirt"
    c = "#7EC8EE"
    left = [(CX, WAIST_Y - 4), (CX - torso_hw(WAIST_Y) - 4, WAIST_Y - 4), (CX - 54, 404), (CX - 46, 520),
            (CX - 38, 640), (CX - 58, 720), (CX - 82, 770), (CX - 40, 778), (CX, 780)]
    pts = left + mirror_pts(left[1:-1])[::-1]
    out = piece(smooth(pts, tension=0.8), c)
    out += line([(180, 660), (172, 740)], darken(c, 0.2), 2) + line([(220, 660), (228, 740)], darken(c, 0.2), 2)
    out += line([(200, 650), (200, 776)], darken(c, 0.2), 2)
    return out + dots(pts, 22, 1.8, "#FFFFFF", opacity=0.9)


def flares():
    "light flared jeans"
    c = "#A7C4E8"
    out, ls, hp = pants(c, 772, 3.5, 28)
    out += waistband(darken(c, 0.05))
    return out + line([(176, 352), (186, 384)], "#FFFFFF", 2) + line([(224, 352), (214, 384)], "#FFFFFF", 2)


def white_shorts():
    "high-waisted white shorts with a belt"
    c = "#FFFFFF"
    out, ls, hp = pants(c, 466, 6, 10, outline="#C9C2CF", rise=10)
    out += waistband("#E8505B", y=WAIST_Y - 12, h=9)
    return out + path(f"M194 {WAIST_Y - 13} h12 v11 h-12 Z", fill="none", stroke="#FFD54F", sw=2.5)


def pleated_maxi():
    "long pleated maxi skirt"
    c = "#B7A3E0"
    pts = skirt_pts(770, 112, curve=8)
    out = piece(smooth(pts, tension=0.7), c)
    for k in range(-6, 7):
        out += line([(CX + k * 5.5, 356), (CX + k * 17.5, 774 + (6 - abs(k)) * 0.8)], darken(c, 0.15), 2)
    return out + waistband(darken(c, 0.15))


PANTS = [skinny_jeans, pleated_mini, wide_trousers, denim_shorts, floral_midi, tutu, tartan_mini, culottes, cargo,
         mermaid_maxi, flares, white_shorts, pleated_maxi,
         variant(skinny_jeans, "black skinny jeans", c="#3E3A48"),
         variant(pleated_mini, "pleated mini skirt in navy", c="#35508F")]


# --- tights and socks ---

def leg_cover(t0, extra=1.0, foot_extra=1.5):
    """One left leg from t0 down, with the foot: a single outline."""
    l = limb_outline(LEG, t0, 1.0, extra)
    n = len(l) // 2
    inner_down, outer_up = l[:n], l[n:]
    fp = foot_pts("L")
    foot = [(x + (-foot_extra if x < 178 else foot_extra), y + (foot_extra if y > 780 else 0)) for x, y in fp[1:-1]]
    return outer_up[::-1][:-1] + foot + inner_down[::-1][1:]


def both(pts):
    return [pts, mirror_pts(pts)[::-1]]


def hosiery(colour, t0=0.0, outline=None, extra=1.0, top_hips=False, opacity=None):
    ls = both(leg_cover(t0, extra))
    shapes = [smooth(p) for p in ls]
    if top_hips:
        shapes.append(smooth(hips(WAIST_Y + 2, 1.5, 454)))
    return piece(shapes, colour, outline), ls


def frill_socks():
    "white ankle socks with frills"
    out, ls = hosiery("#FFFFFF", t_of(714), "#CFC6D6")
    for x in (178, 222):
        for k in range(5):
            out += circle(x - 12 + k * 6, 716, 4, "#FFFFFF", "#E3B8CF", 1.5)
    return out


def black_tights():
    "opaque black tights"
    out, ls = hosiery("#3A3540", 0.0, "#221E27", top_hips=True)
    return out + line([(178, 470), (180, 580)], "#5A5462", 4, opacity=0.6) + \
        line([(222, 470), (220, 580)], "#5A5462", 4, opacity=0.6)


def striped_knee():
    "pink striped knee socks"
    c = "#FFFFFF"
    out, ls = hosiery(c, t_of(600), "#E59BB8")
    for p in ls:
        out += hstripes(p, 20, 9, "#F48FB1", y_from=600, y_to=736)
    return out


def fishnet():
    "fishnet tights"
    from char_geom import vstripes
    out = ""
    ls = both(leg_cover(0.0, 0.5))
    for p in ls:
        out += path(smooth(p), fill="#2A2530", opacity=0.08)
        out += hstripes(p, 11, 1.5, "#2A2530", y_from=424) + vstripes(p, 11, 1.5, "#2A2530")
    return out


def dot_tights():
    "navy tights with white dots"
    out, ls = hosiery("#2D3E7A", 0.0, "#1B2650", top_hips=True)
    for p in ls:
        out += dots(p, 16, 2.5, "#FFFFFF")
    return out


def thigh_highs():
    "lilac thigh-highs with bows"
    c = "#CDB4E8"
    out, ls = hosiery(c, t_of(500), darken(c, 0.3))
    for x in (172, 228):
        out += bow(x, 512, 10, "#7B1FA2")
    return out


def bow(x, y, s, colour):
    l = [(x, y), (x - s * 1.6, y - s), (x - s * 1.7, y + s * 0.9)]
    r = mirror_pts_about(l, x)
    return piece([smooth(l), smooth(r)], colour) + circle(x, y, s * 0.45, colour, darken(colour, 0.3), 1.5)


def mirror_pts_about(pts, cx):
    return [(2 * cx - x, y) for x, y in pts]


def crew_socks():
    "mint crew socks with a rib"
    c = "#9FE0D2"
    out, ls = hosiery(c, t_of(676), darken(c, 0.3))
    for x in (169, 175, 181, 187, 213, 219, 225, 231):
        out += line([(x + (1 if x < 200 else -1), 680), (x + (1 if x < 200 else -1), 698)], darken(c, 0.2), 2)
    return out


def argyle():
    "argyle knee-highs"
    c = "#F3E3C3"
    out, ls = hosiery(c, t_of(596), darken(c, 0.35))
    for p in ls:
        cx = sum(q[0] for q in p) / len(p)
        for k, y in enumerate((618, 648, 678)):
            col = "#C95C6E" if k % 2 == 0 else "#6FA287"
            out += path(f"M{cx:.1f} {y - 14} l9 14 l-9 14 l-9 -14 Z", fill=col)
    return out + line([(166, 606), (190, 606)], "#C95C6E", 3) + line([(210, 606), (234, 606)], "#C95C6E", 3)


def red_tights():
    "cherry red tights"
    out, ls = hosiery("#D3394C", 0.0, "#9E2434", top_hips=True)
    return out + line([(178, 470), (180, 580)], "#E8687A", 4, opacity=0.6) + \
        line([(222, 470), (220, 580)], "#E8687A", 4, opacity=0.6)


def leg_warmers():
    "chunky leg warmers"
    c = "#F7B3C8"
    out = ""
    for p in both(limb_outline(LEG, t_of(600), t_of(738), 7, 9)):
        out += piece(smooth(p), c)
        out += hstripes(p, 11, 3, darken(c, 0.15), opacity=0.8)
    return out


def heart_tights():
    "white tights with little hearts"
    out, ls = hosiery("#FFF7FA", 0.0, "#D8C2CE", top_hips=True)
    for p in ls:
        out += dots(p, 22, 4, "#F06292", shape=lambda x, y: heart(x, y, 4, "#F06292"))
    return out


def rainbow_over_knee():
    "rainbow striped over-the-knee socks"
    out, ls = hosiery("#FFFFFF", t_of(540), "#C9B8C8")
    cols = ["#EF5350", "#FFA726", "#FFEE58", "#66BB6A", "#42A5F5", "#AB47BC"]
    for p in ls:
        for k, col in enumerate(cols):
            out += hstripes(p, 72, 11, col, y_from=540 + k * 12, y_to=760)
    return out


def tube_socks():
    "sporty tube socks with two stripes"
    out, ls = hosiery("#FFFFFF", t_of(640), "#BFC8D6")
    for y in (652, 664):
        out += line([(161, y), (187, y)], "#4FC3F7", 5) + line([(213, y), (239, y)], "#4FC3F7", 5)
    return out


def lilac_tights():
    "soft lilac tights"
    out, ls = hosiery("#C9B3E6", 0.0, "#9C7FC4", top_hips=True)
    return out + line([(173, 470), (175, 580)], "#E3D6F4", 4, opacity=0.6) + \
        line([(227, 470), (225, 580)], "#E3D6F4", 4, opacity=0.6)


PANTS_DOWN = [frill_socks, black_tights, striped_knee, fishnet, dot_tights, thigh_highs, crew_socks, argyle,
              red_tights, leg_warmers, heart_tights, rainbow_over_knee, tube_socks, lilac_tights]


# --- shoes ---

def shoe_pts(extra=3.0, top=748, toe=0.0, vamp=0.0):
    """A shoe round the left foot from `top` down; `vamp` dips the top edge to show the instep."""
    fp = foot_pts("L")
    pts = []
    for x, y in fp:
        e = extra
        nx = -e if x < 178 else e
        ny = e if y > 780 else 0
        pts.append((x + nx, max(y, top) + ny + (toe if y > 790 else 0)))
    if vamp:
        xs = [p[0] for p in pts]
        cx = (min(xs) + max(xs)) / 2
        pts.append((cx + 9, top + vamp * 0.55))
        pts.append((cx, top + vamp))
        pts.append((cx - 9, top + vamp * 0.55))
    return pts


def pair(pts):
    return [pts, mirror_pts(pts)[::-1]]


def shoe(colour, extra=3.0, top=748, outline=None, vamp=0.0):
    ps = pair(shoe_pts(extra, top, vamp=vamp))
    return piece([smooth(p) for p in ps], colour, outline), ps


def sole(colour, y=796, h=6, extra=4.0):
    out = ""
    for sx in (1, -1):
        x0 = CX - sx * 38
        x1 = CX - sx * 8
        out += piece(smooth([(x0, y), (x1, y), (x1, y + h), (x0, y + h)], tension=0.3), colour)
    return out


def boot_shaft(t0, extra, colour, outline=None):
    ls = pair(limb_outline(LEG, t0, t_of(760), extra, extra, inner_end=min(extra, 3.0)))
    return [smooth(p) for p in ls], ls


def ballet_flats():
    "pink ballet flats"
    c = "#F7A1C0"
    out, ps = shoe(c, 3, 764, vamp=6)
    return out + bow_small(178, 772, "#C2185B") + bow_small(222, 772, "#C2185B")


def bow_small(x, y, colour):
    return circle(x - 4, y, 3.5, colour) + circle(x + 4, y, 3.5, colour) + circle(x, y, 2, darken(colour, 0.2))


def sneakers(c="#FFFFFF"):
    "white sneakers"
    ps = pair(shoe_pts(4, 742))
    out = piece([smooth(p) for p in ps], c, "#B9B3C6")
    out += sole("#E0DCEA", 790, 9)
    for x in (178, 222):
        for k in range(3):
            out += line([(x - 6, 756 + k * 8), (x + 6, 756 + k * 8)], "#F48FB1", 2.5)
    return out


def knee_boots():
    "black knee-high boots"
    c = "#2E2A33"
    shafts, ls = boot_shaft(t_of(594), 4, c)
    ps = pair(shoe_pts(4, 728))
    out = piece(shafts + [smooth(p) for p in ps], c, "#141217")
    return out + line([(170, 610), (174, 700)], "#4E4856", 4, opacity=0.7) + \
        line([(230, 610), (226, 700)], "#4E4856", 4, opacity=0.7)


def red_pumps():
    "red pumps"
    c = "#D32F3F"
    out, ps = shoe(c, 3, 758, vamp=9)
    return out + line([(169, 786), (181, 794)], lighten(c, 0.4), 3, opacity=0.7) + \
        line([(231, 786), (219, 794)], lighten(c, 0.4), 3, opacity=0.7)


def ankle_boots():
    "brown ankle boots"
    c = "#8D5A3B"
    shafts, ls = boot_shaft(t_of(706), 5, c)
    ps = pair(shoe_pts(4, 728))
    out = piece(shafts + [smooth(p) for p in ps], c)
    return out + sole("#5D3A25", 794, 7) + line([(170, 712), (196, 712)], lighten(c, 0.3), 2)


def sandals():
    "gold strappy sandals"
    c = "#E7B94A"
    out = ""
    for sx in (1, -1):
        def X(x):
            return x if sx == 1 else 2 * CX - x
        out += piece([smooth([(X(164), 796), (X(192), 796), (X(192), 802), (X(164), 802)], tension=0.2)], c)
        out += line([(X(169), 744), (X(187), 744)], c, 4) + line([(X(167), 770), (X(189), 782)], c, 4)
        out += line([(X(167), 786), (X(190), 786)], c, 4)
    return out


def mary_janes():
    "shiny black Mary Janes"
    c = "#26222B"
    out, ps = shoe(c, 3, 772)
    out += line([(167, 774), (189, 774)], c, 4) + line([(211, 774), (233, 774)], c, 4)
    return out + circle(180, 786, 3, "#FFFFFF", opacity=0.7) + circle(220, 786, 3, "#FFFFFF", opacity=0.7)


def rain_boots():
    "yellow rain boots"
    c = "#FFCA28"
    shafts, ls = boot_shaft(t_of(650), 8, c)
    ps = pair(shoe_pts(5, 728))
    out = piece(shafts + [smooth(p) for p in ps], c)
    return out + sole("#8D6E63", 794, 8) + line([(166, 660), (196, 660)], lighten(c, 0.5), 4) + \
        line([(204, 660), (234, 660)], lighten(c, 0.5), 4)


def platforms():
    "lilac platform sneakers"
    c = "#CE93D8"
    ps = pair(shoe_pts(4, 736, 2))
    out = piece([smooth(p) for p in ps], c)
    out += sole("#FFFFFF", 786, 14)
    return out + star(178, 762, 7, "#FFFFFF") + star(222, 762, 7, "#FFFFFF")


def cowboy():
    "tan cowboy boots"
    c = "#C8915A"
    shafts, ls = boot_shaft(t_of(630), 7, c)
    ps = pair(shoe_pts(4, 728))
    out = piece(shafts + [smooth(p) for p in ps], c)
    for x in (178, 222):
        out += path(f"M{x - 8} 660 q8 14 16 0 M{x - 6} 690 q6 10 12 0", stroke=darken(c, 0.35), sw=2)
    return out + sole("#6D4C41", 794, 7)


def glitter_heels():
    "silver glitter heels"
    c = "#B9C6E6"
    out, ps = shoe(c, 3, 756, vamp=9)
    for p in ps:
        out += dots(p, 6, 1.3, "#FFFFFF", margin=2)
    return out


def loafers():
    "burgundy loafers"
    c = "#8E2F45"
    out, ps = shoe(c, 4, 754, vamp=4)
    for x in (178, 222):
        out += path(f"M{x - 9} 770 h18", stroke=darken(c, 0.35), sw=3) + circle(x, 770, 3, "#FFD54F")
    return out


def bunny_slippers():
    "fluffy bunny slippers"
    c = "#FFFFFF"
    out = ""
    for x in (178, 222):
        out += piece([smooth([(x - 7, 760), (x - 10, 730), (x - 5, 728), (x - 2, 758)]),
                      smooth([(x + 7, 760), (x + 10, 730), (x + 5, 728), (x + 2, 758)])], c, "#E0C8D8")
    o2, ps = shoe(c, 7, 752, "#E0C8D8")
    out += o2
    for x in (178, 222):
        out += circle(x - 5, 772, 2.2, "#4A2C40") + circle(x + 5, 772, 2.2, "#4A2C40") + circle(x, 780, 2.5, "#F48FB1")
    return out


SHOES = [ballet_flats, sneakers, knee_boots, red_pumps, ankle_boots, sandals, mary_janes, rain_boots, platforms,
         cowboy, glitter_heels, loafers, bunny_slippers,
         variant(sneakers, "pink sneakers", c="#F8BBD0")]
