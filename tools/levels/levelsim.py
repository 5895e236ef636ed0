"""A model of the game's map collision, used to check that a level can be played.

It mirrors the game's two collision passes for a standing body (vertical pass,
then horizontal pass with its five probe heights, climb look-ahead, side edges
and container boxes) and runs the hero through walks and jumps at 60 frames per
second to find every place he can reach from a start point.
"""
import math

import pngio

DT = 1.0 / 60.0


class Mask:
    def __init__(self, width, height, alpha):
        self.width = width
        self.height = height
        self.rows = alpha

    @classmethod
    def load(cls, path):
        w, h, rows = pngio.read_png(path)
        return cls(w, h, pngio.alpha_rows(rows))

    def solid(self, x, y):
        if x < 0 or y < 0:
            return False
        xi, yi = int(x), int(y)
        if xi >= self.width or yi >= self.height:
            return False
        return self.rows[yi][xi] != 0

    def ground_below(self, cols, y, limit=None):
        """First y (whole unit) at or below y where any of the columns is solid, or None."""
        end = self.height if limit is None else min(self.height, int(y) + limit + 1)
        for yy in range(max(0, int(y)), end):
            row = self.rows[yy]
            for c in cols:
                ci = int(c)
                if 0 <= ci < self.width and row[ci]:
                    return yy
        return None


class Box:
    """A container's hit box, solid for the hero, coins and enemies; springs launch."""

    def __init__(self, x0, y0, x1, y1, spring=False, label=""):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1
        self.spring = spring
        self.label = label

    def holds(self, x, y):
        return self.x0 <= x <= self.x1 and self.y0 <= y <= self.y1


class Hero:
    """The hero's body: 24 wide, 62 tall, walking at 100, jumping at 350 under gravity 500."""
    HALF = 12
    H = 62

    def __init__(self, x, y):
        self.x, self.y = float(x), float(y)
        self.vt = 0.0
        self.vtx = 0.0
        self.on_air = False

    def hitbox(self):
        return (self.x - 12.5, self.y - 55.8, self.x + 12.5, self.y - 6.2)


def vertical_pass(m, boxes, b):
    vt = b.vt + 500 * DT
    if vt > 300:
        vt = 300
    b.vt = vt
    ny = b.y + vt * DT
    c0, c1 = b.x - 11, b.x + 11
    solid = m.solid
    landed_box = False
    if vt < 0:
        if solid(c0, ny - 62) or solid(c1, ny - 62):
            while solid(c0, ny - 62) or solid(c1, ny - 62):
                ny += 0.1
            b.vt = 0
            ny += 1
    elif solid(c0, ny) or solid(c1, ny):
        while solid(c0, ny) or solid(c1, ny):
            ny -= 0.1
        b.on_air = False
        b.vt = 0
    else:
        for bx in boxes:
            if bx.holds(b.x + 12, ny) or bx.holds(b.x - 12, ny):
                while bx.holds(b.x + 12, ny) or bx.holds(b.x - 12, ny):
                    ny -= 0.1
                b.on_air = False
                b.vt = 0
                landed_box = True
                break
    if not landed_box and not (solid(c0, ny + 5) or solid(c1, ny + 5)):
        b.on_air = True
    b.y = ny


def horizontal_pass(m, boxes, b, direction):
    if direction > 0:
        b.vtx = min(100.0, b.vtx + 300)
    elif direction < 0:
        b.vtx = max(-100.0, b.vtx - 300)
    elif b.on_air:
        b.vtx *= 0.5
        if -1 < b.vtx < 1:
            b.vtx = 0.0
    else:
        b.vtx = 0.0
    nx = b.x + b.vtx * DT
    solid = m.solid
    y = b.y
    if b.vtx != 0:
        for k, hy in enumerate((y, y - 10, y - 31, y - 46.5, y - 62)):
            if b.vtx > 0 and solid(nx + 13, hy):
                if k == 0 and not solid(nx + 17, hy - 4):
                    break
                while solid(nx + 13, hy):
                    nx -= 0.5
                nx -= 1
                b.vtx = 0.0
                break
            if b.vtx < 0 and solid(nx - 13, hy):
                if k == 0 and not solid(nx - 17, hy - 4):
                    break
                while solid(nx - 13, hy):
                    nx += 0.5
                nx += 1
                b.vtx = 0.0
                break
    if nx - 13 <= 0:
        while nx - 13 <= 0:
            nx += 0.5
        b.vtx = 0.0
    elif nx + 13 >= m.width:
        while nx + 13 >= m.width:
            nx -= 0.5
        b.vtx = 0.0
    else:
        for bx in boxes:
            if bx.holds(nx + 13, y - 5):
                while bx.holds(nx + 13, y - 5):
                    nx -= 0.5
                b.vtx = 0.0
                break
            if bx.holds(nx - 13, y - 5):
                while bx.holds(nx - 13, y - 5):
                    nx += 0.5
                b.vtx = 0.0
                break
    b.x = nx


