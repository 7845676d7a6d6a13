"""Neck rings (ringNeckMC), things held in the right hand (handRightAccMC) and belts and chains (donwAccMC).

Necklaces hang from the base of the neck; held things hang from or rise out of the right hand (the viewer's
left); belts sit on the waist line and are cut wider than any shirt there.
"""

import math

from char_geom import (CX, HAND_R, WAIST_Y, circle, darken, ellipse, heart, hstripes, line, mirror_pts, path, piece,
                       poly, smooth, star)


def chain_pts(drop, top_hw=15, y0=200, n=12):
    """A necklace from one side of the neck base round to the other, spreading over the collarbones and
    `drop` units deep at the front; n + 1 points spaced along it."""
    from char_geom import sample
    spread = top_hw + 0.42 * min(drop, 56.0)
    ctrl = [(CX - top_hw, y0), (CX - spread, y0 + 0.55 * drop), (CX, y0 + drop), (CX + spread, y0 + 0.55 * drop),
            (CX + top_hw, y0)]
    dense = sample(ctrl, closed=False, per=20) + [ctrl[-1]]
    lengths = [0.0]
    for (x0, y0_), (x1, y1) in zip(dense, dense[1:]):
        lengths.append(lengths[-1] + math.hypot(x1 - x0, y1 - y0_))
    out = []
    j = 0
    for k in range(n + 1):
        target = lengths[-1] * k / n
        while j < len(lengths) - 2 and lengths[j + 1] < target:
            j += 1
        out.append(dense[j])
    return out


def beads(pts, r, colours, stroke=None):
    out = ""
    for k, (x, y) in enumerate(pts):
        c = colours[k % len(colours)]
        out += circle(x, y, r, c, stroke or darken(c, 0.25), 1.2)
    return out


def n_pearls():
    "pearl strand"
    return beads(chain_pts(34, n=16), 4.5, ["#FFFDF7"], "#CFC3AE")


def n_heart():
    "gold chain with a heart"
    pts = chain_pts(48)
    return line(pts, "#E0B43A", 2) + heart(200, 258, 11, "#EC407A") + circle(196, 255, 2, "#FFFFFF")


def n_choker():
    "black velvet choker with a charm"
    return (path("M186 186 Q200 192 214 186 L214 194 Q200 200 186 194 Z", fill="#2A2530", stroke="#141217", sw=2) +
            line([(200, 196), (200, 204)], "#C9A227", 1.5) + star(200, 210, 6, "#FFD54F", "#F9A825"))


def n_long_beads():
    "long colourful beads"
    return beads(chain_pts(120, n=26), 4.5, ["#F48FB1", "#FFD54F", "#80CBC4", "#CE93D8", "#81D4FA"])


def n_star():
    "star pendant"
    return line(chain_pts(62), "#C0C8D8", 2) + star(200, 270, 12, "#FFE082", "#F9A825")


def n_bib():
    "jewelled bib necklace"
    out = line(chain_pts(22), "#C9A227", 3)
    for k, (x, y) in enumerate(chain_pts(34, n=8)[1:-1]):
        out += path(poly([(x, y - 3), (x + 5, y + 4), (x, y + 12), (x - 5, y + 4)]), fill=["#4FC3F7", "#F06292"][k % 2],
                    stroke="#C9A227", sw=1.5)
    return out + circle(200, 246, 6, "#AB47BC", "#C9A227", 2)


def n_layered():
    "layered gold chains"
    return (line(chain_pts(24), "#E0B43A", 1.6) + line(chain_pts(44), "#E0B43A", 1.6) +
            line(chain_pts(70), "#E0B43A", 1.6) + circle(200, 274, 3.5, "#E0B43A"))


def n_ribbon():
    "ribbon choker with a bow"
    out = path("M186 186 Q200 192 214 186 L214 192 Q200 198 186 192 Z", fill="#F48FB1", stroke="#C2185B", sw=1.5)
    l = [(200, 194), (188, 186), (186, 202)]
    r = mirror_pts(l)
    return out + piece([smooth(l), smooth(r)], "#F48FB1") + circle(200, 194, 3, "#C2185B")


def n_locket():
    "silver locket"
    return line(chain_pts(56), "#B0BEC5", 1.8) + ellipse(200, 266, 9, 11, "#CFD8DC", "#78909C", 2) + \
        circle(200, 266, 3, "#F48FB1")


