#!/usr/bin/env python3
"""Draws the art of the three galleries (my room, fashion show, friend room) and writes
`assets/art/symbols/gallery.json` with its drawings in `assets/art/svg/gallery/`.

Each gallery has a list view (`MyRoom_List`, `FashionShow_List`, `FriendRoom_List`) and a detail view
(`MyRoom_Detail`, `FashionShow_Detail`, `FriendRoom_Detail`), both 800 x 1280 with the origin at the top
left. The code builds the grid of cells itself from the cell art `List_Basic_Class` and
`List_FashionShow_Class`; `docs/art/gallery.md` lists every symbol with its named children.

Run from anywhere: python3 tools/art/gallery_art.py
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from art_output import check_references, write_art  # noqa: E402
import palette as P  # noqa: E402
from char_geom import darken, f, lighten, mix  # noqa: E402
from svg_parts import lay, lgrad, rgrad, round_button_drawing, rrect  # noqa: E402
from shell_art import heart_path, ic_apps, ic_dress, ic_person, round_star_path, sparkle_path  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
NOTES = os.path.join(REPO, "docs", "art", "gallery.md")
GENERATOR = "tools/art/gallery_art.py"

W, H = 800, 1280
SIDE = 24                 # small screens cut about 20 units off each side: nothing that matters goes there
LIP = 6                   # the darker lower lip of a raised button; a press sinks the body by 3 onto it
BADGE = 0.28              # radius of a label button's icon badge, a part of the body's height
TOP_Y = 12                # the row of round top buttons
TOP_STEP = 80
TITLE_X, TITLE_W = 358, 232  # the detail views' title: right of three top buttons, left of the login bar
HEADER_Y = 150            # the header clip under the valance
HEADER_W, HEADER_H = W - 2 * SIDE, 112
MENU_Y = HEADER_Y + HEADER_H + 10
MENU_BW, MENU_BH = 244, 86
CELL_W, CELL_H = 180, 344
CELL_GAP = 4              # the code's gap between cells
CHAR_SCALE = 0.34         # a 400 x 800 figure drawn 136 x 272 in a cell
CELL_CHAR_Y = 30
DETAIL_CHAR_Y = 100
DETAIL_CHAR_SCALE = 0.78  # the figure of the detail view: 312 x 624, soles at y = 724
PODIUM_RX, PODIUM_RY = 150, 26
INFO_X, INFO_Y, INFO_W, INFO_H = 40, 788, W - 80, 256
RIBBON = 20               # the title ribbon of the info panel stands this far above its card
DETAIL_BT_Y = 1058
DETAIL_BW, DETAIL_BH = 280, 96
CONTROL_H = 104
NOT_ENTERED_W = 150       # the "not in show" pill of a cell
IN_SHOW_W = 190           # the "in the show" badge of the detail

FILES = {}      # drawing name -> svg text
SYMBOLS = {}    # symbol name -> definition
LABELS = []     # (text, size, box w, box h, font, where): fixed labels checked against the font


# ---------------------------------------------------------------- manifest and drawing helpers

def put(name, w, h, body, defs="", note=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    FILES[name + ".svg"] = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" viewBox="0 0 {f(w)} {f(h)}">'
        f"<!-- {note or name}; written by {GENERATOR} -->{d}{body}</svg>\n")
    return "gallery/" + name + ".svg"


def sym(symbol, name=None, x=0, y=0, **kw):
    d = {"symbol": symbol}
    if name:
        d["name"] = name
    d.update({"x": x, "y": y})
    d.update(kw)
    return d


def text(name, x, y, w, h, size, colour, value="", align="center", check=True):
    if check and value:
        LABELS.append((value, size, w, h, "bold", name))
    return {"text": name, "x": x, "y": y, "w": w, "h": h, "font": "bold", "size": size, "color": colour,
            "align": align, "valign": "middle", "multiline": False, "value": value}


def shadowed(name, x, y, w, h, size, colour, shadow, value, align="center"):
    """A label with a soft darker copy 2 units under it (the shell's button labels)."""
    return [text(name + "Shadow", x, y + 2, w, h, size, shadow, value, align, check=False),
            text(name, x, y, w, h, size, colour, value, align)]


def hit(w, h):
    return {"rect": True, "x": 0, "y": 0, "w": w, "h": h, "color": "#FFFFFF", "alpha": 0}


def one(layers):
    return {"frames": [{"layers": layers}]}


def star(cx, cy, r, fill, edge, sw=2):
    return (f'<path d="{round_star_path(cx, cy + r * 0.06, r, r * 0.47, soft=0.24)}" fill="{fill}" stroke="{edge}" '
            f'stroke-width="{f(sw)}" stroke-linejoin="round"/>')


def sparkle(cx, cy, r, colour, opacity=0.9):
    return f'<path d="{sparkle_path(cx, cy, r)}" fill="{colour}" opacity="{opacity}"/>'


# ---------------------------------------------------------------- icons (drawn in __C__)

def ic_friends(cx, cy, s):
    return (f'<g opacity="0.75">{ic_person(cx + s * 0.55, cy + s * 0.05, s * 0.8)}</g>'
            + ic_person(cx - s * 0.35, cy + s * 0.1, s * 0.95))


def ic_key(cx, cy, s):
    return (f'<circle cx="{f(cx - s * 0.45)}" cy="{f(cy)}" r="{f(s * 0.48)}" fill="none" stroke="__C__" '
            f'stroke-width="{f(s * 0.26)}"/>'
            f'<path d="M{f(cx)} {f(cy)} L{f(cx + s)} {f(cy)} M{f(cx + s * 0.72)} {f(cy)} L{f(cx + s * 0.72)} '
            f'{f(cy + s * 0.45)} M{f(cx + s * 0.4)} {f(cy)} L{f(cx + s * 0.4)} {f(cy + s * 0.36)}" stroke="__C__" '
            f'stroke-width="{f(s * 0.26)}" stroke-linecap="round" fill="none"/>')


def ic_mail(cx, cy, s):
    w, h = s * 1.9, s * 1.3
    x, y = cx - w / 2, cy - h / 2
    return (rrect(x, y, w, h, s * 0.22, "__C__")
            + f'<path d="M{f(x + s * 0.2)} {f(y + s * 0.2)} L{f(cx)} {f(cy + s * 0.12)} L{f(x + w - s * 0.2)} '
            f'{f(y + s * 0.2)}" stroke="__K__" stroke-width="{f(s * 0.16)}" stroke-linecap="round" '
            f'stroke-linejoin="round" fill="none"/>')


def ic_crown(cx, cy, s):
    return (f'<path d="M{f(cx - s)} {f(cy + s * 0.6)} L{f(cx - s * 1.05)} {f(cy - s * 0.55)} L{f(cx - s * 0.45)} '
            f'{f(cy)} L{f(cx)} {f(cy - s * 0.85)} L{f(cx + s * 0.45)} {f(cy)} L{f(cx + s * 1.05)} {f(cy - s * 0.55)} '
            f'L{f(cx + s)} {f(cy + s * 0.6)} Z" fill="__C__" stroke="__C__" stroke-width="{f(s * 0.16)}" '
            f'stroke-linejoin="round"/><rect x="{f(cx - s)}" y="{f(cy + s * 0.72)}" width="{f(2 * s)}" '
            f'height="{f(s * 0.3)}" rx="{f(s * 0.12)}" fill="__C__"/>')


def ic_new(cx, cy, s):
    return (f'<path d="{sparkle_path(cx - s * 0.15, cy + s * 0.1, s * 0.95, 0.26)}" fill="__C__"/>'
            f'<path d="{sparkle_path(cx + s * 0.72, cy - s * 0.62, s * 0.42, 0.3)}" fill="__C__"/>')


def ic_heart(cx, cy, s):
    return f'<path d="{heart_path(cx, cy + s * 0.05, s * 0.95)}" fill="__C__"/>'


def ic_trash(cx, cy, s):
    return (f'<path d="M{f(cx - s * 0.7)} {f(cy - s * 0.45)} L{f(cx - s * 0.55)} {f(cy + s)} L{f(cx + s * 0.55)} '
            f'{f(cy + s)} L{f(cx + s * 0.7)} {f(cy - s * 0.45)} Z" fill="__C__" stroke="__C__" '
            f'stroke-width="{f(s * 0.14)}" stroke-linejoin="round"/>'
            f'<path d="M{f(cx - s * 0.95)} {f(cy - s * 0.68)} L{f(cx + s * 0.95)} {f(cy - s * 0.68)} M{f(cx - s * 0.3)} '
            f'{f(cy - s * 0.9)} L{f(cx + s * 0.3)} {f(cy - s * 0.9)}" stroke="__C__" stroke-width="{f(s * 0.22)}" '
            f'stroke-linecap="round"/>'
            f'<path d="M{f(cx - s * 0.25)} {f(cy - s * 0.15)} L{f(cx - s * 0.2)} {f(cy + s * 0.7)} M{f(cx + s * 0.25)} '
            f'{f(cy - s * 0.15)} L{f(cx + s * 0.2)} {f(cy + s * 0.7)}" stroke="__K__" stroke-width="{f(s * 0.14)}" '
            f'stroke-linecap="round"/>')


def ic_runway(cx, cy, s):
    """A star over a little stage: into the show."""
    return (f'<path d="{round_star_path(cx, cy - s * 0.2, s * 0.82, s * 0.38, soft=0.2)}" fill="__C__"/>'
            f'<path d="M{f(cx - s)} {f(cy + s * 0.9)} L{f(cx + s)} {f(cy + s * 0.9)}" stroke="__C__" '
            f'stroke-width="{f(s * 0.24)}" stroke-linecap="round"/>')


def ic_leave(cx, cy, s):
    """A star with a curved arrow leaving it: out of the show."""
    return (f'<path d="{round_star_path(cx - s * 0.3, cy - s * 0.1, s * 0.72, s * 0.33, soft=0.2)}" fill="__C__" '
            f'opacity="0.7"/>'
            f'<path d="M{f(cx + s * 0.05)} {f(cy + s * 0.75)} Q{f(cx + s * 0.9)} {f(cy + s * 0.75)} {f(cx + s * 0.9)} '
            f'{f(cy)}" stroke="__C__" stroke-width="{f(s * 0.24)}" stroke-linecap="round" fill="none"/>'
            f'<path d="M{f(cx + s * 0.55)} {f(cy + s * 0.2)} L{f(cx + s * 0.9)} {f(cy - s * 0.2)} L{f(cx + s * 1.25)} '
            f'{f(cy + s * 0.2)}" stroke="__C__" stroke-width="{f(s * 0.24)}" stroke-linecap="round" '
            f'stroke-linejoin="round" fill="none"/>')


def ic_star_plus(cx, cy, s):
    return (f'<path d="{round_star_path(cx - s * 0.15, cy + s * 0.08, s * 0.95, s * 0.44, soft=0.2)}" fill="__C__"/>'
            f'<path d="M{f(cx + s * 0.85)} {f(cy - s * 0.95)} L{f(cx + s * 0.85)} {f(cy - s * 0.25)} M{f(cx + s * 0.5)} '
            f'{f(cy - s * 0.6)} L{f(cx + s * 1.2)} {f(cy - s * 0.6)}" stroke="__C__" stroke-width="{f(s * 0.2)}" '
            f'stroke-linecap="round"/>')


def ic_add_friend(cx, cy, s):
    return (ic_person(cx - s * 0.25, cy + s * 0.05, s * 0.95)
            + f'<path d="{heart_path(cx + s * 0.82, cy - s * 0.5, s * 0.36)}" fill="__C__"/>')


def ic_arrow(cx, cy, s, left):
    k = -1 if left else 1
    return (f'<path d="M{f(cx - k * s * 0.35)} {f(cy - s * 0.75)} L{f(cx + k * s * 0.45)} {f(cy)} L{f(cx - k * s * 0.35)} '
            f'{f(cy + s * 0.75)}" stroke="__C__" stroke-width="{f(s * 0.36)}" stroke-linecap="round" '
            f'stroke-linejoin="round" fill="none"/>')


def paint(icon, colour, knock=P.WHITE):
    return icon.replace("__C__", colour).replace("__K__", knock)


# ---------------------------------------------------------------- buttons

def button_drawings(fname, w, h, fill, edge, icon=None, icon_at=None, radius=None):
    """The normal and pressed drawings of a rounded button w x h (lip included).

    The pressed body sits 3 lower on a lip 3 thinner and its fill ends in a darker lower band.
    icon (drawn in __C__) is white with a shadow of the edge colour, centred at icon_at."""
    bh = h - LIP
    r = radius if radius is not None else bh / 3
    out = []
    for pressed in (False, True):
        if pressed:
            defs = lgrad("b", [(0, lighten(fill, 0.12)), (55, fill), (100, mix(fill, edge, 0.55))])
            lip_y, hh, sh = 3, h - 3, 0.2
        else:
            defs = lgrad("b", [(0, lighten(fill, 0.38)), (60, fill), (100, mix(fill, edge, 0.18))])
            lip_y, hh, sh = LIP, h, 0.4
        body = rrect(0, lip_y, w, bh, r, edge)
        body += rrect(1, 1, w - 2, bh - 2, r - 1, "url(#b)", f'stroke="{edge}" stroke-width="2"')
        body += rrect(r * 0.55, 5, w - r * 1.1, bh * 0.34, bh * 0.17, P.WHITE, f'opacity="{sh}"')
        if icon:
            cx, cy = icon_at
            body += (f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(bh * BADGE)}" fill="{lighten(fill, 0.25)}" '
                     f'opacity="0.85"/>')
            body += f'<g transform="translate(0,2.5)" opacity="0.45">{paint(icon, edge, fill)}</g>'
            body += paint(icon, P.WHITE, fill)
        out.append(put(f"{fname}_{'down' if pressed else 'up'}", w, hh, body, defs))
    return out


