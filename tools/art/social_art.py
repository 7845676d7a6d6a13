#!/usr/bin/env python3
"""Draws the popups of scores and friends: the vote popup with its five stars, the friend list
with its rows and page controls, and the friend request question.

Output: assets/art/svg/social/*.svg and assets/art/symbols/social.json. Run it from anywhere:
    python3 tools/art/social_art.py

Like the other popup contents these are shown at their design size on every screen (the host
scales none of them), so they are drawn to fit the frame of a 480 x 800 phone: BOX_W wide and
well under 600 tall. The code scales the send and cancel buttons of the vote popup and the page
buttons of the friend list with the app; the rows keep the list's numbers: 42 high, 47 apart,
the first 80 below the top of the content.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from art_output import check_references, write_art  # noqa: E402
import account_art  # noqa: E402  (its button drawings, so every popup button looks alike)
import shell_art  # noqa: E402
from palette import (  # noqa: E402
    CREAM, GOLD, GOLD_DARK, INK, LILAC, LILAC_DARK, MINT, MINT_DARK, ROSE, ROSE_DARK, SKY,
    SKY_DARK, WHITE, svg,
)
from shell_art import (  # noqa: E402
    frame, heart_path, ic_back, ic_house, ic_person, lay, light, mix, n, radial, round_star_path,
    rrect, sparkle_path, sym, text,
)

GROUP = "social"
GENERATOR = "tools/art/social_art.py"

BOX_W = 444              # the width of the shell's alert boxes, which fit a 480 wide screen
BT_W = 200               # two buttons in a row
BT_H = account_art.BUTTON_H + account_art.LIP

ROW_W, ROW_H = 420, 42   # one friend row
ROW_TOP, ROW_PITCH, ROWS = 80, 47, 5

FILES = {}      # file name -> svg text
SYMBOLS = {}    # symbol name -> definition
LABELS = shell_art.LABELS   # what text() places, checked against the font


def put(name, w, h, body, defs=""):
    FILES[name + ".svg"] = svg(w, h, f"<!-- written by {GENERATOR} -->" + body, defs)
    return f"{GROUP}/{name}.svg"


def adopt(paths):
    """Drawings that the shell's button helpers wrote, moved into this group."""
    out = []
    for path in paths:
        name = os.path.basename(path)
        FILES[name] = shell_art.FILES.pop(name)
        out.append(f"{GROUP}/{name}")
    return out


def area(w, h):
    """The clear box that gives a content its size: the host centres a content by its bounds."""
    return {"rect": True, "name": "areaG", "x": 0, "y": 0, "w": n(w), "h": n(h), "color": CREAM, "alpha": 0}


# ---------------------------------------------------------------- buttons

def label_button(symbol, kind, label, w=BT_W, size=36):
    """A two-frame button drawn like the account popups' buttons."""
    def drawing(pressed):
        name = f"bt_{kind}_{w}_{'down' if pressed else 'up'}"
        FILES[name + ".svg"] = account_art.button_svg(w, kind, pressed).replace(account_art.GENERATOR, GENERATOR)
        return f"{GROUP}/{name}.svg"

    edge = account_art.KINDS[kind][1]
    frames = []
    for i, path in enumerate((drawing(False), drawing(True))):
        dy = 3 * i
        frames.append(frame([
            lay(path, 0, dy),
            text("labelTShadow", 0, dy + 2, w, account_art.BUTTON_H, size, mix(edge, "#000000", 0.1), label,
                 check=False),
            text("labelT", 0, dy, w, account_art.BUTTON_H, size, WHITE, label),
        ]))
    SYMBOLS[symbol] = {"frames": frames}
    return symbol


def two_frames(symbol, pair):
    SYMBOLS[symbol] = {"frames": [frame([lay(pair[0], 0, 0)]), frame([lay(pair[1], 0, 3)])]}
    return symbol


def pill(name, fill, edge, icon):
    """A small rounded button with a white icon, for the friend rows: 72 x 40 with its lip."""
    return adopt(shell_art.button_pair(name, 72, 40, fill, edge, radius=17,
                                       icon=lambda pressed: shell_art.icon_shadowed(icon, edge, pressed, dy=1.5)))