def n_crystal():
    "crystal drop"
    return line(chain_pts(40), "#B0BEC5", 1.5) + path(poly([(200, 242), (208, 254), (200, 272), (192, 254)]),
                                                        fill="#B3E5FC", stroke="#4FC3F7", sw=1.5)


def n_shells():
    "shell necklace"
    out = line(chain_pts(36), "#8D6E63", 1.5)
    for x, y in chain_pts(36, n=8)[2:-2]:
        out += path(smooth([(x - 5, y), (x, y - 4), (x + 5, y), (x, y + 7)]), fill="#FFE0D6", stroke="#E8A08A", sw=1.2)
    return out


def n_scarf():
    "knitted scarf"
    c = "#E57373"
    ring = [(172, 190), (200, 200), (228, 190), (236, 206), (200, 222), (164, 206)]
    tail = [(214, 208), (228, 210), (232, 300), (212, 302)]
    out = piece([smooth(tail, tension=0.4), smooth(ring)], c)
    out += hstripes(tail, 18, 6, "#FFFFFF", opacity=0.9)
    for x in range(214, 232, 4):
        out += line([(x, 302), (x, 314)], c, 2)
    return out


def n_lei():
    "flower lei"
    out = ""
    cols = ["#F06292", "#FFF176", "#FFFFFF", "#FFB74D", "#BA68C8"]
    for k, (x, y) in enumerate(chain_pts(70, top_hw=22, n=14)):
        out += flower(x, y, 9, cols[k % len(cols)], "#FFD54F")
    return out


def flower(x, y, r, petal, centre):
    out = ""
    for k in range(5):
        a = math.radians(k * 72 - 90)
        out += circle(x + r * 0.7 * math.cos(a), y + r * 0.7 * math.sin(a), r * 0.55, petal, darken(petal, 0.2), 1)
    return out + circle(x, y, r * 0.4, centre)


def n_heart_silver():
    "silver chain with a sky heart"
    return line(chain_pts(48), "#B0BEC5", 2) + heart(200, 258, 11, "#4FC3F7") + circle(196, 255, 2, "#FFFFFF")


RING_NECK = [n_pearls, n_heart, n_choker, n_long_beads, n_star, n_bib, n_layered, n_ribbon, n_locket, n_crystal,
             n_shells, n_scarf, n_lei, n_heart_silver]


# --- held in the right hand (viewer's left), hand centre HAND_R ---

HX, HY = HAND_R


def fingers(colour="#FAD7C0"):
    """The front of the fingers, drawn over a handle so the hand reads as holding it."""
    return path(smooth([(HX - 10, HY - 8), (HX + 8, HY - 10), (HX + 11, HY + 4), (HX - 9, HY + 6)]), fill=colour,
                stroke="#D9987A", sw=2)


def bag(colour, x0, y0, w, h, handle_h, r=10, outline=None):
    out = path(f"M{HX - 12} {y0} Q{HX} {HY - handle_h} {HX + 12} {y0}", stroke=darken(colour, 0.3), sw=5)
    body = [(x0 + r, y0), (x0 + w - r, y0), (x0 + w, y0 + r), (x0 + w, y0 + h - r), (x0 + w - r, y0 + h),
            (x0 + r, y0 + h), (x0, y0 + h - r), (x0, y0 + r)]
    return out + piece(smooth(body, tension=0.5), colour, outline), body


def a_handbag():
    "pink handbag"
    c = "#F06292"
    out, body = bag(c, 62, 500, 76, 58, 34)
    return out + fingers() + path("M92 520 h16 v10 h-16 Z", fill="#FFD54F", stroke="#C9A227", sw=1.5)


def a_tote():
    "canvas tote with stripes"
    c = "#F3E9D2"
    out, body = bag(c, 58, 520, 84, 86, 60, r=4)
    out += hstripes(body, 24, 8, "#80CBC4", y_from=530)
    return out + fingers()


def a_clutch():
    "gold clutch"
    c = "#E7C25B"
    body = [(70, 470), (134, 470), (134, 500), (70, 500)]
    out = piece(smooth(body, tension=0.3), c) + path("M70 470 L102 488 L134 470", stroke=darken(c, 0.3), sw=2)
    return out + circle(102, 488, 3.5, "#FFFFFF") + fingers()


def a_balloon():
    "heart balloon"
    out = line([(HX + 2, HY), (80, 400), (70, 300)], "#9E9E9E", 1.5)
    out += heart(68, 276, 28, "#EF5350") + line([(54, 262), (62, 256)], "#FFFFFF", 4, opacity=0.7)
    return out + fingers()


