#!/usr/bin/env python3
"""Draws the account popups (log in, join, flag choice, find, change password, change e-mail)
and writes their symbols to assets/art/symbols/account.json.

The popups are the content that the popup host frames: transparent background, cream frame
behind. The host shows the login, join, find and change popups at their design size on every
screen (it scales only the flag popup), so those five are drawn narrow enough to fit inside the
frame of a 480 x 800 phone: at most CONTENT_W wide and about 600 tall. The flag popup is scaled
with the app and is as wide as its grid of 10 flags needs.

Run from anywhere: python3 tools/art/account_art.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
SVG_DIR = os.path.join(REPO, "assets", "art", "svg", "account")
MANIFEST = os.path.join(REPO, "assets", "art", "symbols", "account.json")
GENERATOR = "tools/art/account_art.py"
GROUP = "account"

CONTENT_W = 420          # width of the unscaled popups
FIELD_H = 80             # input field height: a full touch target
BUTTON_H = 84            # button body height (touch target 84 + shadow)
SHADOW = 6               # the lip below a button
LABEL_H = 26
BLOCK_GAP = 6            # between one field and the next label
PAD_TOP, PAD_BOTTOM = 6, 10   # air between the content and the frame's inner line
TITLE_H = 42

FLAG_W = 700             # flag popup width: the grid is 10 x 70 wide
FLAG_COLS, FLAG_ROWS = 10, 20
FLAG_PITCH_X, FLAG_PITCH_Y = 70, 50
FLAG_THUMB_W, FLAG_THUMB_H = 60, 40

# Button kinds: face colour and edge colour (outline, lip and the pressed lower band).
KINDS = {
    "rose": (P.ROSE, P.ROSE_DARK),
    "lilac": (P.LILAC, P.LILAC_DARK),
    "mint": (P.MINT, P.MINT_DARK),
    "sky": (P.SKY, P.SKY_DARK),
}
LIP = 6                  # the darker lip under a raised button; a press sinks the body 3 onto it

svgs = {}      # file name -> document
symbols = {}   # symbol name -> manifest entry


def n(v):
    return P._num(v)


def put(name, doc):
    svgs[name] = doc
    return f"{GROUP}/{name}"


def rrect(x, y, w, h, r, attrs):
    return (f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="{n(r)}" ry="{n(r)}" '
            f"{attrs}/>")


# ---------------------------------------------------------------------------------------------
# Buttons


def _rgb(c):
    return [int(c[i:i + 2], 16) for i in (1, 3, 5)]


def mix(a, b, t):
    """Colour a moved the fraction t towards colour b."""
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(_rgb(a), _rgb(b)))


def gradient(gid, stops):
    body = "".join(f'<stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%">{body}</linearGradient>'


def button_svg(w, kind, pressed):
    """A rounded button of w x BUTTON_H on its lip, in the look of the game's other buttons.

    Pressed (drawn 3 units lower): the body sits on a lip 3 thinner, its fill ends in a band of
    the edge colour and its highlight fades."""
    fill, edge = KINDS[kind]
    h = BUTTON_H
    r = h / 3
    if pressed:
        defs = gradient("face", [(0, mix(fill, P.WHITE, 0.12)), (55, fill), (100, mix(fill, edge, 0.55))])
        lip, shine = 3, 0.19
    else:
        defs = gradient("face", [(0, mix(fill, P.WHITE, 0.38)), (60, fill), (100, mix(fill, edge, 0.18))])
        lip, shine = LIP, 0.38
    body = (
        rrect(0, lip, w, h, r, f'fill="{edge}"')
        + rrect(1, 1, w - 2, h - 2, r - 1, f'fill="url(#face)" stroke="{edge}" stroke-width="{P.OUTLINE}"')
        + rrect(r * 0.55, 5, w - r * 1.1, h * 0.34, h * 0.17, f'fill="{P.WHITE}" opacity="{shine}"')
    )
    return P.svg(w, h + lip, f"<!-- written by {GENERATOR} -->" + body, defs)


def button_symbol(name, w, kind, label, size=36):
    up = put(f"bt_{kind}_{w}_up.svg", button_svg(w, kind, False))
    down = put(f"bt_{kind}_{w}_down.svg", button_svg(w, kind, True))
    shadow = mix(KINDS[kind][1], "#000000", 0.1)

    def label_layers(dy):
        common = {"w": w, "h": BUTTON_H, "font": "bold", "size": size, "align": "center",
                  "valign": "middle", "multiline": False, "value": label}
        return [dict({"text": "labelTShadow", "x": 0, "y": dy + 2, "color": shadow}, **common),
                dict({"text": "labelT", "x": 0, "y": dy, "color": P.WHITE}, **common)]

    symbols[name] = {"frames": [
        {"layers": [{"svg": up, "x": 0, "y": 0}] + label_layers(0)},
        {"layers": [{"svg": down, "x": 0, "y": 3}] + label_layers(3)},
    ]}
    return name


# ---------------------------------------------------------------------------------------------
# Fields


def icon_person(cx, cy, c):
    return (f'<circle cx="{n(cx)}" cy="{n(cy - 6)}" r="7" fill="{c}"/>'
            f'<path d="M{n(cx - 12)},{n(cy + 13)} C{n(cx - 12)},{n(cy + 1)} {n(cx + 12)},{n(cy + 1)} '
            f'{n(cx + 12)},{n(cy + 13)} Z" fill="{c}"/>')


def icon_lock(cx, cy, c):
    return (f'<path d="M{n(cx - 7)},{n(cy - 1)} L{n(cx - 7)},{n(cy - 7)} C{n(cx - 7)},{n(cy - 17)} '
            f'{n(cx + 7)},{n(cy - 17)} {n(cx + 7)},{n(cy - 7)} L{n(cx + 7)},{n(cy - 1)}" fill="none" '
            f'stroke="{c}" stroke-width="3.5" stroke-linecap="round"/>'
            + rrect(cx - 12, cy - 2, 24, 17, 4, f'fill="{c}"')
            + f'<circle cx="{n(cx)}" cy="{n(cy + 5)}" r="2.6" fill="{P.CREAM}"/>')


def icon_mail(cx, cy, c):
    return (rrect(cx - 13, cy - 9, 26, 19, 3, f'fill="{c}"')
            + f'<path d="M{n(cx - 11)},{n(cy - 6)} L{n(cx)},{n(cy + 2)} L{n(cx + 11)},{n(cy - 6)}" '
              f'fill="none" stroke="{P.CREAM}" stroke-width="2.5" stroke-linejoin="round" '
              f'stroke-linecap="round"/>')


ICONS = {"id": icon_person, "pass": icon_lock, "email": icon_mail}
ICON_SPACE = 46          # the field's text starts after the icon
TEXT_PAD_R = 14          # room for the caret at the end of a full field


def field_svg(w, icon):
    """A field: a cream inset (shadow along its top inner edge) with a lilac outline."""
    h = FIELD_H
    r = 20
    o = P.OUTLINE / 2
    defs = P.vgradient("inset", P.CREAM_DARK, P.CREAM)
    body = (
        rrect(o, o, w - 2 * o, h - 2 * o, r, f'fill="{P.CREAM}"')
        + rrect(o + 2, o + 2, w - 2 * o - 4, 14, 8, 'fill="url(#inset)" opacity="0.75"')
        + rrect(o, o, w - 2 * o, h - 2 * o, r, f'fill="none" stroke="{P.LILAC}" stroke-width="{P.OUTLINE}"')
        + ICONS[icon](25, h / 2, P.LILAC)
    )
    return P.svg(w, h, f"<!-- written by {GENERATOR} -->" + body, defs)


def field_layers(name, icon, x, y, w, size):
    """The field drawing and its editable text layer."""
    art = put(f"field_{icon}_{w}.svg", field_svg(w, icon))
    return [
        {"svg": art, "x": x, "y": y},
        {"text": name, "x": x + ICON_SPACE, "y": y, "w": w - ICON_SPACE - TEXT_PAD_R, "h": FIELD_H,
         "font": "bold", "size": size, "color": P.INK, "align": "left", "valign": "middle",
         "multiline": False, "value": "", "input": True},
    ]


# ---------------------------------------------------------------------------------------------
# Texts and small decorations


def text(name, x, y, w, h, value, size, color=P.LILAC_DARK, align="left", font="bold",
         multiline=False, valign="middle"):
    return {"text": name, "x": x, "y": y, "w": w, "h": h, "font": font, "size": size,
            "color": color, "align": align, "valign": valign, "multiline": multiline, "value": value}


def sparkle_svg():
    """A four-pointed sparkle: gold with a rose twin, for the titles."""
    def star4(cx, cy, r, c):
        k = r * 0.28
        return (f'<path d="M{n(cx)},{n(cy - r)} Q{n(cx + k)},{n(cy - k)} {n(cx + r)},{n(cy)} '
                f'Q{n(cx + k)},{n(cy + k)} {n(cx)},{n(cy + r)} Q{n(cx - k)},{n(cy + k)} {n(cx - r)},{n(cy)} '
                f'Q{n(cx - k)},{n(cy - k)} {n(cx)},{n(cy - r)} Z" fill="{c}"/>')
    body = star4(14, 16, 13, P.GOLD) + star4(29, 6, 6, P.ROSE)
    return P.svg(36, 30, f"<!-- written by {GENERATOR} -->" + body)


def title_layers(value, w=CONTENT_W, size=40):
    """The popup's title, centred, with a sparkle either side of it when there is room."""
    spark = put("sparkle.svg", sparkle_svg())
    if len(value) > 14:
        size = 34
    half = len(value) * 0.58 * size / 2       # Quicksand Bold's average advance, generously
    layers = []
    if w / 2 - half - 46 >= 0:
        layers += [{"svg": spark, "x": round(w / 2 - half - 46), "y": 9},
                   {"svg": spark, "x": round(w / 2 + half + 10), "y": 9}]
    layers.append(text("titleT", 0, 0, w, TITLE_H, value, size, P.ROSE_DARK, "center"))
    return layers