def round_button(name, fill, edge, icon):
    return adopt(shell_art.round_pair(name, 72, fill, edge, lambda pressed: shell_art.icon_shadowed(icon, edge, pressed)))


def ic_trash(cx, cy, s):
    """A small bin: lid with a handle, body with two grooves (drawn with __C__)."""
    return (f'<path d="M{n(cx - s)},{n(cy - s * 0.62)} L{n(cx + s)},{n(cy - s * 0.62)}" stroke="__C__" '
            f'stroke-width="{n(s * 0.28)}" stroke-linecap="round"/>'
            f'<path d="M{n(cx - s * 0.3)},{n(cy - s * 0.7)} L{n(cx - s * 0.3)},{n(cy - s * 0.95)} '
            f'L{n(cx + s * 0.3)},{n(cy - s * 0.95)} L{n(cx + s * 0.3)},{n(cy - s * 0.7)}" stroke="__C__" '
            f'stroke-width="{n(s * 0.22)}" stroke-linejoin="round" fill="none"/>'
            f'<path d="M{n(cx - s * 0.72)},{n(cy - s * 0.38)} L{n(cx - s * 0.58)},{n(cy + s)} '
            f'L{n(cx + s * 0.58)},{n(cy + s)} L{n(cx + s * 0.72)},{n(cy - s * 0.38)}Z" fill="__C__"/>'
            f'<path d="M{n(cx - s * 0.22)},{n(cy - s * 0.12)} L{n(cx - s * 0.2)},{n(cy + s * 0.72)} '
            f'M{n(cx + s * 0.22)},{n(cy - s * 0.12)} L{n(cx + s * 0.2)},{n(cy + s * 0.72)}" stroke="__K__" '
            f'stroke-width="{n(s * 0.16)}" stroke-linecap="round"/>')


def make_buttons():
    label_button("Social_BtSend", "rose", "Send")
    label_button("Social_BtCancel", "lilac", "Cancel")
    label_button("Social_BtAccept", "mint", "Accept")
    label_button("Social_BtRefuse", "lilac", "Refuse")
    label_button("Social_BtClose", "lilac", "Close")
    two_frames("Social_BtPrev", round_button("social_page_prev", ROSE, ROSE_DARK, ic_back(36, 36, 17)))
    # the next arrow is the back arrow mirrored
    arrow = f'<g transform="translate(72,0) scale(-1,1)">{ic_back(36, 36, 17)}</g>'
    two_frames("Social_BtNext", round_button("social_page_next", ROSE, ROSE_DARK, arrow))
    two_frames("Social_BtVisit", pill("social_visit", SKY, SKY_DARK, ic_house(36, 17, 12).replace("__K__", SKY)))
    two_frames("Social_BtDelete", pill("social_delete", ROSE, ROSE_DARK, ic_trash(36, 17, 12).replace("__K__", ROSE)))


# ---------------------------------------------------------------- shared decorations

def title_layers(value, y=0, size=38):
    """A popup title, centred, between two small sparkles."""
    spark = put("title_sparkle", 36, 30,
                f'<path d="{sparkle_path(14, 16, 13)}" fill="{GOLD}"/>'
                f'<path d="{sparkle_path(29, 6, 6)}" fill="{ROSE}"/>')
    half = len(value) * 0.56 * size / 2
    return [lay(spark, BOX_W / 2 - half - 46, y + 8),
            lay(spark, BOX_W / 2 + half + 10, y + 8),
            text("titleT", 0, y, BOX_W, 48, size, ROSE_DARK, value)]


def panel(name, w, h):
    body = (rrect(1, 3, w - 2, h - 3, 18, LILAC_DARK, 'opacity="0.08"')
            + rrect(1, 1, w - 2, h - 4, 18, WHITE, f'opacity="0.75" stroke="{light(LILAC, 0.35)}" stroke-width="2"'))
    return put(name, w, h, body)


# ---------------------------------------------------------------- vote popup

STAR_PITCH, STAR_H = 88, 96
STAR_R = 38
WORDS = ("Nice", "Good", "Great", "Lovely", "Stunning!")