def label_button(symbol, fname, w, h, fill, edge, label, size=32, icon=None):
    """A two-frame button with a white label (and an icon in a light badge at its left)."""
    bh = h - LIP
    if icon:
        ix = bh * BADGE + 8
        pair = button_drawings(fname, w, h, fill, edge, icon(ix, bh / 2, bh * 0.2), (ix, bh / 2))
        tx = ix + bh * BADGE + 1
        tw = w - tx - 6
    else:
        pair = button_drawings(fname, w, h, fill, edge)
        tx, tw = 8, w - 16
    frames = []
    for i, path in enumerate(pair):
        dy = 3 * i
        frames.append({"layers": [hit(w, max(h, 80)), lay(path, 0, dy)]
                       + shadowed("labelT", tx, dy, tw, bh, size, P.WHITE, darken(edge, 0.1), label)})
    SYMBOLS[symbol] = {"frames": frames}


def round_button(symbol, fname, d, fill, edge, icon):
    """A round two-frame button with a white icon, the size of the shell's top buttons."""
    frames = []
    for pressed in (False, True):
        body, defs, height = round_button_drawing(d, pressed, fill, edge, lambda c: paint(icon, c, fill))
        path = put(f"{fname}_{'down' if pressed else 'up'}", d, height, body, defs)
        dy = 3 if pressed else 0
        frames.append({"layers": [hit(max(d, 80), max(d + 5, 80)), lay(path, (80 - d) / 2 if d < 80 else 0, dy)]})
    SYMBOLS[symbol] = {"frames": frames}


