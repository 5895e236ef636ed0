"""Shared palette, SVG document builder and drawing helpers for the interface art.

Every picture is one SVG document; sheets place each cell's art with its own
translate, one unit below the cell's top, because the game cuts frames from
(c*W, r*H + 1).
"""
import math
import random

# Outline and light: the one look every picture shares with the character art.
INK = "#2b1c12"
LINE = 2.0
SHINE = "#ffffff"

SKY_TOP = "#49b9f0"
SKY_LOW = "#c8f0ff"
GRASS = "#6fcf3d"
GRASS_DARK = "#3f9a2a"
GRASS_LIGHT = "#a9ec6b"
SAND = "#f6d27a"
SAND_DARK = "#e0ad4f"
SAND_SHADE = "#c98f3a"
WOOD = "#b9773b"
WOOD_DARK = "#7f4d22"
WOOD_LIGHT = "#dda062"
STONE = "#a7a8ba"
STONE_DARK = "#6e7187"
STONE_LIGHT = "#cfd0de"
RED = "#e9412b"
ORANGE = "#ff9a1f"
YELLOW = "#ffd43f"
GOLD = "#f7c531"
GOLD_DARK = "#c98a12"
BLUE = "#3a72d8"
BLUE_DARK = "#21469a"
GREEN_BTN = "#3fb64a"
PARCHMENT = "#f7e6b8"
PARCHMENT_DARK = "#d9b874"
TEXT_BROWN = "#332915"

TITLE_FONT = "Comic Neue"

# name -> (width, height, function returning the SVG body, kind)
ASSETS = {}


def asset(name, width, height):
    """Registers a drawing function as the source of one picture."""
    def register(fn):
        ASSETS[name] = (width, height, fn)
        return fn
    return register