def drop_body(m, cols, y, boxes=(), box_points=None, limit=None):
    """Where a body falling straight down from y comes to rest: (rest y, drop) or (None, None)."""
    g = m.ground_below(cols, y, limit)
    best = g
    if box_points is not None:
        for bx in boxes:
            if bx.y0 >= y and any(bx.x0 <= px <= bx.x1 for px in box_points):
                if best is None or bx.y0 < best:
                    best = bx.y0
    if best is None:
        return None, None
    return best, best - y


class Explorer:
    """Breadth-first search over the places where the hero stands, by simulated walks and jumps."""

    MAX_FRAMES = 400

    def __init__(self, mask, boxes, targets):
        self.m = mask
        self.boxes = boxes
        self.targets = targets  # list of (x0, y0, x1, y1, key)
        self.buckets = {}
        for t in targets:
            for bk in range(int(t[0]) // 64, int(t[2]) // 64 + 1):
                self.buckets.setdefault(bk, []).append(t)
        self.touched = {}  # key -> spot it was touched from
        self.spots = set()

    def _touch(self, b, origin):
        x0, y0, x1, y1 = b.hitbox()
        for bk in (int(x0) // 64, int(x1) // 64):
            for t in self.buckets.get(bk, ()):
                if t[4] not in self.touched and x0 < t[2] and x1 > t[0] and y0 < t[3] and y1 > t[1]:
                    self.touched[t[4]] = origin

    def _run(self, x, y, vt, plan, origin, min_frames=3):
        """plan(frame) -> direction. Returns the standing spot reached, or None."""
        b = Hero(x, y)
        b.vt = vt
        b.on_air = vt != 0
        m, boxes = self.m, self.boxes
        for f in range(self.MAX_FRAMES):
            vertical_pass(m, boxes, b)
            d = plan(f)
            horizontal_pass(m, boxes, b, d)
            self._touch(b, origin)
            if b.y > m.height + 100:
                return None
            if not b.on_air and f >= min_frames:
                return (b.x, b.y)
        return None

    @staticmethod
    def key(spot):
        return (int(round(spot[0] / 6.0)), int(round(spot[1] / 3.0)))

    def settle(self, x, y):
        b = Hero(x, y)
        b.on_air = True
        for f in range(self.MAX_FRAMES):
            vertical_pass(self.m, self.boxes, b)
            horizontal_pass(self.m, self.boxes, b, 0)
            if not b.on_air:
                return (b.x, b.y)
        return None

    def on_spring(self, x, y):
        return any(bx.spring and bx.x0 - 12 <= x <= bx.x1 + 12 and abs(bx.y0 - y) < 1.5 for bx in self.boxes)

    def explore(self, starts):
        queue = []
        seen = {}
        for s in starts:
            if s is not None:
                k = self.key(s)
                if k not in seen:
                    seen[k] = s
                    queue.append(s)
        i = 0
        while i < len(queue):
            sx, sy = queue[i]
            i += 1
            origin = (sx, sy)
            b = Hero(sx, sy)
            self._touch(b, origin)
            plans = []
            launches = [-350.0]
            if self.on_spring(sx, sy):
                launches.append(-500.0)
            for d in (1, -1):
                plans.append((0.0, lambda f, d=d: d if f < 6 else 0, 6))
                for vt in launches:
                    for start in (0, 14, 28, 40):
                        plans.append((vt, lambda f, d=d, s=start: d if f >= s else 0, 3))
                    plans.append((vt, lambda f, d=d: d if f < 22 else 0, 3))
            for vt in launches:
                plans.append((vt, lambda f: 0, 3))
            for vt, plan, mf in plans:
                spot = self._run(sx, sy, vt, plan, origin, mf)
                if spot is None:
                    continue
                k = self.key(spot)
                if k not in seen:
                    seen[k] = spot
                    queue.append(spot)
        self.spots = set(seen)
        return list(seen.values())


def box_overlap(a, b):
    return a[0] < b[2] and a[2] > b[0] and a[1] < b[3] and a[3] > b[1]


def hypot(a, b):
    return math.hypot(a, b)
