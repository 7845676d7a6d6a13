"""The character's body: skin, face, a close-cropped natural hair cap and simple underwear."""

from char_geom import (ARM, CX, EAR_L, EAR_R, EYE_DX, EYE_Y, BROW_Y, LEG, MOUTH_Y, circle, darken, ellipse,
                       lighten, limb_outline, line, mirror_pts, palette, path, piece, shade, smooth, torso_hw)

SKIN = palette.SKIN
SKIN_SHADE = palette.SKIN_SHADE
SKIN_LINE = "#D9987A"
BASE_HAIR = "#6B4A3A"
UNDERWEAR = "#F3D7EE"
IRIS = "#7A4E9E"


def torso_pts():
    left = [(187, 166), (186, 200), (166, 208), (147, 215), (137, 230), (141, 250), (156, 262), (157, 282),
            (164, 310), (168, 342), (160, 372), (150, 404), (149, 428), (176, 446), (200, 452)]
    right = mirror_pts(left[:-1])[::-1]
    return left + right


def arm_pts(side="L"):
    pts = limb_outline(ARM, 0.0, 1.0, 0.0)
    return pts if side == "L" else mirror_pts(pts)[::-1]


def hand_pts(side="L"):
    pts = [(100, 446), (93, 458), (90, 476), (93, 493), (101, 501), (109, 497), (113, 484), (119, 470),
           (117, 461), (113, 456), (114, 446)]
    return pts if side == "L" else mirror_pts(pts)[::-1]


def leg_pts(side="L"):
    pts = limb_outline(LEG, 0.0, 1.0, 0.0)
    return pts if side == "L" else mirror_pts(pts)[::-1]


def foot_pts(side="L"):
    pts = [(x - 5, y) for x, y in ((174, 736), (173, 760), (170, 780), (171, 795), (179, 801), (189, 800),
                                   (195, 792), (194, 770), (192, 736))]
    return pts if side == "L" else mirror_pts(pts)[::-1]


def face_pts():
    left = [(200, 41), (170, 46), (151, 64), (144, 92), (145, 124), (151, 150), (166, 172), (184, 183), (200, 186)]
    return left + mirror_pts(left[:-1])[::-1][:-1]


def ear(cx, cy, flip=False):
    d = ellipse(cx, cy, 9, 14, SKIN, SKIN_LINE, 2)
    inner_x = cx + (2 if not flip else -2)
    return d + path(smooth([(inner_x, cy - 6), (inner_x - (3 if not flip else -3), cy), (inner_x, cy + 6)],
                           closed=False), stroke=SKIN_SHADE, sw=2)


def eye(cx, flip=False):
    s = 1 if flip else -1  # the outer corner's side
    out = ellipse(cx, EYE_Y + 1, 13, 15, palette.WHITE)
    out += ellipse(cx + s * 1, EYE_Y + 2, 10, 12.5, IRIS, darken(IRIS, 0.35), 1.5)
    out += ellipse(cx + s * 1, EYE_Y + 7, 7, 5, "#B58AD6", opacity=0.6)
    out += ellipse(cx + s * 1, EYE_Y + 2, 5, 6.5, "#2E1A3A")
    out += circle(cx + s * 1 - 4, EYE_Y - 3, 3.6, palette.WHITE)
    out += circle(cx + s * 1 + 4, EYE_Y + 6, 1.7, palette.WHITE)
    # upper lash line with a small flick at the outer corner
    lash = [(cx - s * 14, EYE_Y - 2), (cx - s * 6, EYE_Y - 13), (cx + s * 6, EYE_Y - 13), (cx + s * 15, EYE_Y - 5),
            (cx + s * 19, EYE_Y - 9)]
    out += line(lash, palette.INK, 4)
    out += line([(cx - s * 9, EYE_Y + 15), (cx, EYE_Y + 17), (cx + s * 9, EYE_Y + 15)], SKIN_LINE, 1.6)
    return out


