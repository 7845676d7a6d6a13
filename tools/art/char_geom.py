"""Body anchor points and drawing helpers shared by the character, its garments and the dress room art.

Every garment is drawn in the character's own coordinate frame: a box CHAR_W x CHAR_H design units with
the figure's centre line at x = CX and the soles of the feet on the bottom edge. The anchor points below
are defined once; every item of every category is built from them, so any item sits right with any other.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette  # noqa: E402,F401

CHAR_W, CHAR_H = 400, 800
CX = 200.0

# --- anchor points (left = the viewer's left; the character's right hand is on the viewer's left) ---
HEAD_TOP = (CX, 40.0)
HEAD_C = (CX, 112.0)          # centre of the skull oval
HEAD_RX, HEAD_RY = 56.0, 70.0
CHIN = (CX, 184.0)
EYE_Y = 124.0
EYE_DX = 23.0
BROW_Y = 101.0
MOUTH_Y = 160.0
EAR_L, EAR_R = (144.0, 122.0), (256.0, 122.0)
EAR_LOBE_Y = 134.0
NECK_Y0, NECK_Y1 = 170.0, 204.0
NECK_HW = 13.0
SHOULDER_Y = 214.0
SHOULDER_L, SHOULDER_R = (140.0, 222.0), (260.0, 222.0)
ARMPIT_Y = 262.0
CHEST_Y = 280.0
WAIST_Y = 342.0
HIP_Y = 404.0
CROTCH_Y = 446.0
KNEE_Y = 588.0
ANKLE_Y = 740.0
SOLE_Y = 800.0
WRIST_R = (106.0, 448.0)       # the character's right wrist (viewer's left)
HAND_R = (100.0, 478.0)        # centre of that hand
WRIST_L = (294.0, 448.0)

# half-width of the torso (skin) at a height, piecewise linear through these knots
TORSO = [(NECK_Y1, NECK_HW + 2), (SHOULDER_Y, 44.0), (ARMPIT_Y, 44.0), (CHEST_Y, 43.0), (310.0, 36.0),
         (WAIST_Y, 32.0), (372.0, 40.0), (HIP_Y, 50.0), (CROTCH_Y, 52.0)]

# limbs as centre lines with radii (left side; the right side mirrors)
ARM = [((146.0, 236.0), 15.0), ((124.0, 340.0), 11.0), ((108.0, 446.0), 8.0)]
LEG = [((175.0, 420.0), 27.0), ((175.0, 588.0), 15.0), ((178.0, 738.0), 9.0)]
FOOT_L = 178.0                 # centre line of the left foot


def torso_hw(y):
    pts = TORSO
    if y <= pts[0][0]:
        return pts[0][1]
    for (y0, w0), (y1, w1) in zip(pts, pts[1:]):
        if y0 <= y <= y1:
            t = (y - y0) / (y1 - y0)
            return w0 + (w1 - w0) * t
    return pts[-1][1]


def mirror_x(x):
    return 2 * CX - x


def mirror_pts(pts):
    return [(mirror_x(x), y) for x, y in pts]


def lerp(a, b, t):
    return a + (b - a) * t


def limb_at(limb, t):
    """Centre and radius of a limb at parameter t (0 = top, 1 = bottom), linear between knots."""
    n = len(limb) - 1
    t = max(0.0, min(1.0, t))
    i = min(int(t * n), n - 1)
    f = t * n - i
    (x0, y0), r0 = limb[i]
    (x1, y1), r1 = limb[i + 1]
    return (lerp(x0, x1, f), lerp(y0, y1, f)), lerp(r0, r1, f)


def limb_t_for_y(limb, y):
    lo, hi = 0.0, 1.0
    for _ in range(40):
        mid = (lo + hi) / 2
        if limb_at(limb, mid)[0][1] < y:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def limb_outline(limb, t0, t1, extra=0.0, extra_end=None, steps=8, inner_end=None):
    """Closed outline of a limb segment from t0 to t1, widened by `extra` (growing to `extra_end`; on the inner
    side to `inner_end` if given, so wide trouser legs flare outwards and keep the gap between the legs).

    Returns a point list: down the outer side, then up the inner side.
    """
    if extra_end is None:
        extra_end = extra
    if inner_end is None:
        inner_end = extra_end
    left, right = [], []
    for k in range(steps + 1):
        t = lerp(t0, t1, k / steps)
        (x, y), r = limb_at(limb, t)
        (x2, y2), _ = limb_at(limb, min(1.0, t + 0.01))
        (x1, y1), _ = limb_at(limb, max(0.0, t - 0.01))
        dx, dy = x2 - x1, y2 - y1
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = dy / ln, -dx / ln      # for a downward limb on the viewer's left: towards the body
        e = r + lerp(extra, extra_end, k / steps)
        ei = r + lerp(extra, inner_end, k / steps)
        left.append((x + nx * ei, y + ny * ei))
        right.append((x - nx * e, y - ny * e))
    return left + right[::-1]


# --- path helpers ---

def f(v):
    v = round(float(v), 1)
    return str(int(v)) if v == int(v) else f"{v:.1f}"


class BBox:
    """Collects the extent of everything a garment draws, for its drawing box and thumbnail."""

    def __init__(self):
        self.x0 = self.y0 = 1e9
        self.x1 = self.y1 = -1e9

    def add(self, x, y, pad=0.0):
        self.x0 = min(self.x0, x - pad)
        self.y0 = min(self.y0, y - pad)
        self.x1 = max(self.x1, x + pad)
        self.y1 = max(self.y1, y + pad)

    def empty(self):
        return self.x1 < self.x0


CURRENT = BBox()


def track(pts, pad=3.0):
    for x, y in pts:
        CURRENT.add(x, y, pad)


def smooth(pts, closed=True, tension=1.0):
    """A smooth path through the points (Catmull-Rom as cubic Beziers)."""
    track(pts)
    n = len(pts)
    if n < 3:
        return poly(pts, closed)
    d = [f"M{f(pts[0][0])} {f(pts[0][1])}"]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d.append(f"C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}")
    if closed:
        d.append("Z")
    return "".join(d)


def poly(pts, closed=True):
    track(pts)
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
    return d + ("Z" if closed else "")


def ellipse_pts(cx, cy, rx, ry, n=16, a0=0.0, a1=360.0):
    out = []
    for k in range(n):
        a = math.radians(lerp(a0, a1, k / n))
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def circle(cx, cy, r, fill, stroke=None, sw=2, opacity=None):
    CURRENT.add(cx, cy, r + sw)
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    o = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{s}{o}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=2, opacity=None, rot=None):
    CURRENT.add(cx, cy, max(rx, ry) + sw)
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    o = f' opacity="{opacity}"' if opacity is not None else ""
    t = f' transform="rotate({f(rot)} {f(cx)} {f(cy)})"' if rot else ""
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{s}{o}{t}/>'


def path(d, fill="none", stroke=None, sw=2, opacity=None, cap="round", extra=""):
    s = (f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linecap="{cap}" stroke-linejoin="round"'
         if stroke else "")
    o = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<path d="{d}" fill="{fill}"{s}{o}{extra}/>'


def line(pts, stroke, sw=2, opacity=None, smooth_it=True):
    d = smooth(pts, closed=False) if smooth_it and len(pts) > 2 else poly(pts, closed=False)
    return path(d, stroke=stroke, sw=sw, opacity=opacity)


GRAD = {"prefix": "g", "n": 0}


def new_drawing(prefix):
    """Starts the gradient ids of a new drawing, so drawings put into one document never share an id."""
    GRAD["prefix"], GRAD["n"] = prefix, 0


def soft_fill(fill):
    """A left-to-right gradient of the fill: light from the left, a soft shadow on the right."""
    gid = f'{GRAD["prefix"]}{GRAD["n"]}'
    GRAD["n"] += 1
    defs = (f'<defs><linearGradient id="{gid}" x1="0%" y1="0%" x2="100%" y2="0%">'
            f'<stop offset="0%" stop-color="{lighten(fill, 0.22)}"/><stop offset="45%" stop-color="{fill}"/>'
            f'<stop offset="100%" stop-color="{darken(fill, 0.1)}"/></linearGradient></defs>')
    return defs, f"url(#{gid})"


def piece(ds, fill, outline=None, sw=palette.OUTLINE, soft=True):
    """Shapes that read as one: an outline pass (twice the width, so `sw` shows outside) under a fill pass."""
    if isinstance(ds, str):
        ds = [ds]
    outline = outline or darken(fill, 0.28)
    under = "".join(path(d, fill=outline, stroke=outline, sw=sw * 2) for d in ds)
    if not soft:
        return under + "".join(path(d, fill=fill) for d in ds)
    over = ""
    for d in ds:
        defs, ref = soft_fill(fill)
        over += defs + path(d, fill=ref)
    return under + over


def shade(d, colour, opacity=0.22):
    return path(d, fill=colour, opacity=opacity)


# --- colours ---

def _rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, int(round(c)))):02X}" for c in rgb)


def darken(h, k=0.25):
    r, g, b = _rgb(h)
    return _hex((r * (1 - k), g * (1 - k), b * (1 - k)))


def lighten(h, k=0.35):
    r, g, b = _rgb(h)
    return _hex((r + (255 - r) * k, g + (255 - g) * k, b + (255 - b) * k))


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(lerp(x, y, t) for x, y in zip(ra, rb)))


# --- shapes for patterns (no clipPath in the loader: patterns are cut to the shape here) ---

def sample(pts, closed=True, per=6):
    """Dense points along the smooth path through `pts`."""
    n = len(pts)
    out = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1, p2 = pts[i], pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        for k in range(per):
            t = k / per
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    return out


def inside(poly_pts, x, y):
    c = False
    n = len(poly_pts)
    for i in range(n):
        x1, y1 = poly_pts[i]
        x2, y2 = poly_pts[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            c = not c
    return c


def crossings(poly_pts, y):
    xs = []
    n = len(poly_pts)
    for i in range(n):
        x1, y1 = poly_pts[i]
        x2, y2 = poly_pts[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            xs.append((x2 - x1) * (y - y1) / (y2 - y1) + x1)
    return sorted(xs)


def hstripes(shape_pts, period, width, colour, y_from=-1e9, y_to=1e9, inset=1.5, opacity=None):
    """Horizontal stripes cut to a shape given by its smooth-path points."""
    poly_pts = sample(shape_pts)
    ys = [p[1] for p in poly_pts]
    y = max(min(ys), y_from) + period / 2
    out = []
    while y < min(max(ys), y_to):
        a, b = crossings(poly_pts, y + inset), crossings(poly_pts, y + width - inset)
        if len(a) == len(b) and len(a) >= 2:
            for k in range(0, len(a) - 1, 2):
                out.append(poly([(a[k] + inset, y), (a[k + 1] - inset, y), (b[k + 1] - inset, y + width),
                                 (b[k] + inset, y + width)]))
        y += period
    return "".join(path(d, fill=colour, opacity=opacity) for d in out)


def vstripes(shape_pts, period, width, colour, inset=1.5, opacity=None):
    """Vertical stripes: the shape turned on its side, striped, turned back."""
    turned = [(y, x) for x, y in shape_pts]
    poly_pts = sample(turned)
    out = []
    x = min(p[1] for p in poly_pts) + period / 2
    while x < max(p[1] for p in poly_pts):
        a, b = crossings(poly_pts, x + inset), crossings(poly_pts, x + width - inset)
        if len(a) == len(b) and len(a) >= 2:
            for k in range(0, len(a) - 1, 2):
                q = [(a[k] + inset, x), (a[k + 1] - inset, x), (b[k + 1] - inset, x + width), (b[k] + inset, x + width)]
                out.append(poly([(yy, xx) for xx, yy in q]))
        x += period
    return "".join(path(d, fill=colour, opacity=opacity) for d in out)


def dots(shape_pts, spacing, r, colour, margin=None, stagger=True, opacity=None, shape=None):
    """Dots (or small shapes made by `shape(x, y)`) scattered on a grid inside a shape."""
    poly_pts = sample(shape_pts)
    margin = r + 2 if margin is None else margin
    x0 = min(p[0] for p in poly_pts)
    x1 = max(p[0] for p in poly_pts)
    y0 = min(p[1] for p in poly_pts)
    y1 = max(p[1] for p in poly_pts)
    out = []
    row = 0
    y = y0 + spacing / 2
    while y < y1:
        x = x0 + spacing / 2 + (spacing / 2 if stagger and row % 2 else 0)
        while x < x1:
            ok = all(inside(poly_pts, x + dx, y + dy) for dx, dy in
                     ((0, 0), (margin, 0), (-margin, 0), (0, margin), (0, -margin)))
            if ok:
                out.append(shape(x, y) if shape else circle(x, y, r, colour, opacity=opacity))
            x += spacing
        y += spacing
        row += 1
    return "".join(out)


def heart(x, y, s, colour, opacity=None):
    pts = [(x, y + s * 0.9), (x - s, y), (x - s * 0.9, y - s * 0.6), (x - s * 0.45, y - s * 0.8), (x, y - s * 0.35),
           (x + s * 0.45, y - s * 0.8), (x + s * 0.9, y - s * 0.6), (x + s, y)]
    return path(smooth(pts), fill=colour, opacity=opacity)


def star(x, y, r, colour, stroke=None, points=5, inner=0.45, rot=-90, opacity=None):
    pts = []
    for k in range(points * 2):
        a = math.radians(rot + k * 180 / points)
        rr = r if k % 2 == 0 else r * inner
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    return path(poly(pts), fill=colour, stroke=stroke, sw=1.5, opacity=opacity)


def variant(fn, doc, **kw):
    """A colourway of an item: the same drawing with other colours, named by `doc`."""
    def drawn():
        return fn(**kw)
    drawn.__doc__ = doc
    drawn.__name__ = fn.__name__ + "_" + "_".join(str(v).lstrip("#") for v in kw.values())
    return drawn