# ---------------------------------------------------------------- stars, markers

def star_row(fname, count_filled, r, step, pad):
    w = pad * 2 + step * 4 + 2 * r
    h = pad * 2 + 2 * r
    body = ""
    for k in range(5):
        cx, cy = pad + r + k * step, pad + r
        if k < count_filled:
            body += f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * 1.05)}" fill="{P.GOLD}" opacity="0.25"/>'
            body += star(cx, cy, r, P.GOLD, P.GOLD_DARK, max(1.5, r * 0.09))
            body += (f'<path d="{round_star_path(cx - r * 0.14, cy - r * 0.1, r * 0.46, r * 0.22, soft=0.3)}" '
                     f'fill="{P.WHITE}" opacity="0.55"/>')
        else:
            body += star(cx, cy, r, lighten(P.CREAM_DARK, 0.45), P.CREAM_DARK, max(1.5, r * 0.09))
    return put(f"{fname}_{count_filled}", w, h, body, note=f"{count_filled} of 5 stars")


def make_stars():
    """Six frames each: frame 1 no star filled, frame k + 1 the first k stars filled."""
    SYMBOLS["Gallery_Stars_Small"] = {"frames": [{"layers": [lay(star_row("stars_small", k, 10.5, 22, 2))]}
                                                 for k in range(6)]}
    # the my room's and friend room's cells have no vote count beside the stars: they take larger ones
    SYMBOLS["Gallery_Stars_Cell"] = {"frames": [{"layers": [lay(star_row("stars_cell", k, 12.5, 27, 2))]}
                                                for k in range(6)]}
    SYMBOLS["Gallery_Stars_Big"] = {"frames": [{"layers": [lay(star_row("stars_big", k, 25, 56, 3))]}
                                               for k in range(6)]}


def make_markers():
    # iconMobileMC: frame 1 a look saved from this app (a phone), frame 2 one saved elsewhere (a screen)
    d = 30
    phone = (rrect(3, 3, d - 6, d - 6, 9, P.SKY, f'stroke="{P.SKY_DARK}" stroke-width="2"')
             + rrect(10.5, 7.5, 9, 15, 2.5, P.WHITE) + f'<circle cx="15" cy="19.5" r="1.3" fill="{P.SKY}"/>')
    screen = (rrect(3, 3, d - 6, d - 6, 9, P.LILAC, f'stroke="{P.LILAC_DARK}" stroke-width="2"')
              + rrect(8, 8.5, 14, 10, 2, P.WHITE)
              + f'<path d="M12 22 L18 22" stroke="{P.WHITE}" stroke-width="2.5" stroke-linecap="round"/>')
    SYMBOLS["Gallery_Mobile"] = {"frames": [{"layers": [lay(put("mobile_app", d, d, phone))]},
                                            {"layers": [lay(put("mobile_other", d, d, screen))]}]}
    # scoreMC_Small_No: a look that is not in the show
    w, h = NOT_ENTERED_W, 28
    body = rrect(1, 1, w - 2, h - 2, 13, lighten(P.LILAC, 0.78), f'stroke="{lighten(P.LILAC, 0.2)}" stroke-width="2"')
    body += (f'<path d="{round_star_path(16, 15, 9, 4.2, soft=0.24)}" fill="none" stroke="{P.LILAC}" '
             f'stroke-width="2" stroke-linejoin="round"/>')
    SYMBOLS["Gallery_NotEntered"] = one([lay(put("not_entered", w, h, body)),
                                         text("labelT", 28, 0, w - 32, h, 18, P.LILAC_DARK, "Not in show")])
    # scoreMC of the detail: the look walks in the show
    w, h = IN_SHOW_W, 48
    body = rrect(1, 1, w - 2, h - 2, 23, P.GOLD, f'stroke="{P.GOLD_DARK}" stroke-width="2"')
    body += rrect(14, 4, w - 28, 14, 7, P.WHITE, 'opacity="0.4"')
    body += star(25, 24, 13, P.WHITE, P.GOLD_DARK, 2)
    SYMBOLS["Gallery_InShow"] = one([lay(put("in_show", w, h, body)),
                                     text("labelT", 42, 0, w - 50, h - 2, 24, darken(P.GOLD_DARK, 0.35), "In the show")])
    # under the badge, where the rooms hide it for a look that is not entered: the same pill in lilac
    body = rrect(1, 1, w - 2, h - 2, 23, lighten(P.LILAC, 0.78), f'stroke="{lighten(P.LILAC, 0.2)}" stroke-width="2"')
    body += (f'<path d="{round_star_path(25, 25, 13, 6, soft=0.24)}" fill="none" stroke="{P.LILAC}" '
             f'stroke-width="2" stroke-linejoin="round"/>')
    SYMBOLS["Gallery_NotInShow"] = one([lay(put("not_in_show", w, h, body)),
                                        text("labelT", 42, 0, w - 50, h - 2, 24, P.LILAC_DARK, "Not in show")])


# ---------------------------------------------------------------- cells