def star_row(score):
    """Five stars in a row, the first `score` of them lit."""
    w = STAR_PITCH * 5
    defs = radial("glow", [(0, WHITE, 0.95), (45, light(GOLD, 0.45), 0.55), (100, GOLD, 0)])
    body = ""
    for i in range(5):
        cx, cy = STAR_PITCH * i + STAR_PITCH / 2, STAR_H / 2 + 2
        lit = i < score
        if lit:
            body += f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(STAR_R + 8)}" fill="url(#glow)"/>'
            body += (f'<path d="{round_star_path(cx, cy + 3, STAR_R, STAR_R * 0.5, soft=0.22)}" '
                     f'fill="{GOLD_DARK}" opacity="0.45"/>')
            body += (f'<path d="{round_star_path(cx, cy, STAR_R, STAR_R * 0.5, soft=0.22)}" fill="{GOLD}" '
                     f'stroke="{GOLD_DARK}" stroke-width="2.5" stroke-linejoin="round"/>')
            body += (f'<path d="{round_star_path(cx - 6, cy - 6, STAR_R * 0.45, STAR_R * 0.22, soft=0.3)}" '
                     f'fill="{WHITE}" opacity="0.6"/>')
        else:
            body += (f'<path d="{round_star_path(cx, cy, STAR_R - 3, (STAR_R - 3) * 0.5, soft=0.22)}" '
                     f'fill="{light(GOLD, 0.82)}" stroke="{light(GOLD_DARK, 0.35)}" stroke-width="2.5" '
                     f'stroke-linejoin="round" stroke-dasharray="7 5"/>')
    # the chosen score's star gets a twinkle at its tip
    tip = STAR_PITCH * (score - 1) + STAR_PITCH / 2 + STAR_R * 0.8
    body += f'<path d="{sparkle_path(tip, 14, 10)}" fill="{WHITE}" stroke="{light(GOLD_DARK, 0.2)}" stroke-width="1.5"/>'
    return put(f"point_stars_{score}", w, STAR_H + 6, body, defs)


def make_vote_popup():
    # The star buttons are clear hit areas over the stars, the same in every frame, so they keep their
    # listeners while the clip moves between frames.
    SYMBOLS["Social_PointStarHit"] = {"frames": [frame([
        {"rect": True, "x": 0, "y": 0, "w": STAR_PITCH, "h": STAR_H, "color": WHITE, "alpha": 0}])]}
    hits = [sym("Social_PointStarHit", f"pointBT_{i}", STAR_PITCH * i, 0) for i in range(5)]
    frames = []
    for score in range(1, 6):
        frames.append(frame([
            lay(star_row(score), 0, 0),
            text(f"scoreT_{score}", 0, STAR_H + 8, STAR_PITCH * 5, 40, 32, ROSE_DARK, f"{WORDS[score - 1]}  {score}/5"),
        ] + hits))
    SYMBOLS["Social_PointStars"] = {"frames": frames}

    stars_y = 90
    buttons_y = stars_y + STAR_H + 60
    h = buttons_y + BT_H + 6
    SYMBOLS["Pop_AddPoint_Class"] = {"frames": [frame([
        area(BOX_W, h),
        *title_layers("Give a score", 0),
        text("hintT", 0, 48, BOX_W, 30, 22, INK, "Tap a star to choose", font="regular"),
        sym("Social_PointStars", "pointStarMC", (BOX_W - STAR_PITCH * 5) / 2, stars_y),
        sym("Social_BtSend", "bt_0", 12, buttons_y),
        sym("Social_BtCancel", "bt_1", BOX_W - 12 - BT_W, buttons_y),
    ])]}


# ---------------------------------------------------------------- friend list

def make_row():
    body = (rrect(1, 3, ROW_W - 2, ROW_H - 3, ROW_H / 2, LILAC_DARK, 'opacity="0.10"')
            + rrect(1, 1, ROW_W - 2, ROW_H - 4, (ROW_H - 4) / 2, WHITE, f'stroke="{light(LILAC, 0.2)}" stroke-width="2"')
            + f'<circle cx="21" cy="19" r="15" fill="{light(LILAC, 0.35)}" stroke="{LILAC}" stroke-width="2"/>'
            + ic_person(21, 18, 11).replace("__C__", WHITE)
            + f'<path d="{heart_path(33, 8, 4)}" fill="{ROSE}"/>')
    bg = put("friend_row", ROW_W, ROW_H, body)
    SYMBOLS["Friend_List_Class"] = {"frames": [frame([
        lay(bg, 0, 0),
        text("friendIDTxt", 46, 0, ROW_W - 46 - 2 * 76 - 8, ROW_H - 3, 24, INK, align="left"),
        sym("Social_BtVisit", "go_bt", ROW_W - 2 * 76 - 2, 0),
        sym("Social_BtDelete", "delete_bt", ROW_W - 76 - 2, 0),
    ])]}


def make_no_data(w, h):
    """Two hearts waiting for a friend, and a word on how to find one."""
    art_w, art_h = 180, 100
    body = (f'<ellipse cx="90" cy="92" rx="70" ry="7" fill="{LILAC_DARK}" opacity="0.10"/>'
            f'<path d="{heart_path(64, 52, 30)}" fill="{light(ROSE, 0.2)}" stroke="{ROSE_DARK}" stroke-width="2"/>'
            f'<path d="{heart_path(56, 40, 9)}" fill="{WHITE}" opacity="0.55"/>'
            f'<path d="{heart_path(122, 58, 24)}" fill="{light(LILAC, 0.55)}" stroke="{LILAC}" stroke-width="2.5" '
            f'stroke-dasharray="6 5"/>'
            f'<path d="{sparkle_path(156, 20, 11)}" fill="{GOLD}"/>'
            f'<path d="{sparkle_path(20, 22, 8)}" fill="{light(SKY, 0.1)}"/>')
    art = put("friend_none_art", art_w, art_h, body)
    SYMBOLS["Social_NoFriends"] = {"frames": [frame([
        lay(art, (w - art_w) / 2, 14),
        text("noDataT", 0, 122, w, 40, 30, LILAC_DARK, "No friends yet"),
        text("noDataHintT", 10, 164, w - 20, 60, 22, INK, "Ask for a friend on a look\nin the fashion show.",
             font="regular", multiline=True),
    ])]}


def make_friend_list():
    make_row()
    rows_h = ROW_PITCH * (ROWS - 1) + ROW_H
    panel_y = ROW_TOP - 8
    panel_h = rows_h + 16
    list_panel = panel("friend_list_panel", BOX_W - 8, panel_h)
    make_no_data(BOX_W - 8, panel_h)

    control_y = panel_y + panel_h + 12
    count_w = 140
    pill = put("page_count_pill", count_w, 56,
               rrect(1, 1, count_w - 2, 54, 27, light(ROSE, 0.78), f'stroke="{light(ROSE, 0.3)}" stroke-width="2"'))
    SYMBOLS["Social_PageControl"] = {"frames": [frame([
        {"rect": True, "x": 0, "y": 0, "w": BOX_W, "h": 78, "color": WHITE, "alpha": 0},
        lay(pill, (BOX_W - count_w) / 2, 8),
        text("countTxt", (BOX_W - count_w) / 2, 8, count_w, 54, 32, ROSE_DARK),
        sym("Social_BtPrev", "prev_bt", 56, 0),
        sym("Social_BtNext", "next_bt", BOX_W - 56 - 72, 0),
    ])]}

    close_y = control_y + 78 + 10
    h = close_y + BT_H + 6
    SYMBOLS["Pop_Friend_List_Class"] = {"frames": [frame([
        area(BOX_W, h),
        *title_layers("My friends", 14),
        lay(list_panel, 4, panel_y),
        sym("Social_NoFriends", "noDataMC", 4, panel_y),
        sym("Social_PageControl", "controlMC", 0, control_y),
        sym("Social_BtClose", "bt_0", (BOX_W - BT_W) / 2, close_y),
    ])]}


# ---------------------------------------------------------------- friend request question

def make_friend_request():
    w, h = 220, 120
    body = (f'<ellipse cx="110" cy="112" rx="80" ry="7" fill="{LILAC_DARK}" opacity="0.12"/>'
            # the envelope, its flap open and a letter with a heart peeking out
            + rrect(40, 44, 140, 64, 10, light(LILAC, 0.45), f'stroke="{LILAC_DARK}" stroke-width="2"')
            + f'<path d="M44,48 L110,18 L176,48Z" fill="{light(LILAC, 0.25)}" stroke="{LILAC_DARK}" stroke-width="2" stroke-linejoin="round"/>'
            + rrect(58, 22, 104, 62, 8, WHITE, f'stroke="{light(ROSE, 0.3)}" stroke-width="2"')
            + f'<path d="{heart_path(110, 48, 16)}" fill="{ROSE}" stroke="{ROSE_DARK}" stroke-width="2"/>'
            + f'<path d="{heart_path(104, 42, 5)}" fill="{WHITE}" opacity="0.6"/>'
            + f'<path d="M42,60 L110,94 L178,60 L178,102 Q178,108 172,108 L48,108 Q42,108 42,102Z" '
            f'fill="{light(LILAC, 0.6)}" stroke="{LILAC_DARK}" stroke-width="2" stroke-linejoin="round"/>'
            + f'<path d="{heart_path(196, 30, 9)}" fill="{light(ROSE, 0.25)}"/>'
            + f'<path d="{heart_path(26, 38, 7)}" fill="{light(ROSE, 0.45)}"/>'
            + f'<path d="{sparkle_path(200, 80, 10)}" fill="{GOLD}"/>'
            + f'<path d="{sparkle_path(18, 88, 8)}" fill="{light(SKY, 0.1)}"/>')
    art = put("friend_request_art", w, h, body)
    tag_w = 330
    tag = put("friend_request_tag", tag_w, 58,
              rrect(1, 3, tag_w - 2, 55, 27, MINT_DARK, 'opacity="0.18"')
              + rrect(1, 1, tag_w - 2, 54, 27, light(MINT, 0.7), f'stroke="{MINT}" stroke-width="2"')
              + f'<circle cx="31" cy="28" r="19" fill="{MINT}"/>' + ic_person(31, 27, 13).replace("__C__", WHITE))
    tag_y = h + 4
    line_y = tag_y + 62
    buttons_y = line_y + 44
    SYMBOLS["Pop_Friend_RequestClass"] = {"frames": [frame([
        area(BOX_W, buttons_y + BT_H + 6),
        lay(art, (BOX_W - w) / 2, 0),
        lay(tag, (BOX_W - tag_w) / 2, tag_y),
        text("friendIDTxt", (BOX_W - tag_w) / 2 + 56, tag_y, tag_w - 70, 55, 32, INK, align="left"),
        text("descT", 0, line_y, BOX_W, 40, 27, INK, "wants to be your friend!"),
        sym("Social_BtAccept", "bt_0", 12, buttons_y),
        sym("Social_BtRefuse", "bt_1", BOX_W - 12 - BT_W, buttons_y),
    ])]}


# ---------------------------------------------------------------- writing and checking

def check_labels():
    try:
        from ttf_width import Font, QUICKSAND_BOLD, QUICKSAND_REGULAR
        fonts = {"bold": Font(QUICKSAND_BOLD), "regular": Font(QUICKSAND_REGULAR)}
    except OSError:
        print("social_art: Quicksand not installed, label widths not checked")
        return
    # the longest ID (8 letters of the widest kind) must fit the row and the request tag
    for t in (SYMBOLS["Friend_List_Class"]["frames"][0]["layers"][1],
              SYMBOLS["Pop_Friend_RequestClass"]["frames"][0]["layers"][3]):
        LABELS.append(("WWWWWWWW", t["size"], t["w"], t["h"], t["font"], t["text"]))
    count = SYMBOLS["Social_PageControl"]["frames"][0]["layers"][2]
    LABELS.append(("88/88", count["size"], count["w"], count["h"], count["font"], "countTxt"))
    bad = 0
    for (value, size, w, h, font, name) in LABELS:
        shown = [line.rstrip(" ") for line in value.split("\n")]
        width = max(fonts[font].width(line, size) + 0.25 * len(line) for line in shown)
        lines = value.count("\n") + 1
        if width > w or lines * size * 1.25 > h + 1:
            print(f"social_art: '{value}' ({name}, {size} px) needs {width:.0f} x {lines * size * 1.25:.0f}, box {w} x {h}")
            bad += 1
    if bad:
        sys.exit(1)


def main():
    make_buttons()
    make_vote_popup()
    make_friend_list()
    make_friend_request()
    check_labels()
    check_references("social_art", GROUP, SYMBOLS, FILES, ("shell.json",))

    write_art("social_art", GROUP, GENERATOR, FILES, SYMBOLS)


if __name__ == "__main__":
    main()