def a_ice_cream():
    "strawberry ice cream"
    cone = [(HX - 12, HY - 8), (HX + 12, HY - 8), (HX, HY + 30)]
    out = piece(poly(cone), "#E6B36B")
    out += circle(HX, HY - 18, 14, "#F8BBD0", "#EC8FB0", 2) + circle(HX - 4, HY - 26, 4, "#FFFFFF", opacity=0.6)
    out += circle(HX, HY - 34, 5, "#E53935")
    return out + fingers()


def a_bouquet():
    "flower bouquet"
    out = ""
    for k in range(5):
        out += line([(HX, HY + 8), (HX - 30 + k * 15, HY - 40)], "#7CB342", 3)
    for k, c in enumerate(["#F48FB1", "#FFF176", "#CE93D8", "#FFFFFF", "#FF8A65"]):
        out += flower(HX - 30 + k * 15, HY - 44 - (k % 2) * 10, 10, c, "#FFB74D")
    out += piece(poly([(HX - 16, HY - 16), (HX + 16, HY - 16), (HX + 6, HY + 14), (HX - 6, HY + 14)]), "#81D4FA")
    return out + fingers()


def a_umbrella():
    "closed parasol"
    c = "#CE93D8"
    out = line([(HX, HY - 20), (HX, HY - 200)], "#8D6E63", 3)
    canopy = [(HX, HY - 230), (HX + 12, HY - 120), (HX + 4, HY - 40), (HX - 4, HY - 40), (HX - 12, HY - 120)]
    out += piece(smooth(canopy, tension=0.6), c)
    out += path(f"M{HX} {HY} q0 16 12 16 q8 0 8 -8", stroke="#8D6E63", sw=4)
    return out + fingers()


def a_teddy():
    "teddy bear"
    c = "#C8915A"
    x, y = HX - 4, HY + 44
    out = piece([smooth([(x - 20, y - 6), (x + 20, y - 6), (x + 22, y + 30), (x - 22, y + 30)]),
                 smooth([(x - 17, y - 30), (x, y - 42), (x + 17, y - 30), (x, y - 12)])], c)
    out += circle(x - 14, y - 42, 7, c, darken(c, 0.28), 2) + circle(x + 14, y - 42, 7, c, darken(c, 0.28), 2)
    out += circle(x - 6, y - 30, 2.2, "#3E2723") + circle(x + 6, y - 30, 2.2, "#3E2723")
    out += ellipse(x, y - 22, 6, 4, "#F3D7B5") + circle(x, y - 23, 1.8, "#3E2723")
    return out + path(f"M{x - 8} {y - 10} L{x + 8} {y - 10}", stroke="#F06292", sw=4) + fingers()


def a_phone():
    "pastel phone"
    out = piece(smooth([(88, 446), (114, 446), (114, 494), (88, 494)], tension=0.3), "#B39DDB")
    out += path("M92 452 h18 v34 h-18 Z", fill="#E1F5FE")
    return out + fingers()


def a_shopping():
    "shopping bags"
    out, b1 = bag("#80CBC4", 48, 512, 62, 74, 44, r=3)
    o2, b2 = bag("#F48FB1", 88, 520, 56, 62, 50, r=3)
    return out + o2 + heart(116, 552, 8, "#FFFFFF") + fingers()


def a_fan():
    "folding fan"
    out = ""
    cols = ["#F48FB1", "#FFFFFF"]
    for k in range(8):
        a0 = math.radians(-160 + k * 17.5)
        a1 = math.radians(-160 + (k + 1) * 17.5)
        out += path(poly([(HX, HY), (HX + 60 * math.cos(a0), HY + 60 * math.sin(a0)),
                          (HX + 60 * math.cos(a1), HY + 60 * math.sin(a1))]), fill=cols[k % 2], stroke="#C2185B",
                    sw=1.2)
    return out + fingers()


def a_wand():
    "star wand"
    out = line([(HX, HY + 20), (HX - 10, HY - 80)], "#CE93D8", 4)
    out += star(HX - 12, HY - 96, 20, "#FFD54F", "#F9A825")
    for dx, dy in ((-36, -110), (12, -120), (-30, -70)):
        out += star(HX + dx, HY + dy, 5, "#FFFFFF", "#F9A825")
    return out + fingers()