def cell_card(fname, fill, edge):
    """The cell: a soft card with a spotlight and a little floor for the figure; normal and pressed."""
    out = []
    r = 22
    floor_y = CELL_CHAR_Y + 800 * CHAR_SCALE - 4
    for pressed in (False, True):
        lip_y = 3 if pressed else 5
        hh = CELL_H - 3 if pressed else CELL_H
        top = lighten(P.ROSE, 0.8) if pressed else P.WHITE
        defs = lgrad("t", [(0, top), (62, lighten(fill, 0.5 if pressed else 0.7)), (100, fill)])
        defs += rgrad("spot", [(0, P.WHITE, 0.95), (55, P.WHITE, 0.45), (100, P.WHITE, 0)])
        defs += rgrad("floor", [(0, lighten(P.ROSE, 0.35), 0.9), (100, lighten(P.ROSE, 0.35), 0)])
        frame_edge = P.ROSE if pressed else edge
        body = rrect(0, lip_y, CELL_W, CELL_H - 5, r, frame_edge)
        body += rrect(1, 1, CELL_W - 2, CELL_H - 7, r - 1, "url(#t)", f'stroke="{frame_edge}" stroke-width="2"')
        body += f'<ellipse cx="{CELL_W / 2}" cy="{f(floor_y - 120)}" rx="80" ry="150" fill="url(#spot)"/>'
        body += f'<ellipse cx="{CELL_W / 2}" cy="{f(floor_y)}" rx="62" ry="12" fill="url(#floor)"/>'
        body += rrect(14, 5, CELL_W - 28, 12, 6, P.WHITE, 'opacity="0.55"')
        # the info band at the bottom
        band_y = CELL_H - 48
        body += rrect(6, band_y, CELL_W - 12, 36, 14, P.WHITE, f'opacity="0.78" stroke="{lighten(edge, 0.3)}" '
                      f'stroke-width="1.5"')
        if pressed:
            body += rrect(5, 5, CELL_W - 10, CELL_H - 15, r - 4, "none",
                          f'stroke="{P.ROSE}" stroke-width="3" opacity="0.7"')
        out.append(put(f"{fname}_{'down' if pressed else 'up'}", CELL_W, hh, body, defs))
    return out


def cell_symbol(symbol, pair, extra):
    """Two frames, the same named children in both (the pressed frame 3 units lower)."""
    frames = []
    for i, path in enumerate(pair):
        dy = 3 * i
        layers = [hit(CELL_W, CELL_H), lay(path, 0, dy),
                  sym("Gallery_CharPos", "posMC", CELL_W / 2, CELL_CHAR_Y + dy, scale=CHAR_SCALE)]
        for layer in extra:
            layer = dict(layer)
            layer["y"] = layer["y"] + dy
            layers.append(layer)
        frames.append({"layers": layers})
    SYMBOLS[symbol] = {"frames": frames}


def make_cells():
    SYMBOLS["Gallery_CharPos"] = one([])
    band_y = CELL_H - 48
    stars_w = 2 * 2 + 27 * 4 + 25
    basic = cell_card("cell_basic", lighten(P.LILAC, 0.35), P.LILAC)
    cell_symbol("List_Basic_Class", basic, [
        sym("Gallery_Mobile", "iconMobileMC", CELL_W - 36, 10),
        sym("Gallery_Stars_Cell", "scoreMC_Small", (CELL_W - stars_w) / 2, band_y + 4),
        sym("Gallery_NotEntered", "scoreMC_Small_No", (CELL_W - NOT_ENTERED_W) / 2, band_y + 4),
    ])
    show = cell_card("cell_show", lighten(P.SKY, 0.35), P.SKY)
    vote = (f'<path d="{heart_path(11, 12, 8.5)}" fill="{P.ROSE}" stroke="{P.ROSE_DARK}" stroke-width="1.5"/>')
    SYMBOLS["Gallery_VoteIcon"] = one([lay(put("vote_icon", 22, 22, vote))])
    cell_symbol("List_FashionShow_Class", show, [
        sym("flagThumbMC", "flagMC", 8, 11, scale=0.5, frame=198),
        text("idT", 41, 6, 104, 30, 19, P.LILAC_DARK, "", align="left"),
        sym("Gallery_Mobile", "iconMobileMC", CELL_W - 36, 10),
        sym("Gallery_Stars_Small", "scoreMC_Small", 6, band_y + 6),
        sym("Gallery_VoteIcon", None, 116, band_y + 8),
        text("voteT", 136, band_y + 2, 40, 34, 22, P.ROSE_DARK, "0", align="left"),
    ])


# ---------------------------------------------------------------- backgrounds

def list_background():
    defs = lgrad("g", [(0, lighten(P.LILAC, 0.62)), (50, lighten(P.ROSE, 0.74)), (100, lighten(P.SKY, 0.62))])
    defs += lgrad("floor", [(0, lighten(P.ROSE, 0.5)), (100, lighten(P.LILAC, 0.4))])
    body = f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#g)"/>'
    # a boutique wall: soft stripes, bokeh and sparkles
    for x in range(-20, W + 40, 80):
        body += f'<rect x="{x}" y="0" width="30" height="{H}" fill="{P.WHITE}" opacity="0.13"/>'
    for (x, y, r, c, a) in ((90, 420, 120, P.WHITE, 0.22), (700, 330, 150, P.WHITE, 0.18),
                            (640, 980, 170, P.WHITE, 0.18), (120, 1100, 130, lighten(P.LILAC, 0.4), 0.3),
                            (420, 700, 230, P.WHITE, 0.1)):
        body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" opacity="{a}"/>'
    for (x, y, r) in ((60, 300, 14), (752, 420, 12), (36, 800, 12), (770, 860, 16), (110, 1180, 10),
                      (700, 1170, 12), (400, 1240, 9), (250, 1200, 8)):
        body += sparkle(x, y, r, P.WHITE, 0.85)
    for (x, y, s) in ((30, 620, 8), (776, 600, 9), (56, 990, 7), (744, 1050, 8)):
        body += f'<path d="{heart_path(x, y, s)}" fill="{P.ROSE}" opacity="0.35"/>'
    # the front of the stage under the page control, its boards running toward the viewer
    fy = 1084
    body += f'<rect x="0" y="{fy}" width="{W}" height="{H - fy}" fill="url(#floor)"/>'
    for k in range(-9, 10):
        body += (f'<path d="M{f(W / 2 + k * 52)} {fy} L{f(W / 2 + k * 96)} {H}" stroke="{mix(P.ROSE, P.LILAC, 0.5)}" '
                 f'stroke-width="2" opacity="0.3"/>')
    body += f'<rect x="0" y="{fy}" width="{W}" height="6" fill="{P.WHITE}" opacity="0.6"/>'
    for k in range(9):
        body += f'<circle cx="{f(40 + k * 90)}" cy="{fy + 3}" r="4" fill="{P.GOLD}" opacity="0.9"/>'
    return put("list_bg", W, H, body, defs, "gallery list backdrop")