class Doc:
    """One SVG document: definitions plus body parts, ids made unique per document."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.parts = []
        self._ids = 0

    def uid(self, stem):
        self._ids += 1
        return f"{stem}{self._ids}"

    def add(self, *parts):
        self.parts.extend(parts)

    def define(self, text):
        self.defs.append(text)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        gid = self.uid("lg")
        gu = f' gradientUnits="{units}"' if units else ""
        body = "".join(f'<stop offset="{o}" stop-color="{c}"' +
                       (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                       for o, c, a in _stops(stops))
        self.define(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{gu}>{body}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        gid = self.uid("rg")
        f = ""
        if fx is not None:
            f = f' fx="{fx}" fy="{fy}"'
        gu = f' gradientUnits="{units}"' if units else ""
        body = "".join(f'<stop offset="{o}" stop-color="{c}"' +
                       (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                       for o, c, a in _stops(stops))
        self.define(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{f}{gu}>{body}</radialGradient>')
        return f"url(#{gid})"

    def blur(self, amount):
        fid = self.uid("bl")
        self.define(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                    f'<feGaussianBlur stdDeviation="{amount}"/></filter>')
        return f"url(#{fid})"

    def greyed(self, saturation=0.12, dim=0.78):
        fid = self.uid("gr")
        d = dim
        self.define(f'<filter id="{fid}" color-interpolation-filters="sRGB">'
                    f'<feColorMatrix type="saturate" values="{saturation}"/>'
                    f'<feComponentTransfer><feFuncR type="linear" slope="{d}"/>'
                    f'<feFuncG type="linear" slope="{d}"/><feFuncB type="linear" slope="{d}"/>'
                    f'</feComponentTransfer></filter>')
        return f"url(#{fid})"

    def clip(self, shape):
        cid = self.uid("cp")
        self.define(f'<clipPath id="{cid}">{shape}</clipPath>')
        return f"url(#{cid})"

    def render(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">'
                f'<defs>{"".join(self.defs)}</defs>{"".join(self.parts)}</svg>\n')


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], None
        else:
            yield s


def f(v):
    """Short number text."""
    return f"{v:.2f}".rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


def ol(width=LINE, colour=INK):
    """The outline attributes every shape uses."""
    return f'stroke="{colour}" stroke-width="{f(width)}" stroke-linejoin="round" stroke-linecap="round"'


def g(content, transform=None, extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t} {extra}>{content}</g>"


def path(d, fill, outline=True, width=LINE, extra=""):
    o = ol(width) if outline else ('' if 'stroke=' in extra else 'stroke="none"')
    return f'<path d="{d}" fill="{fill}" {o} {extra}/>'


def circle(cx, cy, r, fill, outline=True, width=LINE, extra=""):
    o = ol(width) if outline else 'stroke="none"'
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" {o} {extra}/>'


def ellipse(cx, cy, rx, ry, fill, outline=True, width=LINE, extra=""):
    o = ol(width) if outline else 'stroke="none"'
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}" {o} {extra}/>'


def rect(x, y, w, h, fill, rx=0, outline=True, width=LINE, extra=""):
    o = ol(width) if outline else 'stroke="none"'
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" '
            f'fill="{fill}" {o} {extra}/>')


def line(x1, y1, x2, y2, colour=INK, width=LINE, extra=""):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{colour}" '
            f'stroke-width="{f(width)}" stroke-linecap="round" {extra}/>')


def poly(points, fill, outline=True, width=LINE, closed=True, extra=""):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    tag = "polygon" if closed else "polyline"
    o = ol(width) if outline else 'stroke="none"'
    return f'<{tag} points="{pts}" fill="{fill}" {o} {extra}/>'


def shine(d, opacity=0.45):
    """A soft highlight patch, no outline."""
    return f'<path d="{d}" fill="{SHINE}" opacity="{opacity}" stroke="none"/>'


def text(x, y, s, size, fill, outline=INK, width=4, anchor="middle", weight="bold",
         family=TITLE_FONT, extra=""):
    stroke = (f'stroke="{outline}" stroke-width="{f(width)}" stroke-linejoin="round" paint-order="stroke"'
              if outline else "")
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{family}" font-weight="{weight}" '
            f'font-size="{f(size)}" text-anchor="{anchor}" fill="{fill}" {stroke} {extra}>{s}</text>')


def blob_path(cx, cy, r, bumps, rng, wobble=0.18, start=0.0):
    """A closed cartoon cloud/foliage outline made of quadratic bumps."""
    pts = []
    for i in range(bumps):
        a = start + 2 * math.pi * i / bumps
        rr = r * (1 + rng.uniform(-wobble, wobble))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = f"M{f(pts[0][0])},{f(pts[0][1])}"
    for i in range(bumps):
        p0 = pts[i]
        p1 = pts[(i + 1) % bumps]
        mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
        dx, dy = mx - cx, my - cy
        k = 1.35
        d += f" Q{f(cx + dx * k)},{f(cy + dy * k)} {f(p1[0])},{f(p1[1])}"
    return d + " Z"


def cloud(cx, cy, w, h, fill="#ffffff", shade="#d8ecf7", outline=True):
    """A flat-bottomed cartoon cloud."""
    r = h / 2
    d = (f"M{f(cx - w / 2)},{f(cy + r)} "
         f"Q{f(cx - w / 2 - r * 0.6)},{f(cy + r)} {f(cx - w / 2 + r * 0.2)},{f(cy + r * 0.1)} "
         f"Q{f(cx - w / 2 + r * 0.3)},{f(cy - r * 0.8)} {f(cx - w * 0.15)},{f(cy - r * 0.6)} "
         f"Q{f(cx - w * 0.05)},{f(cy - r * 1.6)} {f(cx + w * 0.12)},{f(cy - r * 0.9)} "
         f"Q{f(cx + w * 0.35)},{f(cy - r * 1.3)} {f(cx + w * 0.38)},{f(cy - r * 0.2)} "
         f"Q{f(cx + w / 2 + r * 0.7)},{f(cy - r * 0.1)} {f(cx + w / 2)},{f(cy + r)} Z")
    body = path(d, fill, outline=outline)
    under = (f'<path d="M{f(cx - w / 2 + 4)},{f(cy + r - 1)} L{f(cx + w / 2 - 4)},{f(cy + r - 1)} '
             f'Q{f(cx)},{f(cy + r * 0.2)} {f(cx - w / 2 + 4)},{f(cy + r - 1)} Z" fill="{shade}" stroke="none"/>')
    return body + under


def periodic(width, terms, rng):
    """A seamless height function over [0, width): sum of sines with whole periods."""
    waves = [(amp, k, rng.uniform(0, 2 * math.pi)) for amp, k in terms]

    def h(x):
        return sum(a * math.sin(2 * math.pi * k * x / width + p) for a, k, p in waves)
    return h


def ridge(width, base, h, step=6, bottom=None):
    """Closed path of a seamless ridge y = base - h(x), filled down to bottom."""
    bottom = bottom if bottom is not None else base + 2000
    pts = [(x, base - h(x)) for x in range(0, width + step, step)]
    pts[-1] = (width, base - h(width))
    d = f"M-4,{f(bottom)} L-4,{f(pts[0][1])} "
    d += " ".join(f"L{f(float(x))},{f(y)}" for x, y in pts)
    d += f" L{width + 4},{f(pts[-1][1])} L{width + 4},{f(bottom)} Z"
    return d


def wrapped(width, x, span, draw):
    """Draws something at x and again shifted by the width where it crosses an edge,
    so that a picture tiles seamlessly."""
    out = draw(x)
    if x - span < 0:
        out += draw(x + width)
    if x + span > width:
        out += draw(x - width)
    return out


def rng_for(name):
    """A fixed generator per picture, so builds are reproducible."""
    return random.Random(sum(ord(c) * (i + 1) for i, c in enumerate(name)))


def cell(col, row, w, h, content):
    """Places one sheet cell's art: one unit below the cell top, matching the frame cut."""
    return g(content, f"translate({col * w},{row * h + 1})")