def label_row(name, y, value, hint=None, hint_name=None):
    layers = [text(name, 4, y, CONTENT_W - 8, LABEL_H, value, 24)]
    if hint:
        layers.append(text(hint_name, 4, y, CONTENT_W - 8, LABEL_H, hint, 21, P.INK, "right",
                           font="regular"))
    return layers


HINT_SHORT = "4 to 8 letters or digits"


class Column:
    """Lays out a popup from the top down."""

    def __init__(self, title):
        self.layers = [dict(layer, y=layer["y"] + PAD_TOP) for layer in title_layers(title)]
        self.y = PAD_TOP + TITLE_H + 4

    def field(self, label_name, label, name, icon, size=32, hint=None, hint_name=None):
        self.layers += label_row(label_name, self.y, label, hint, hint_name)
        self.y += LABEL_H
        self.layers += field_layers(name, icon, 0, self.y, CONTENT_W, size)
        self.y += FIELD_H + BLOCK_GAP

    def note(self, name, value, lines=1, size=24):
        h = round(lines * size * 1.3)
        self.layers.append(text(name, 4, self.y, CONTENT_W - 8, h, value, size, P.INK, "center",
                                font="regular", multiline=lines > 1, valign="top"))
        self.y += h + 8

    def buttons(self, row, gap=16):
        """A row of (instance name, symbol, width) spread over the content width."""
        total = sum(w for _, _, w in row) + gap * (len(row) - 1)
        x = (CONTENT_W - total) / 2
        for name, sym, w in row:
            self.layers.append({"symbol": sym, "name": name, "x": round(x), "y": self.y, "frame": 1})
            x += w + gap
        self.y += BUTTON_H + SHADOW + 8

    def symbol(self):
        """The layers over a clear area that gives the content its size, padding included."""
        area = {"rect": "areaG", "name": "areaG", "x": 0, "y": 0, "w": CONTENT_W, "h": self.y - 8 + PAD_BOTTOM,
                "color": P.CREAM, "alpha": 0}
        return {"frames": [{"layers": [area] + self.layers}]}