def detail_background():
    cx = W / 2
    floor_y = 660
    soles = DETAIL_CHAR_Y + 800 * DETAIL_CHAR_SCALE
    defs = lgrad("wall", [(0, lighten(P.LILAC, 0.5)), (55, lighten(P.ROSE, 0.66)), (100, lighten(P.ROSE, 0.55))])
    defs += lgrad("floor", [(0, lighten(P.LILAC, 0.45)), (100, lighten(P.ROSE, 0.4))])
    defs += lgrad("runway", [(0, P.WHITE), (100, lighten(P.ROSE, 0.55))])
    defs += lgrad("beam", [(0, P.WHITE), (100, lighten(P.GOLD, 0.6))])
    defs += rgrad("glow", [(0, P.WHITE, 0.85), (50, P.WHITE, 0.3), (100, P.WHITE, 0)])
    body = f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#wall)"/>'
    for x in range(0, W, 64):
        body += f'<rect x="{x}" y="0" width="24" height="{floor_y}" fill="{P.WHITE}" opacity="0.14"/>'
    # spotlights from the top corners onto the runway
    for (x0, x1a, x1b) in ((120, cx - 170, cx + 40), (W - 120, cx - 40, cx + 170)):
        body += (f'<path d="M{f(x0 - 18)} 120 L{f(x0 + 18)} 120 L{f(x1b)} {f(soles)} L{f(x1a)} {f(soles)} Z" '
                 f'fill="url(#beam)" opacity="0.35"/>')
    body += f'<circle cx="{f(cx)}" cy="{f(soles - 330)}" r="360" fill="url(#glow)"/>'
    # the floor and the runway running toward the viewer
    body += f'<rect x="0" y="{floor_y}" width="{W}" height="{H - floor_y}" fill="url(#floor)"/>'
    body += f'<rect x="0" y="{floor_y}" width="{W}" height="6" fill="{P.WHITE}" opacity="0.55"/>'
    body += (f'<path d="M{f(cx - 120)} {floor_y} L{f(cx + 120)} {floor_y} L{f(cx + 330)} {H} L{f(cx - 330)} {H} Z" '
             f'fill="url(#runway)" stroke="{lighten(P.ROSE, 0.2)}" stroke-width="3"/>')
    for k in range(1, 9):
        t = k / 9
        y = floor_y + (H - floor_y) * t * t
        hw = 120 + 210 * t * t
        body += (f'<circle cx="{f(cx - hw + 14)}" cy="{f(y)}" r="{f(3 + 3 * t)}" fill="{P.GOLD}" opacity="0.9"/>'
                 f'<circle cx="{f(cx + hw - 14)}" cy="{f(y)}" r="{f(3 + 3 * t)}" fill="{P.GOLD}" opacity="0.9"/>')
    for (x, y, r, c) in ((110, 300, 14, P.WHITE), (690, 260, 12, P.GOLD), (660, 560, 10, P.WHITE),
                         (130, 600, 12, P.GOLD), (720, 720, 13, P.WHITE), (220, 200, 9, P.WHITE),
                         (70, 1180, 12, P.WHITE), (740, 1200, 10, P.GOLD)):
        body += sparkle(x, y, r, c)
    return put("detail_bg", W, H, body, defs, "gallery detail runway")


def podium():
    """The round stage under the detail figure's soles. A piece of its own, placed with the figure: the
    background is stretched to the display, the figure is not."""
    rx, ry, side = PODIUM_RX, PODIUM_RY, 18
    w, h = 2 * rx + 4, 2 * ry + side + 4
    cx, py = w / 2, ry + 2
    defs = lgrad("side", [(0, P.ROSE), (100, mix(P.ROSE, P.ROSE_DARK, 0.55))])
    defs += lgrad("top", [(0, P.WHITE), (100, lighten(P.ROSE, 0.55))])
    body = (f'<ellipse cx="{f(cx)}" cy="{f(py + side)}" rx="{rx}" ry="{ry}" fill="url(#side)" '
            f'stroke="{P.ROSE_DARK}" stroke-width="2"/><rect x="{f(cx - rx)}" y="{f(py)}" width="{2 * rx}" '
            f'height="{side}" fill="url(#side)"/>'
            f'<ellipse cx="{f(cx)}" cy="{f(py)}" rx="{rx}" ry="{ry}" fill="url(#top)" stroke="{P.GOLD_DARK}" '
            f'stroke-width="5"/><ellipse cx="{f(cx)}" cy="{f(py)}" rx="{rx}" ry="{ry}" fill="none" '
            f'stroke="{P.GOLD}" stroke-width="2"/><ellipse cx="{f(cx)}" cy="{f(py)}" rx="{rx - 28}" ry="{ry - 7}" '
            f'fill="none" stroke="{P.WHITE}" stroke-width="2" stroke-dasharray="3 9" stroke-linecap="round"/>')
    for k in range(9):
        a = math.radians(20 + k * 17.5)
        body += (f'<circle cx="{f(cx - (rx - 6) * math.cos(a))}" cy="{f(py + side - 2 + (ry - 4) * math.sin(a))}" '
                 f'r="3.5" fill="{P.GOLD}" opacity="0.9"/>')
    # the symbol's origin is the figure's, so the two move together; the drawing sits under the soles
    soles = 800 * DETAIL_CHAR_SCALE
    SYMBOLS["Gallery_Podium"] = one([lay(put("podium", w, h, body, defs), -w / 2, round(soles - py, 1))])


# ---------------------------------------------------------------- headers

def panel(fname, w, h, edge=P.ROSE):
    defs = lgrad("p", [(0, P.WHITE), (100, P.CREAM)])
    body = rrect(2, 8, w - 4, h - 8, 30, P.INK, 'opacity="0.1"')
    body += rrect(2, 2, w - 4, h - 8, 30, "url(#p)", f'stroke="{edge}" stroke-width="3"')
    body += rrect(12, 12, w - 24, h - 28, 22, "none", f'stroke="{lighten(edge, 0.55)}" stroke-width="2"')
    return put(fname, w, h, body, defs)


def chip(fname, w, h, fill, edge, icon):
    body = rrect(1, 1, w - 2, h - 2, h / 2 - 1, lighten(fill, 0.72), f'stroke="{lighten(fill, 0.1)}" stroke-width="2"')
    r = h / 2 - 8
    body += f'<circle cx="{f(h / 2)}" cy="{f(h / 2)}" r="{f(r)}" fill="{fill}" stroke="{edge}" stroke-width="2"/>'
    body += paint(icon(h / 2, h / 2, r * 0.55), P.WHITE, fill)
    return put(fname, w, h, body)


def count_chip(prefix, x, y, label, name, value, fill, edge, icon, w=230, h=84):
    """A pill with an icon, a small label and a number field."""
    path = chip(f"{prefix}_chip", w, h, fill, edge, icon)
    return [lay(path, x, y),
            text(name + "Label", x + h - 4, y + 8, w - h - 6, 28, 22, darken(edge, 0.05), label, align="left"),
            text(name, x + h - 4, y + 34, w - h - 6, 42, 36, P.INK, value, align="left", check=False)]


def title_block(x, y, w, small, name, value, fixed=True):
    """A small line over a big title; a title the scene writes (fixed False) is not checked against its box."""
    return [text("titleSmallT", x, y, w, 30, 22, P.LILAC_DARK, small, align="left"),
            text(name, x, y + 28, w, 52, 40, P.ROSE_DARK, value, align="left", check=fixed)]


