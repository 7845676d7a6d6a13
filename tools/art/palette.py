"""The game's palette and shared SVG helpers for the art generators in this folder.

Every generator imports these tokens instead of writing colours of its own, so the pieces
drawn for different scenes look like one game.
"""

ROSE = "#F48FB1"
ROSE_DARK = "#C2185B"
LILAC = "#CE93D8"
LILAC_DARK = "#7B1FA2"
MINT = "#80CBC4"
MINT_DARK = "#00897B"
SKY = "#81D4FA"
SKY_DARK = "#0277BD"
CREAM = "#FFF8E1"
CREAM_DARK = "#E8D9B0"
INK = "#4A2C40"
GOLD = "#FFD54F"
GOLD_DARK = "#F9A825"
SKIN = "#FAD7C0"
SKIN_SHADE = "#E8B59A"
WHITE = "#FFFFFF"
GREY = "#9E9E9E"

OUTLINE = 2  # outline width at design size


def svg(width, height, body, defs=""):
    """A complete SVG document of the given size in design units."""
    w, h = _num(width), _num(height)
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
        f'viewBox="0 0 {w} {h}">{defs_block}{body}</svg>\n'
    )


def vgradient(gid, top, bottom):
    """A top-to-bottom linear gradient (percent coordinates: the loader needs them)."""
    return (
        f'<linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%">'
        f'<stop offset="0%" stop-color="{top}"/><stop offset="100%" stop-color="{bottom}"/>'
        f"</linearGradient>"
    )


def _num(v):
    return int(v) if float(v).is_integer() else round(float(v), 2)