# ---------------------------------------------------------------------------------------------
# The popups

HALF = (CONTENT_W - 16) // 2     # two buttons in a row


def build():
    ok = button_symbol("Bt_Account_Ok", HALF, "mint", "OK")
    cancel = button_symbol("Bt_Account_Cancel", HALF, "lilac", "Cancel")
    login = button_symbol("Bt_Account_Login", CONTENT_W, "rose", "Log in", 38)
    join = button_symbol("Bt_Account_Join", HALF, "lilac", "Join")
    find = button_symbol("Bt_Account_Find", HALF, "sky", "Find")
    find_id = button_symbol("Bt_Account_FindId", 160, "sky", "Find ID", 32)
    find_pass = button_symbol("Bt_Account_FindPass", CONTENT_W - 160 - 14, "sky", "Find password", 30)
    close = button_symbol("Bt_Account_Close", HALF, "lilac", "Close")

    # Log in: ID and password, the login button, then join and find for those who need them.
    c = Column("Log in")
    c.field("idLabelT", "ID", "idT", "id")
    c.field("passLabelT", "Password", "passT", "pass")
    c.y += 4
    c.buttons([("bt_0", login, CONTENT_W)])
    c.layers.append(text("joinHintT", 0, c.y, HALF, 28, "New here?", 22, P.INK, "center", "regular"))
    c.layers.append(text("findHintT", HALF + 16, c.y, HALF, 28, "Forgot your ID?", 22, P.INK, "center",
                         "regular"))
    c.y += 30
    c.buttons([("bt_1", join, HALF), ("bt_2", find, HALF)])
    symbols["Pop_LoginClass"] = c.symbol()

    # Join, step 1: ID, password twice, e-mail.
    c = Column("Join")
    c.field("idLabelT", "ID", "idT", "id", hint=HINT_SHORT, hint_name="idHintT")
    c.field("passLabelT_0", "Password", "passT_0", "pass", hint=HINT_SHORT, hint_name="passHintT")
    c.field("passLabelT_1", "Password again", "passT_1", "pass")
    c.field("emailLabelT", "E-mail", "emailT", "email", size=24)
    c.y += 2
    c.buttons([("bt_0", ok, HALF), ("bt_1", cancel, HALF)])
    symbols["Pop_JoinClass"] = c.symbol()

    # Find: the account's e-mail address finds the ID or sends a new password.
    c = Column("Find ID or password")
    c.note("descT", "Type the e-mail address\nof your account.", lines=2)
    c.field("emailLabelT", "E-mail", "emailT", "email", size=24)
    c.y += 2
    c.buttons([("bt_0", find_id, 160), ("bt_1", find_pass, CONTENT_W - 174)], gap=14)
    c.buttons([("bt_2", close, HALF)])
    symbols["Pop_FindClass"] = c.symbol()

    # Change password: the new one twice.
    c = Column("Change password")
    c.field("passLabelT_0", "New password", "passT_0", "pass", hint=HINT_SHORT, hint_name="passHintT")
    c.field("passLabelT_1", "New password again", "passT_1", "pass")
    c.y += 2
    c.buttons([("bt_0", ok, HALF), ("bt_1", cancel, HALF)])
    symbols["Pop_Change_PassClass"] = c.symbol()

    # Change e-mail: the new address.
    c = Column("Change e-mail")
    c.field("emailLabelT", "New e-mail", "emailT", "email", size=24)
    c.y += 2
    c.buttons([("bt_0", ok, HALF), ("bt_1", cancel, HALF)])
    symbols["Pop_Change_EmailClass"] = c.symbol()

    build_flag_popup()