def make_headers():
    cw, ch = 230, 84
    cy = (HEADER_H - 8 - ch) / 2 + 1
    c2 = HEADER_W - 16 - cw
    c1 = c2 - 10 - cw
    SYMBOLS["MyRoom_Header"] = one(
        [lay(panel("header_myroom", HEADER_W, HEADER_H))]
        + title_block(28, 12, c1 - 36, "Welcome to", "titleT", "My room")
        + count_chip("friends", c1, cy, "Friends", "friendCountTxt", "0", P.LILAC, P.LILAC_DARK, ic_friends)
        + count_chip("looks", c2, cy, "Looks", "createCountTxt", "0", P.ROSE, P.ROSE_DARK, ic_dress))
    SYMBOLS["FashionShow_Header"] = one(
        [lay(panel("header_show", HEADER_W, HEADER_H, P.SKY))]
        + title_block(28, 12, c2 - 36, "Fashion show", "cateTxt", "Best Ranking", fixed=False)
        + count_chip("entries", c2, cy, "Entries", "totalAttendTxt", "0", P.SKY, P.SKY_DARK, ic_star_plus))
    SYMBOLS["FriendRoom_Header"] = one(
        [lay(panel("header_friend", HEADER_W, HEADER_H, P.LILAC))]
        + [text("titleSmallT", 28, 12, c2 - 36, 30, 22, P.LILAC_DARK, "Friend's room", align="left"),
           sym("flagThumbMC", "flagMC", 28, 48, scale=0.9, frame=198),
           text("friendCountTxt", 94, 40, c2 - 104, 52, 38, P.ROSE_DARK, "", align="left", check=False)]
        + count_chip("flooks", c2, cy, "Looks", "createCountTxt", "0", P.ROSE, P.ROSE_DARK, ic_dress))


# ---------------------------------------------------------------- menus, page control, empty list

def make_menus():
    specs = {
        "MyRoom": [("Friends", "Friends", P.LILAC, P.LILAC_DARK, ic_friends),
                   ("Password", "Password", P.SKY, P.SKY_DARK, ic_key),
                   ("Email", "E-mail", P.MINT, P.MINT_DARK, ic_mail)],
        "FashionShow": [("Best", "Best Ranking", P.ROSE, P.ROSE_DARK, ic_crown),
                        ("New", "New List", P.SKY, P.SKY_DARK, ic_new),
                        ("Mine", "My List", P.LILAC, P.LILAC_DARK, ic_heart)],
    }
    gap = (HEADER_W - 3 * MENU_BW) / 2
    for scene, buttons in specs.items():
        layers = []
        for i, (key, label, fill, edge, icon) in enumerate(buttons):
            symbol = f"{scene}_Bt{key}"
            label_button(symbol, f"{scene.lower()}_menu_{i}", MENU_BW, MENU_BH, fill, edge, label,
                         30 if len(label) < 10 else 28, icon)
            layers.append(sym(symbol, f"bt_{i}", i * (MENU_BW + gap), 0))
        SYMBOLS[f"{scene}_Menu"] = one(layers)


def make_control():
    d = 92
    round_button("Gallery_BtPrev", "bt_prev", d, P.ROSE, P.ROSE_DARK, ic_arrow(d / 2 - 2, d / 2, 22, True))
    round_button("Gallery_BtNext", "bt_next", d, P.ROSE, P.ROSE_DARK, ic_arrow(d / 2 + 2, d / 2, 22, False))
    pw, ph = 190, 70
    body = rrect(2, 6, pw - 4, ph - 6, ph / 2 - 3, P.INK, 'opacity="0.1"')
    body += rrect(2, 2, pw - 4, ph - 8, ph / 2 - 4, P.CREAM, f'stroke="{P.ROSE}" stroke-width="3"')
    body += rrect(22, 7, pw - 44, 14, 7, P.WHITE, 'opacity="0.7"')
    pill = put("page_pill", pw, ph, body)
    cx = W / 2
    SYMBOLS["Gallery_Control"] = one([
        lay(pill, cx - pw / 2, 10),
        text("countTxt", cx - pw / 2, 10, pw, ph - 8, 36, P.ROSE_DARK, "1/1", check=False),
        sym("Gallery_BtPrev", "prev_bt", cx - pw / 2 - 24 - d, 0),
        sym("Gallery_BtNext", "next_bt", cx + pw / 2 + 24, 0),
    ])


def make_no_data():
    w, h = 520, 300
    defs = lgrad("p", [(0, P.WHITE), (100, P.CREAM)])
    body = rrect(4, 12, w - 8, h - 12, 44, P.INK, 'opacity="0.1"')
    body += rrect(4, 4, w - 8, h - 12, 44, "url(#p)", f'stroke="{P.LILAC}" stroke-width="3"')
    body += rrect(16, 16, w - 32, h - 36, 34, "none", f'stroke="{lighten(P.LILAC, 0.4)}" stroke-width="3" '
                  f'stroke-dasharray="2 10" stroke-linecap="round"')
    # an empty hanger holding the outline of a dress still to be made
    hx = w / 2
    body += (f'<path d="M{f(hx)} 58 Q{f(hx)} 40 {f(hx + 12)} 40 Q{f(hx + 24)} 40 {f(hx + 24)} 50" fill="none" '
             f'stroke="{P.LILAC_DARK}" stroke-width="5" stroke-linecap="round"/>'
             f'<path d="M{f(hx)} 58 L{f(hx - 62)} 84 L{f(hx + 62)} 84 Z" fill="none" stroke="{P.LILAC_DARK}" '
             f'stroke-width="5" stroke-linejoin="round"/>')
    dress = ic_dress(hx, 116, 40).replace('fill="__C__"', f'fill="{lighten(P.ROSE, 0.75)}" stroke="{P.ROSE}" '
                                          f'stroke-width="4" stroke-dasharray="9 7" stroke-linejoin="round"')
    body += dress
    body += sparkle(hx - 110, 90, 14, P.GOLD) + sparkle(hx + 104, 70, 10, P.ROSE) + sparkle(hx + 92, 128, 8, P.GOLD)
    art = put("no_data", w, h, body, defs)
    for scene, line1, line2 in (("MyRoom", "No saved looks yet", "Dress up and save one!"),
                                ("FashionShow", "No looks on the runway", "Enter one from your room!"),
                                ("FriendRoom", "No looks here yet", "Come back soon!")):
        SYMBOLS[f"{scene}_NoData"] = one([
            lay(art, -w / 2, -h / 2),
            text("noDataT", -w / 2 + 20, -h / 2 + 160, w - 40, 48, 36, P.ROSE_DARK, line1),
            text("noDataHintT", -w / 2 + 20, -h / 2 + 210, w - 40, 40, 28, P.LILAC_DARK, line2),
        ])


def make_top_buttons():
    round_button("Gallery_BtDressRoom", "bt_dress", 78, P.MINT, P.MINT_DARK, ic_dress(39, 38, 21))
    round_button("Gallery_BtList", "bt_list", 78, P.LILAC, P.LILAC_DARK, ic_apps(39, 39, 17))


