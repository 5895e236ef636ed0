"""Level terrain sources: loading, shape expansion and the collision mask.

A level source (assets/levels/<Level>/terrain.json) is a list of vector
shapes painted in order. Each shape is solid ground of one material, or a
cut that frees what earlier shapes filled. The same expanded polygons feed
the mask rasteriser here and the artwork writer (art.py), so the two line up.
"""
import json
import math

import pngio


class SourceError(Exception):
    pass


# The steepest stairs a held direction climbs (tests/levels/HeroStepTest.cpp).
MAX_STEP_RISE = 4.0
MIN_STEP_TREAD = 8.0


def _points(value, where):
    if not isinstance(value, list) or len(value) < 2:
        raise SourceError("%s: expected a list of at least two [x, y] points" % where)
    pts = []
    for p in value:
        if not (isinstance(p, list) and len(p) == 2 and all(isinstance(c, (int, float)) for c in p)):
            raise SourceError("%s: bad point %r" % (where, p))
        pts.append((float(p[0]), float(p[1])))
    return pts


def smooth_line(pts, spacing=6.0):
    """Catmull-Rom through the points, flattened to short segments; ends stay put."""
    if len(pts) < 3:
        return list(pts)
    out = [pts[0]]
    ext = [pts[0]] + list(pts) + [pts[-1]]
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        n = max(1, int(math.hypot(p2[0] - p1[0], p2[1] - p1[1]) / spacing))
        for k in range(1, n + 1):
            t = k / n
            t2, t3 = t * t, t * t * t
            x = 0.5 * (2 * p1[0] + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2
                       + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * (2 * p1[1] + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2
                       + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            # Never overshoot the two points: flat stretches stay flat and crests stay where they are drawn.
            y = min(max(y, min(p1[1], p2[1])), max(p1[1], p2[1]))
            out.append((round(x, 2), round(y, 2)))
    return out


class Shape:
    """One painted shape: material (None for a cut), polygon, and the edges that face up."""

    def __init__(self, material, polygon, top=None, index=0, kind="points"):
        self.kind = kind
        self.material = material
        self.polygon = polygon
        self.top = top  # explicit walking line for ground shapes, else None
        self.index = index

    @property
    def is_cut(self):
        return self.material is None

    def bbox(self):
        xs = [p[0] for p in self.polygon]
        ys = [p[1] for p in self.polygon]
        return min(xs), min(ys), max(xs), max(ys)

    def top_runs(self):
        """Polylines along the upward-facing, not too steep edges: where grass, sand crests and caps go."""
        if self.top is not None:
            return [self.top]
        poly = self.polygon
        area = 0.0
        for i in range(len(poly)):
            x0, y0 = poly[i]
            x1, y1 = poly[(i + 1) % len(poly)]
            area += x0 * y1 - x1 * y0
        # With y down, a positive area means the points run clockwise on screen;
        # then an edge going right has the inside below it.
        sign = 1 if area > 0 else -1
        runs, cur = [], []
        for i in range(len(poly)):
            a, b = poly[i], poly[(i + 1) % len(poly)]
            dx, dy = b[0] - a[0], b[1] - a[1]
            facing_up = dx * sign > 0 and abs(dy) <= abs(dx) * 1.2
            if facing_up:
                if not cur:
                    cur = [a]
                cur.append(b)
            elif cur:
                runs.append(cur)
                cur = []
        if cur:
            if runs and runs[0][0] == cur[-1]:
                runs[0] = cur[:-1] + runs[0]
            else:
                runs.append(cur)
        return runs


def load_source(path):
    try:
        with open(path) as f:
            src = json.load(f)
    except (OSError, ValueError) as e:
        raise SourceError("%s: cannot read level source (%s)" % (path, e))
    for key in ("width", "height", "theme", "shapes"):
        if key not in src:
            raise SourceError("%s: missing '%s'" % (path, key))
    return src


def expand_shapes(src):
    shapes = []
    for i, s in enumerate(src["shapes"]):
        where = "shape %d" % (i + 1)
        mat = s.get("material")
        if s.get("cut"):
            mat = None
        elif not isinstance(mat, str):
            raise SourceError("%s: needs a material or \"cut\": true" % where)
        top = None
        if "ground" in s:
            top = _points(s["ground"], where)
            if s.get("smooth"):
                top = smooth_line(top)
            base = float(s.get("base", src["height"]))
            poly = top + [(top[-1][0], base), (top[0][0], base)]
        elif "points" in s:
            poly = _points(s["points"], where)
            if s.get("smooth"):
                poly = smooth_line(poly + [poly[0]])[:-1]
        elif "ledge" in s:
            x0, x1, t = (float(v) for v in s["ledge"])
            k = float(s.get("thick", 30))
            r = min(4.0, (x1 - x0) / 4)
            poly = [(x0, t + 2), (x0 + r, t), (x1 - r, t), (x1, t + 2), (x1 - 2, k + t - 4), (x1 - 10, t + k),
                    (x0 + 10, t + k), (x0 + 2, t + k - 4)]
        elif "stairs" in s:
            # A held direction walks up steps of at most 4 with treads of at least 8 (12 leaves a
            # margin); anything steeper stops the hero dead, so it is refused here.
            x0, y0, x1, y1 = (float(v) for v in s["stairs"])
            base = float(s.get("base", src["height"]))
            rise = float(s.get("rise", 4))
            n = max(1, math.ceil(abs(y1 - y0) / rise - 1e-9))
            dx, dy = (x1 - x0) / n, (y1 - y0) / n
            if abs(dy) > MAX_STEP_RISE + 1e-9:
                raise SourceError("%s: steps %.2f high; the hero walks up at most %g" % (where, abs(dy), MAX_STEP_RISE))
            if abs(dx) < MIN_STEP_TREAD - 1e-9:
                raise SourceError("%s: treads %.2f wide; the hero walks up steps only with treads of at least %g "
                                  "(make the stairs longer or use fewer steps)" % (where, abs(dx), MIN_STEP_TREAD))
            top = []
            x, y = x0, y0
            for _ in range(n):
                top += [(x, y), (x + dx / 2, y)]
                x += dx / 2
                y += dy
                top.append((x, y))
                x += dx / 2
            top.append((x1, y1))
            top = [top[0]] + [p for i, p in enumerate(top[1:], 1) if p != top[i - 1]]
            poly = top + [(x1, base), (x0, base)]
        elif "box" in s:
            b = s["box"]
            if not (isinstance(b, list) and len(b) == 4):
                raise SourceError("%s: box is [x, y, w, h]" % where)
            x, y, w, h = (float(v) for v in b)
            poly = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
        else:
            raise SourceError("%s: needs 'ground', 'ledge', 'points' or 'box'" % where)
        if len(poly) < 3:
            raise SourceError("%s: a shape needs at least three corners" % where)
        kind = next(k for k in ("ground", "ledge", "stairs", "points", "box") if k in s)
        shapes.append(Shape(mat, poly, top, i, kind))
    return shapes


def rasterise(shapes, width, height):
    """Alpha rows (bytes, 0 or 255): a pixel is solid when its centre lies in the last shape that covers it."""
    crossings = []
    for s in shapes:
        rows = {}
        poly = s.polygon
        for i in range(len(poly)):
            x0, y0 = poly[i]
            x1, y1 = poly[(i + 1) % len(poly)]
            if y0 == y1:
                continue
            if y0 > y1:
                x0, y0, x1, y1 = x1, y1, x0, y0
            r0 = max(0, math.ceil(y0 - 0.5))
            r1 = min(height, math.ceil(y1 - 0.5))
            slope = (x1 - x0) / (y1 - y0)
            for r in range(r0, r1):
                rows.setdefault(r, []).append(x0 + (r + 0.5 - y0) * slope)
        crossings.append(rows)
    full = b"\xff" * width
    empty = b"\x00" * width
    out = []
    for r in range(height):
        row = bytearray(width)
        for s, rows in zip(shapes, crossings):
            xs = rows.get(r)
            if not xs:
                continue
            xs.sort()
            fill = empty if s.is_cut else full
            for k in range(0, len(xs) - 1, 2):
                a = max(0, math.ceil(xs[k] - 0.5))
                b = min(width, math.ceil(xs[k + 1] - 0.5))
                if b > a:
                    row[a:b] = fill[:b - a]
        out.append(bytes(row))
    return out


def write_mask(path, alpha, width):
    """Grey+alpha PNG: white where solid, fully transparent where free."""
    white = b"\xff" * width

    def rows():
        for a in alpha:
            ga = bytearray(2 * width)
            ga[0::2] = white
            ga[1::2] = a
            yield ga

    pngio.write_png(path, width, len(alpha), rows(), 2)