def a_bubble_tea():
    "bubble tea"
    cup = [(HX - 14, HY - 36), (HX + 14, HY - 36), (HX + 10, HY + 10), (HX - 10, HY + 10)]
    out = line([(HX + 4, HY - 36), (HX + 10, HY - 62)], "#F06292", 4)
    out += piece(poly(cup), "#F3D9C4", "#C9A68D")
    for x, y in ((HX - 5, HY + 2), (HX + 3, HY + 4), (HX - 1, HY - 4), (HX + 6, HY - 3)):
        out += circle(x, y, 3, "#4A2C40")
    return out + path(f"M{HX - 15} {HY - 38} h30", stroke="#FFFFFF", sw=4) + fingers()


def a_handbag_lilac():
    "lilac handbag"
    c = "#CE93D8"
    out, body = bag(c, 62, 500, 76, 58, 34)
    return out + fingers() + path("M92 520 h16 v10 h-16 Z", fill="#FFFFFF", stroke="#B0BEC5", sw=1.5)


HAND_ACC = [a_handbag, a_tote, a_clutch, a_balloon, a_ice_cream, a_bouquet, a_umbrella, a_teddy, a_phone,
            a_shopping, a_fan, a_wand, a_bubble_tea, a_handbag_lilac]


# --- belts and chains (waist) ---

BELT_HW = 46.0


def belt_band(y, h, colour, hw=BELT_HW, sag=4.0, outline=None):
    pts = [(CX - hw, y), (CX, y + sag), (CX + hw, y), (CX + hw, y + h), (CX, y + h + sag), (CX - hw, y + h)]
    return piece(smooth(pts, tension=0.5), colour, outline), pts


def b_leather():
    "brown leather belt with a gold buckle"
    out, _ = belt_band(WAIST_Y - 8, 14, "#8D5A3B")
    return out + path(f"M190 {WAIST_Y - 8} h20 v18 h-20 Z", fill="none", stroke="#FFD54F", sw=3.5)


def b_chain():
    "gold chain belt on the hips"
    out = ""
    for k in range(17):
        t = k / 16
        x = CX - 50 + 100 * t
        y = 372 + 10 * math.sin(math.pi * t)
        out += ellipse(x, y, 4.5, 3, "none", "#E0B43A", 2)
    return out + line([(CX + 2, 382), (CX + 4, 404)], "#E0B43A", 2) + circle(CX + 4, 408, 4, "#E0B43A")


def b_obi():
    "wide pink sash with a bow"
    out, _ = belt_band(WAIST_Y - 18, 30, "#F48FB1")
    return out + bow(CX + 30, WAIST_Y - 2, 12, "#C2185B")


def bow(x, y, s, colour):
    l = [(x, y), (x - s * 1.6, y - s), (x - s * 1.6, y + s)]
    r = [(2 * x - px, py) for px, py in l]
    t = [(x - 2, y), (x - s * 0.8, y + s * 2), (x + 2, y + s * 1.8)]
    return piece([smooth(t), smooth(l), smooth(r)], colour) + circle(x, y, s * 0.45, colour, darken(colour, 0.3), 1.5)


def b_studded():
    "black studded belt"
    out, _ = belt_band(WAIST_Y - 6, 12, "#2A2530")
    for k in range(9):
        x = CX - 40 + k * 10
        out += circle(x, WAIST_Y + 1 + 4 * math.sin(math.pi * (k / 8)), 2.4, "#D0D4DC")
    return out


def b_ribbon():
    "thin ribbon belt with a big bow"
    out, _ = belt_band(WAIST_Y - 4, 7, "#E53950")
    return out + bow(CX - 28, WAIST_Y - 1, 14, "#E53950")


def b_pearls():
    "pearl hip chain"
    out = ""
    for k in range(15):
        t = k / 14
        out += circle(CX - 48 + 96 * t, 376 + 14 * math.sin(math.pi * t), 3.5, "#FFFDF7", "#CFC3AE", 1.2)
    for k in range(8):
        t = k / 7
        out += circle(CX - 30 + 60 * t, 392 + 16 * math.sin(math.pi * t), 3, "#FFFDF7", "#CFC3AE", 1.2)
    return out


def b_belt_bag():
    "lilac belt bag"
    out, _ = belt_band(WAIST_Y - 4, 8, "#7B1FA2")
    bagp = [(176, WAIST_Y - 10), (224, WAIST_Y - 10), (230, WAIST_Y + 20), (170, WAIST_Y + 20)]
    out += piece(smooth(bagp, tension=0.5), "#CE93D8")
    return out + line([(178, WAIST_Y + 2), (222, WAIST_Y + 2)], "#7B1FA2", 2) + circle(222, WAIST_Y + 2, 2.5,
                                                                                      "#FFD54F")