def top_row(kinds):
    layers = [sym("Shell_BtBack", "bt_back", SIDE, TOP_Y)]
    for i, kind in enumerate(kinds):
        layers.append(sym(kind, f"btTop_{i}", SIDE + TOP_STEP * (i + 1), TOP_Y))
    return layers


# ---------------------------------------------------------------- detail: info panel and buttons

def info_panel(fname, edge):
    defs = lgrad("p", [(0, P.WHITE), (100, P.CREAM)])
    defs += lgrad("rib", [(0, lighten(P.ROSE, 0.3)), (100, mix(P.ROSE, P.ROSE_DARK, 0.3))])
    w, h, t = INFO_W, INFO_H, RIBBON
    body = rrect(4, t + 10, w - 8, h - t - 10, 36, P.INK, 'opacity="0.12"')
    body += rrect(4, t + 4, w - 8, h - t - 12, 36, "url(#p)", f'stroke="{edge}" stroke-width="3"')
    body += rrect(14, t + 14, w - 28, h - t - 32, 28, "none", f'stroke="{lighten(edge, 0.55)}" stroke-width="2"')
    # the title ribbon across the top
    body += rrect(60, 1, w - 120, 58, 24, "url(#rib)", f'stroke="{P.ROSE_DARK}" stroke-width="2"')
    body += rrect(80, 6, w - 160, 14, 7, P.WHITE, 'opacity="0.35"')
    for x in (34, w - 34):
        body += sparkle(x, t + 34, 10, P.GOLD)
    return put(fname, w, h, body, defs)


def fact_chip(prefix, x, y, label, name, w=200, h=70, fill=P.GOLD, edge=P.GOLD_DARK, icon=None):
    body = rrect(1, 1, w - 2, h - 2, h / 2 - 1, lighten(fill, 0.7), f'stroke="{lighten(edge, 0.3)}" stroke-width="2"')
    if icon:
        r = h / 2 - 8
        body += f'<circle cx="{f(h / 2)}" cy="{f(h / 2)}" r="{f(r)}" fill="{fill}" stroke="{edge}" stroke-width="2"/>'
        body += paint(icon(h / 2, h / 2, r * 0.56), P.WHITE, fill)
    path = put(f"{prefix}_fact", w, h, body)
    tx = h - 2 if icon else 16
    return [lay(path, x, y),
            text(name + "Label", x + tx, y + 4, w - tx - 10, 26, 20, darken(edge, 0.25), label, align="left"),
            text(name, x + tx, y + 26, w - tx - 10, 40, 32, P.INK, "", align="left", check=False)]


def ic_points(cx, cy, s):
    return f'<path d="{round_star_path(cx, cy + s * 0.06, s, s * 0.46, soft=0.22)}" fill="__C__"/>'


def make_info():
    w = INFO_W
    stars_w = 3 * 2 + 56 * 4 + 50
    head = [text("nameTxt", 70, 2, w - 140, 54, 32, P.WHITE, "", check=False)]
    row2 = RIBBON + 76

    def stars_and_badge(x_stars, may_hide=True):
        badge_x = x_stars + stars_w + 18
        under = [sym("Gallery_NotInShow", None, badge_x, row2 + 4)] if may_hide else []
        return ([sym("Gallery_Stars_Big", "starClipMC", x_stars, row2)] + under
                + [sym("Gallery_InShow", "scoreMC", badge_x, row2 + 4)])
    sx = (w - stars_w - 18 - IN_SHOW_W) / 2
    row3 = RIBBON + 146
    SYMBOLS["MyRoom_Info"] = one(
        [lay(info_panel("info_myroom", P.LILAC))] + head + stars_and_badge(sx)
        + fact_chip("points", w / 2 - 210, row3, "Points", "rankTxt", icon=ic_points)
        + fact_chip("votes", w / 2 + 10, row3, "Votes", "totalVoteTxt", fill=P.ROSE, edge=P.ROSE_DARK, icon=ic_heart))
    id_w = 272
    SYMBOLS["FashionShow_Info"] = one(
        [lay(info_panel("info_show", P.SKY))] + head + stars_and_badge(sx, may_hide=False)
        + fact_chip("spoints", 30, row3, "Points", "rankTxt", w=180, icon=ic_points)
        + fact_chip("svotes", 220, row3, "Votes", "totalVoteTxt", w=180, fill=P.ROSE, edge=P.ROSE_DARK, icon=ic_heart)
        + id_chip("sowner", w - 30 - id_w, row3, id_w, "Designer", "idTxt"))
    SYMBOLS["FriendRoom_Info"] = one(
        [lay(info_panel("info_friend", P.LILAC))] + head + stars_and_badge(sx)
        + fact_chip("fpoints", 30, row3, "Points", "rankTxt", w=180, icon=ic_points)
        + fact_chip("fvotes", 220, row3, "Votes", "totalVoteTxt", w=180, fill=P.ROSE, edge=P.ROSE_DARK, icon=ic_heart)
        + id_chip("fowner", w - 30 - id_w, row3, id_w, "Friend", "friendIDTxt"))


def id_chip(prefix, x, y, w, label, name, h=70):
    """The owner's flag and ID."""
    body = rrect(1, 1, w - 2, h - 2, h / 2 - 1, lighten(P.SKY, 0.75), f'stroke="{lighten(P.SKY_DARK, 0.3)}" '
                 f'stroke-width="2"')
    path = put(f"{prefix}_id", w, h, body)
    return [lay(path, x, y),
            sym("flagThumbMC", "flagMC", x + 16, y + 15, scale=1.0, frame=198),
            text(name + "Label", x + 86, y + 4, w - 96, 26, 20, P.SKY_DARK, label, align="left"),
            text(name, x + 86, y + 26, w - 96, 40, 28, P.INK, "", align="left", check=False)]


def make_detail_buttons():
    bw, bh = DETAIL_BW, DETAIL_BH
    label_button("MyRoom_BtDelete", "bt_delete", bw, bh, P.LILAC, P.LILAC_DARK, "Delete", 34, ic_trash)
    label_button("MyRoom_BtEnter", "bt_enter", bw, bh, P.ROSE, P.ROSE_DARK, "Enter show", 32, ic_runway)
    label_button("MyRoom_BtWithdraw", "bt_withdraw", bw, bh, P.SKY, P.SKY_DARK, "Withdraw", 32, ic_leave)
    label_button("FashionShow_BtScore", "bt_score", bw, bh, P.ROSE, P.ROSE_DARK, "Give score", 32, ic_star_plus)
    label_button("FashionShow_BtFriend", "bt_friend", bw, bh, P.MINT, P.MINT_DARK, "Add friend", 32, ic_add_friend)
    left, right = W / 2 - 16 - bw, W / 2 + 16
    SYMBOLS["MyRoom_DetailBtSet"] = one([sym("MyRoom_BtDelete", "bt_0", left, 0),
                                         sym("MyRoom_BtEnter", "bt_1", right, 0),
                                         sym("MyRoom_BtWithdraw", "bt_2", right, 0, visible=False)])
    SYMBOLS["FashionShow_DetailBtSet"] = one([sym("FashionShow_BtScore", "bt_0", left, 0),
                                              sym("FashionShow_BtFriend", "bt_1", right, 0)])
    SYMBOLS["FriendRoom_DetailBtSet"] = one([])