def preview_card_svg(w, h):
    """The white card that holds the large preview of the chosen flag."""
    body = (rrect(2, 4, w - 4, h - 4, 10, f'fill="{P.LILAC_DARK}" opacity="0.18"')
            + rrect(1, 1, w - 2, h - 4, 10, f'fill="{P.WHITE}" stroke="{P.LILAC}" stroke-width="{P.OUTLINE}"'))
    return P.svg(w, h, f"<!-- written by {GENERATOR} -->" + body)


def grid_panel_svg(w, h):
    """A soft panel behind the grid of flags."""
    body = (rrect(1, 1, w - 2, h - 2, 16, f'fill="{P.WHITE}" opacity="0.7"')
            + rrect(1, 1, w - 2, h - 2, 16, f'fill="none" stroke="{P.LILAC}" stroke-width="{P.OUTLINE}"'))
    return P.svg(w, h, f"<!-- written by {GENERATOR} -->" + body)


def build_flag_popup():
    """Join, step 2: a preview of the chosen flag with the ID, OK and cancel, and the grid.

    The code fills `flagGridMC` with the 197 flags: flag i at x = (i mod 10) x 70 and
    y = (i div 10) x 50 inside it."""
    ok = button_symbol("Bt_Flag_Ok", 150, "mint", "OK", 34)
    cancel = button_symbol("Bt_Flag_Cancel", 150, "lilac", "Cancel", 32)
    symbols["Pop_Flag_Grid"] = {"frames": [{"layers": []}]}

    card_h = BUTTON_H                                          # the header is one button high
    preview_scale = 1.8
    card_w = round(FLAG_THUMB_W * preview_scale) + 12
    card = put("flag_preview_card.svg", preview_card_svg(card_w, card_h))
    grid_w = (FLAG_COLS - 1) * FLAG_PITCH_X + FLAG_THUMB_W     # 690
    grid_h = (FLAG_ROWS - 1) * FLAG_PITCH_Y + FLAG_THUMB_H     # 990
    pad = (FLAG_W - grid_w) // 2                               # 5
    panel_y = BUTTON_H + SHADOW
    panel = put("flag_grid_panel.svg", grid_panel_svg(FLAG_W, grid_h + 2 * pad))
    bt_w = 150
    text_x = card_w + 14
    text_w = FLAG_W - 2 * bt_w - 10 - 8 - text_x
    layers = [
        {"svg": card, "x": 0, "y": 0},
        {"symbol": "flagThumbMC", "name": "flagMC", "x": 6, "y": 4, "scale": preview_scale, "frame": 198},
        text("captionT", text_x, 2, text_w, 32, "Pick your flag", 25),
        text("idT", text_x, 34, text_w, 46, "", 32, P.INK),
        {"symbol": ok, "name": "bt_0", "x": FLAG_W - 2 * bt_w - 10, "y": 0, "frame": 1},
        {"symbol": cancel, "name": "bt_1", "x": FLAG_W - bt_w, "y": 0, "frame": 1},
        {"svg": panel, "x": 0, "y": panel_y},
        {"symbol": "Pop_Flag_Grid", "name": "flagGridMC", "x": pad, "y": panel_y + pad},
    ]
    symbols["Pop_FlagClass"] = {"frames": [{"layers": layers}]}


def main():
    build()
    os.makedirs(SVG_DIR, exist_ok=True)
    os.makedirs(os.path.dirname(MANIFEST), exist_ok=True)
    for stale in os.listdir(SVG_DIR):
        if stale.endswith(".svg") and stale not in svgs:
            os.remove(os.path.join(SVG_DIR, stale))
    for name, doc in svgs.items():
        with open(os.path.join(SVG_DIR, name), "w", encoding="utf-8") as out:
            out.write(doc)
    with open(MANIFEST, "w", encoding="utf-8") as out:
        json.dump({"generator": GENERATOR, "symbols": symbols}, out, indent=1)
        out.write("\n")
    print(f"{len(symbols)} symbols, {len(svgs)} drawings")


if __name__ == "__main__":
    main()
