"""SVG pieces the dress room and gallery tools draw with, so that both draw them alike."""
import palette as P
from char_geom import f, lighten, mix


def rrect(x, y, w, h, r, fill, extra=""):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" ry="{f(r)}" fill="{fill}" '
            f"{extra}/>")


def lgrad(gid, stops, x2="0%", y2="100%"):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rgrad(gid, stops, cx="50%", cy="50%", r="50%"):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def lay(svg, x=0, y=0, name=None):
    d = {"svg": svg, "x": x, "y": y}
    if name:
        d["name"] = name
    return d


def round_button_drawing(d, pressed, fill, edge, paint_icon):
    """One frame of a round button of diameter d with a white icon over its shadow: (body, defs, height
    with the lip). paint_icon(colour) draws the icon in that colour."""
    r = d / 2
    lip = 3 if pressed else 5
    inner = (lighten(fill, 0.15), fill, mix(fill, edge, 0.45)) if pressed else \
        (lighten(fill, 0.45), fill, mix(fill, edge, 0.15))
    defs = rgrad("b", [(0, inner[0], 1), (68, inner[1], 1), (100, inner[2], 1)], "40%", "30%", "75%")
    body = f'<circle cx="{f(r)}" cy="{f(r + lip)}" r="{f(r - 1)}" fill="{edge}"/>'
    body += f'<circle cx="{f(r)}" cy="{f(r)}" r="{f(r - 2)}" fill="url(#b)" stroke="{edge}" stroke-width="2"/>'
    body += (f'<ellipse cx="{f(r * 0.78)}" cy="{f(r * 0.5)}" rx="{f(r * 0.45)}" ry="{f(r * 0.24)}" '
             f'fill="{P.WHITE}" opacity="{0.22 if pressed else 0.42}"/>')
    body += f'<g transform="translate(0,2.5)" opacity="0.45">{paint_icon(edge)}</g>'
    body += paint_icon(P.WHITE)
    return body, defs, d + lip