def b_rope():
    "woven rope belt with tassels"
    out = ""
    for k in range(12):
        x = CX - 46 + k * 8.4
        y = WAIST_Y - 2 + 3 * math.sin(math.pi * k / 11)
        out += ellipse(x, y, 5, 4, "#E6CFA0", "#B8996A", 1.5, rot=30)
    for dx in (-4, 4):
        out += line([(CX + 30 + dx, WAIST_Y + 2), (CX + 32 + dx, WAIST_Y + 40)], "#B8996A", 3)
    return out + circle(CX + 31, WAIST_Y + 2, 5, "#E6CFA0", "#B8996A", 1.5)


def b_heart_buckle():
    "skinny red belt with a heart buckle"
    out, _ = belt_band(WAIST_Y - 4, 8, "#D32F3F")
    return out + heart(CX, WAIST_Y + 1, 10, "#FFD54F") + heart(CX, WAIST_Y + 1, 5, "#D32F3F")


def b_corset():
    "lace-up corset belt"
    c = "#2A2530"
    out, _ = belt_band(WAIST_Y - 26, 46, c, hw=BELT_HW - 2, sag=2)
    for k in range(4):
        y = WAIST_Y - 18 + k * 10
        out += line([(194, y), (206, y + 8)], "#F48FB1", 2) + line([(206, y), (194, y + 8)], "#F48FB1", 2)
    return out


def b_tied_sweater():
    "sweater tied round the waist"
    c = "#90CAF9"
    band_o, _ = belt_band(WAIST_Y + 6, 18, c, hw=BELT_HW + 2)
    sleeve_l = [(186, WAIST_Y + 14), (170, WAIST_Y + 60), (178, WAIST_Y + 92), (192, WAIST_Y + 90), (200, WAIST_Y + 20)]
    sleeve_r = [(214, WAIST_Y + 14), (230, WAIST_Y + 60), (222, WAIST_Y + 92), (208, WAIST_Y + 90), (200, WAIST_Y + 20)]
    back = [(CX - BELT_HW - 4, WAIST_Y + 14), (CX - 62, 440), (CX - 40, 450), (CX - 30, 420)]
    out = piece([smooth(back), smooth(mirror_pts(back))], darken(c, 0.1)) + band_o
    out += piece([smooth(sleeve_l), smooth(sleeve_r)], c)
    return out + circle(200, WAIST_Y + 18, 9, c, darken(c, 0.28), 2)


def b_charms():
    "key chain with charms on the hip"
    out, _ = belt_band(WAIST_Y - 4, 8, "#6D4C41")
    x0, y0 = CX + 34, WAIST_Y + 6
    out += circle(x0, y0, 5, "none", "#C0C8D8", 2)
    out += line([(x0, y0 + 5), (x0 - 6, y0 + 40)], "#C0C8D8", 1.5) + line([(x0, y0 + 5), (x0 + 6, y0 + 30)], "#C0C8D8", 1.5)
    return out + star(x0 - 6, y0 + 46, 8, "#FFD54F", "#F9A825") + heart(x0 + 6, y0 + 36, 7, "#F06292")


def b_double():
    "two thin belts"
    o1, _ = belt_band(WAIST_Y - 10, 6, "#5D4037")
    o2, _ = belt_band(WAIST_Y + 2, 6, "#A1887F")
    return o1 + o2 + path(f"M194 {WAIST_Y - 11} h10 v9 h-10 Z", fill="none", stroke="#CFD8DC", sw=2) + \
        path(f"M190 {WAIST_Y + 1} h10 v9 h-10 Z", fill="none", stroke="#CFD8DC", sw=2)


def b_black_belt():
    "black belt with a silver buckle"
    out, _ = belt_band(WAIST_Y - 8, 14, "#2A2530")
    return out + path(f"M190 {WAIST_Y - 8} h20 v18 h-20 Z", fill="none", stroke="#CFD8DC", sw=3.5)


PANTS_ACC = [b_leather, b_chain, b_obi, b_studded, b_ribbon, b_pearls, b_belt_bag, b_rope, b_heart_buckle, b_corset,
             b_tied_sweater, b_charms, b_double, b_black_belt]