def make_titles():
    """The scene's name on a plaque in the valance of the detail views, between the top buttons and the
    login bar (the list views have it in their header)."""
    w, h = TITLE_W, 66
    defs = lgrad("p", [(0, lighten(P.ROSE, 0.3)), (100, mix(P.ROSE, P.ROSE_DARK, 0.3))])
    body = rrect(0, 6, w, h - 6, (h - 6) / 2, P.ROSE_DARK)
    body += rrect(1, 1, w - 2, h - 8, (h - 8) / 2, "url(#p)", f'stroke="{P.ROSE_DARK}" stroke-width="2"')
    body += rrect(22, 6, w - 44, 16, 8, P.WHITE, 'opacity="0.35"')
    plaque = put("title_plaque", w, h, body, defs)
    for scene, title in (("MyRoom", "My room"), ("FashionShow", "Fashion show"), ("FriendRoom", "Friend's room")):
        SYMBOLS[f"{scene}_Title"] = one([lay(plaque)] + shadowed("titleT", 6, 0, w - 12, h - 8, 32, P.WHITE,
                                                                 darken(P.ROSE_DARK, 0.1), title))


# ---------------------------------------------------------------- the views

def make_views():
    list_bg = list_background()
    detail_bg = detail_background()
    podium()
    SYMBOLS["Gallery_ListBG"] = one([lay(list_bg)])
    SYMBOLS["Gallery_DetailBG"] = one([lay(detail_bg)])
    top = sym("Shell_Top", "topMC", (W - 1680) / 2, 0)
    header_at = (SIDE, HEADER_Y)
    grid_top = MENU_Y + MENU_BH + 12
    grid_h = 2 * CELL_H + CELL_GAP
    no_data_at = (W / 2, grid_top + grid_h / 2 - 80)
    control_y = H - 60 - CONTROL_H
    # scene: header clip and its instance name, menu, top buttons of the list view and of the detail view
    scenes = {
        "MyRoom": ("MyRoom_Header", "myFriendCreateMC", "MyRoom_Menu",
                   ["Gallery_BtDressRoom", "DressRoom_BtShow"],
                   ["Gallery_BtDressRoom", "Gallery_BtList", "DressRoom_BtShow"]),
        "FashionShow": ("FashionShow_Header", "fashionShowInfoMC", "FashionShow_Menu",
                        ["Gallery_BtDressRoom", "DressRoom_BtMyRoom"],
                        ["Gallery_BtDressRoom", "DressRoom_BtMyRoom", "Gallery_BtList"]),
        "FriendRoom": ("FriendRoom_Header", "myFriendCreateMC", None,
                       ["Gallery_BtDressRoom", "DressRoom_BtMyRoom", "DressRoom_BtShow"],
                       ["Gallery_BtDressRoom", "DressRoom_BtMyRoom", "DressRoom_BtShow"]),
    }
    for scene, (header, header_name, menu, list_top, detail_top) in scenes.items():
        layers = [sym("Gallery_ListBG", "bgMC", 0, 0), top, sym(header, header_name, *header_at)]
        if menu:
            layers.append(sym(menu, "Bt_Set", SIDE, MENU_Y))
        nd_y = no_data_at[1] if menu else no_data_at[1] - (MENU_BH + 10)
        layers += [sym(f"{scene}_NoData", "noDataMC", no_data_at[0], nd_y),
                   sym("Gallery_Control", "controlMC", 0, control_y)]
        layers += top_row(list_top)
        SYMBOLS[f"{scene}_List"] = one(layers)
        SYMBOLS[f"{scene}_Detail"] = one(
            [sym("Gallery_DetailBG", "bgMC", 0, 0), top,
             sym("Gallery_Podium", "podiumMC", W / 2, DETAIL_CHAR_Y),
             sym("Gallery_CharPos", "charPosMC", W / 2, DETAIL_CHAR_Y, scale=DETAIL_CHAR_SCALE),
             sym(f"{scene}_Info", "detailInfoMC", INFO_X, INFO_Y),
             sym(f"{scene}_DetailBtSet", "btSet", 0, DETAIL_BT_Y),
             sym(f"{scene}_Title", "titleMC", TITLE_X, TOP_Y + 4)]
            + top_row(detail_top))


# ---------------------------------------------------------------- checks, writing

def check_labels():
    try:
        from ttf_width import Font, QUICKSAND_BOLD
        font = Font(QUICKSAND_BOLD)
    except OSError:
        print("gallery_art: Quicksand not installed, label widths not checked")
        return
    bad = 0
    for (value, size, w, h, _, name) in LABELS:
        width = font.width(value, size) + 0.25 * len(value)
        if width > w or size * 1.2 > h + 1:
            print(f"gallery_art: '{value}' ({name}, {size} px) needs {width:.0f} x {size * 1.2:.0f}, box {w} x {h}")
            bad += 1
    if bad:
        sys.exit(1)


def write_notes():
    lines = ["# Gallery art", "", f"Written by `{GENERATOR}`. Positions are design units (800 x 1280), each",
             "symbol's own coordinates.", ""]
    for name, d in SYMBOLS.items():
        frames = d["frames"]
        kids = []
        for layer in frames[0]["layers"]:
            label = layer.get("name") or layer.get("text")
            if label and not label.endswith(("Shadow", "Label")) and label not in ("labelT",):
                what = layer.get("symbol") or ("text" if "text" in layer else "drawing")
                extra = f", scale {layer['scale']}" if "scale" in layer else ""
                kids.append(f"`{label}` ({what} at {f(layer['x'])}, {f(layer['y'])}{extra})")
        lines.append(f"- `{name}`: {len(frames)} frame{'s' if len(frames) > 1 else ''}"
                     + (": " + ", ".join(kids) if kids else ""))
    lines += ["", f"Cells are {CELL_W} x {CELL_H}; `posMC` holds the 400 x 800 figure at scale {CHAR_SCALE}, its "
              f"origin at the cell's top centre + {CELL_CHAR_Y}. The detail figure stands at y = {DETAIL_CHAR_Y} "
              f"at scale {DETAIL_CHAR_SCALE}, its soles on the podium of the runway.", ""]
    os.makedirs(os.path.dirname(NOTES), exist_ok=True)
    with open(NOTES, "w") as fh:
        fh.write("\n".join(lines))


def main():
    make_stars()
    make_markers()
    make_cells()
    make_headers()
    make_menus()
    make_control()
    make_no_data()
    make_top_buttons()
    make_info()
    make_detail_buttons()
    make_titles()
    make_views()
    check_labels()
    check_references("gallery_art", "gallery", SYMBOLS, FILES, ("shell.json", "dressroom.json", "flags.json"))

    write_art("gallery_art", "gallery", GENERATOR, FILES, SYMBOLS)
    write_notes()


if __name__ == "__main__":
    main()
