"""Small SVG building blocks shared by every character and object drawing.

Every helper returns a string of SVG elements. Coordinates are in sheet units
(one unit is one pixel of the rasterised sheet); y grows downwards.
"""
import math

# One dark outline colour for the whole cast keeps the style cohesive.
OUT = "#231a2e"
LINE = 1.3


def n(v):
    """Formats a number compactly so the generated files stay small and stable."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{n(x)},{n(y)}" for x, y in points)


def attrs(fill=None, stroke=OUT, width=LINE, extra=""):
    a = []
    a.append(f'fill="{fill}"' if fill else 'fill="none"')
    if stroke:
        a.append(f'stroke="{stroke}" stroke-width="{n(width)}" stroke-linejoin="round" stroke-linecap="round"')
    if extra:
        a.append(extra)
    return " ".join(a)


def circle(cx, cy, r, fill, stroke=OUT, width=LINE, extra=""):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" {attrs(fill, stroke, width, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=OUT, width=LINE, rot=0, extra=""):
    t = f' transform="rotate({n(rot)} {n(cx)} {n(cy)})"' if rot else ""
    return f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}"{t} {attrs(fill, stroke, width, extra)}/>'


def rect(x, y, w, h, fill, stroke=OUT, width=LINE, rx=0, extra=""):
    r = f' rx="{n(rx)}"' if rx else ""
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"{r} {attrs(fill, stroke, width, extra)}/>'


def poly(points, fill, stroke=OUT, width=LINE, extra=""):
    return f'<polygon points="{pts(points)}" {attrs(fill, stroke, width, extra)}/>'


def line(points, color=OUT, width=LINE, extra=""):
    return f'<polyline points="{pts(points)}" {attrs(None, color, width, extra)}/>'


def path(d, fill, stroke=OUT, width=LINE, extra=""):
    return f'<path d="{d}" {attrs(fill, stroke, width, extra)}/>'


def limb(points, width, color, outline=OUT, line_w=LINE):
    """A rounded stroke with a dark rim: the outline is a wider stroke drawn underneath."""
    return (line(points, outline, width + 2 * line_w) + line(points, color, width))


def group(body, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    e = f" {extra}" if extra else ""
    return f"<g{t}{e}>{body}</g>"


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def star(cx, cy, r_out, r_in, points=5, rot=-90):
    p = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        p.append(polar(cx, cy, r, rot + i * 180 / points))
    return p


def blob(cx, cy, r, bumps, jitter, seed, rot=0):
    """A closed smooth lumpy outline (clouds, rocks, splats) as a path string."""
    rnd = Rng(seed)
    radii = [r * (1 + jitter * (rnd.next() * 2 - 1)) for _ in range(bumps)]
    p = [polar(cx, cy, radii[i], rot + i * 360 / bumps) for i in range(bumps)]
    return smooth_closed(p)


def smooth_closed(p):
    """Catmull-Rom through the points, closed, as cubic Bezier path data."""
    k = len(p)
    d = f"M{n(p[0][0])},{n(p[0][1])}"
    for i in range(k):
        p0, p1, p2, p3 = p[(i - 1) % k], p[i], p[(i + 1) % k], p[(i + 2) % k]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{n(c1[0])},{n(c1[1])} {n(c2[0])},{n(c2[1])} {n(p2[0])},{n(p2[1])}"
    return d + "Z"


def mix(c1, c2, t):
    """Blends two #rrggbb colours; t = 0 gives c1."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


class Rng:
    """A tiny deterministic generator so every build draws the same pictures."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7FFFFFFF
        return self.s / 0x7FFFFFFF

    def range(self, a, b):
        return a + (b - a) * self.next()