def face():
    out = ""
    for cx, flip in ((CX - EYE_DX, False), (CX + EYE_DX, True)):
        out += eye(cx, flip)
        s = 1 if flip else -1
        out += line([(cx - s * 11, BROW_Y), (cx + s * 3, BROW_Y - 4), (cx + s * 14, BROW_Y + 1)], "#8A5A48", 3.4)
        out += ellipse(cx + s * 8, 152, 12, 6.5, palette.ROSE, opacity=0.38)
    out += path(smooth([(197, 145), (201, 148), (204, 146)], closed=False), stroke=SKIN_LINE, sw=2)
    mouth = smooth([(189, MOUTH_Y), (200, MOUTH_Y + 4), (211, MOUTH_Y), (200, MOUTH_Y + 10)], closed=True)
    out += path(mouth, fill="#E57C9A")
    out += line([(188, MOUTH_Y - 1), (200, MOUTH_Y + 3), (212, MOUTH_Y - 1)], palette.ROSE_DARK, 2.4)
    return out


def base_hair():
    """Close-cropped natural hair, so the undressed character is not bald; every hair item covers it."""
    pts = [(147, 104), (145, 80), (156, 57), (176, 43), (200, 39), (224, 43), (244, 57), (255, 80), (253, 104),
           (248, 86), (236, 70), (218, 62), (200, 64), (182, 62), (164, 70), (152, 86)]
    return piece(smooth(pts), BASE_HAIR) + path(
        smooth([(170, 52), (190, 44), (212, 45)], closed=False), stroke="#8C6A57", sw=4, opacity=0.6)


def underwear():
    top = [(157, 252), (168, 246), (186, 252), (200, 262), (214, 252), (232, 246), (243, 252), (244, 292),
           (200, 296), (156, 292)]
    bra = piece(smooth(top), UNDERWEAR)
    y0 = 392
    hw = torso_hw(y0) + 1
    briefs = [(CX - hw, y0), (CX + hw, y0), (CX + hw + 1, 418), (216, 448), (200, 454), (184, 448), (CX - hw - 1, 418)]
    out = bra + piece(smooth(briefs), UNDERWEAR)
    out += ellipse(200, 400, 5, 3, palette.ROSE)
    return out


def body():
    # a soft shadow on the floor under the feet, inside the box
    floor = ellipse(CX, 794, 52, 6, palette.LILAC_DARK, opacity=0.16)
    parts = []
    parts += [smooth(leg_pts("L")), smooth(leg_pts("R")), smooth(foot_pts("L")), smooth(foot_pts("R"))]
    parts += [smooth(arm_pts("L")), smooth(arm_pts("R")), smooth(hand_pts("L")), smooth(hand_pts("R"))]
    parts += [smooth(torso_pts())]
    out = floor + piece(parts, SKIN, SKIN_LINE)
    # soft shadows: under the chin, inner thighs, along the arms
    out += shade(smooth([(187, 176), (200, 192), (213, 176), (213, 196), (200, 206), (187, 196)]), SKIN_SHADE, 0.8)
    out += line([(200, 452), (200, 500), (199, 530)], SKIN_LINE, 2)
    out += line([(168, 588), (176, 594), (184, 588)], SKIN_SHADE, 2)
    out += line([(216, 588), (224, 594), (232, 588)], SKIN_SHADE, 2)
    out += line([(180, 224), (192, 230)], SKIN_SHADE, 2)
    out += line([(220, 224), (208, 230)], SKIN_SHADE, 2)
    out += line([(196, 320), (200, 326), (204, 320)], SKIN_SHADE, 1.8)
    out += underwear()
    out += ear(*EAR_L) + ear(*EAR_R, flip=True)
    out += piece(smooth(face_pts()), SKIN, SKIN_LINE)
    out += face()
    out += base_hair()
    return out


def head_ghost():
    """A pale head and shoulders, the backdrop of head-worn items in their thumbnails."""
    pale, pale_line = lighten(SKIN, 0.5), lighten(SKIN_LINE, 0.5)
    out = piece([smooth(torso_pts())], pale, pale_line)
    out += ellipse(*EAR_L, 9, 14, pale, pale_line) + ellipse(*EAR_R, 9, 14, pale, pale_line)
    return out + piece([smooth(face_pts())], pale, pale_line)


def feet_ghost():
    """Pale lower legs and feet, the backdrop of shoes in their thumbnails."""
    pale, pale_line = lighten(SKIN, 0.5), lighten(SKIN_LINE, 0.5)
    parts = [smooth(leg_pts("L")), smooth(leg_pts("R")), smooth(foot_pts("L")), smooth(foot_pts("R"))]
    return piece(parts, pale, pale_line)
