"""The level map: island, level spots, arrow, tick, separator; and the start screen's level pictures."""
import math

from style import (INK, GRASS, GRASS_DARK, GRASS_LIGHT, SAND, SAND_DARK, SAND_SHADE, WOOD, WOOD_DARK,
                   WOOD_LIGHT, STONE, STONE_DARK, STONE_LIGHT, RED, YELLOW, ORANGE, GOLD, GOLD_DARK,
                   asset, blob_path, cell, circle, ellipse, f, g, line, path, poly, rect, rng_for, shine)
from menu import outlined

# Where the game puts each level's name/score text on the map; boards go under them.
TEXT_BOARDS = [(96, 116), (221, 111), (356, 216), (196, 196)]
# Spot positions (bottom centre of each 100x100 cell), in level order.
SPOTS = [(150, 150), (280, 140), (420, 240), (225, 210)]


def palm(x, y, s=1.0):
    trunk = path(f"M{f(x - 2 * s)},{f(y)} Q{f(x - 4 * s)},{f(y - 14 * s)} {f(x + 2 * s)},{f(y - 26 * s)} "
                 f"L{f(x + 5 * s)},{f(y - 25 * s)} Q{f(x)},{f(y - 13 * s)} {f(x + 3 * s)},{f(y)} Z", WOOD, width=1.6)
    leaves = ""
    for a in (-160, -120, -60, -20, -95):
        r = math.radians(a)
        tx, ty = x + 3.5 * s + 15 * s * math.cos(r), y - 26 * s + 15 * s * math.sin(r) + 6 * s
        leaves += path(f"M{f(x + 3.5 * s)},{f(y - 26 * s)} Q{f((x + 3.5 * s + tx) / 2)},{f(y - 34 * s)} {f(tx)},{f(ty)} "
                       f"Q{f((x + 3.5 * s + tx) / 2)},{f(y - 26 * s)} {f(x + 3.5 * s)},{f(y - 26 * s)} Z", GRASS, width=1.4)
    return trunk + leaves


def pyramid(doc, x, base, w, h):
    left = poly([(x - w / 2, base), (x, base - h), (x, base)], doc.linear([(0, "#ffe29a"), (1, SAND)]))
    right = poly([(x, base), (x, base - h), (x + w / 2, base)], SAND_SHADE)
    rows = "".join(line(x - w / 2 * k, base - h * (1 - k), x + w / 2 * k, base - h * (1 - k), SAND_SHADE, 1)
                   for k in (0.33, 0.66))
    return left + right + rows


def desert_art(doc):
    out = ellipse(52, 64, 44, 9, doc.linear([(0, SAND), (1, SAND_DARK)]))
    out += pyramid(doc, 66, 64, 34, 24) + pyramid(doc, 44, 64, 48, 36)
    out += palm(16, 64, 1.0)
    out += circle(86, 60, 2.5, GRASS_DARK, width=1.2) + path("M84,62 l0,-8 M88,62 l0,-6", "none", width=2.4)
    return out


def building(doc, x, top, w, base, colour, roof):
    out = rect(x, top, w, base - top, colour)
    out += rect(x - 2, top - 4, w + 4, 5, roof)
    for wy in range(int(top) + 6, int(base) - 8, 9):
        for wx in range(int(x) + 3, int(x + w) - 5, 7):
            out += rect(wx, wy, 4, 5, "#fff3a0", width=1)
    return out


def city_art(doc):
    out = ellipse(50, 72, 46, 9, doc.linear([(0, STONE_LIGHT), (1, STONE)]))
    out += building(doc, 12, 34, 20, 72, "#ef8a5a", "#9b4a2c")
    out += building(doc, 56, 26, 20, 72, "#58b7c9", "#2f7888")
    out += building(doc, 32, 14, 24, 72, "#f2c94c", "#b88a1e")
    out += building(doc, 74, 42, 16, 72, "#b783e0", "#744a9c")
    out += line(44, 14, 44, 4, INK, 2) + circle(44, 4, 2, RED, width=1.2)
    return out


def round_tree(doc, x, base, r, colour):
    trunk = rect(x - 3, base - r, 6, r, WOOD, width=1.6)
    crown = circle(x, base - r - r * 0.7, r, doc.radial([(0, GRASS_LIGHT), (1, colour)], cx=0.4, cy=0.3))
    hi = shine(f"M{f(x - r * 0.6)},{f(base - r * 1.8)} Q{f(x - r * 0.3)},{f(base - r * 2.3)} {f(x + r * 0.2)},{f(base - r * 2.25)} "
               f"Q{f(x - r * 0.3)},{f(base - r * 2)} {f(x - r * 0.6)},{f(base - r * 1.8)} Z", 0.5)
    return trunk + crown + hi


def pine(doc, x, base, h, colour):
    trunk = rect(x - 2.5, base - 8, 5, 8, WOOD, width=1.5)
    w = h * 0.36
    tiers = ""
    for i in range(3):
        top = base - 6 - h + i * h * 0.22
        bot = base - 6 - h * 0.45 + i * h * 0.2
        ww = w * (0.6 + 0.25 * i)
        tiers += poly([(x - ww, bot), (x, top), (x + ww, bot)], colour)
    return trunk + tiers


def forest_art(doc):
    out = ellipse(50, 78, 46, 9, doc.linear([(0, GRASS), (1, GRASS_DARK)]))
    out += pine(doc, 24, 78, 56, "#2f8f3a") + pine(doc, 78, 78, 50, "#2f8f3a")
    out += round_tree(doc, 52, 80, 17, "#3faa3a")
    out += circle(36, 76, 4, RED, width=1.2) + circle(35, 75, 1, "#ffffff", outline=False)
    return out


def tower(doc, x, top, w, base, roof=True):
    out = rect(x, top, w, base - top, doc.linear([(0, STONE_LIGHT), (1, STONE)], x2=1, y2=0))
    if roof:
        out += poly([(x - 3, top), (x + w / 2, top - w * 0.9), (x + w + 3, top)], "#d9463b")
        out += line(x + w / 2, top - w * 0.9, x + w / 2, top - w * 0.9 - 7, INK, 1.6)
        out += poly([(x + w / 2, top - w * 0.9 - 7), (x + w / 2 + 7, top - w * 0.9 - 5), (x + w / 2, top - w * 0.9 - 3)],
                    YELLOW, width=1.2)
    out += rect(x + w / 2 - 2, top + 8, 4, 7, "#3a2f56", rx=2, width=1)
    return out


def castle_art(doc):
    out = ellipse(50, 88, 46, 8, doc.linear([(0, GRASS), (1, GRASS_DARK)]))
    wall = rect(22, 58, 56, 30, doc.linear([(0, STONE_LIGHT), (1, STONE)]))
    crenel = "".join(rect(x, 53, 7, 6, STONE_LIGHT) for x in range(24, 76, 11))
    out += crenel + wall
    out += path("M42,88 L42,74 A8,8 0 0 1 58,74 L58,88 Z", WOOD_DARK)
    out += line(46, 74, 46, 88, INK, 1) + line(54, 74, 54, 88, INK, 1)
    out += tower(doc, 10, 48, 16, 88) + tower(doc, 74, 48, 16, 88) + tower(doc, 41, 38, 18, 58)
    return out


LEVEL_ART = [desert_art, city_art, forest_art, castle_art]


def padlock(cx, cy):
    shackle = (path(f"M{cx - 7},{cy} L{cx - 7},{cy - 6} A7,7 0 0 1 {cx + 7},{cy - 6} L{cx + 7},{cy}", "none", width=7) +
               path(f"M{cx - 7},{cy} L{cx - 7},{cy - 6} A7,7 0 0 1 {cx + 7},{cy - 6} L{cx + 7},{cy}", "none", width=3.5,
                    extra='style="stroke:#cfd3e0"'))
    body = rect(cx - 11, cy - 2, 22, 18, "#f3b83a", rx=3)
    hole = circle(cx, cy + 5, 2.6, INK, outline=False) + rect(cx - 1, cy + 6, 2, 6, INK, outline=False)
    hi = rect(cx - 8, cy + 1, 16, 3, "#ffffff", outline=False, extra='opacity="0.5"')
    return shackle + body + hi + hole


@asset("map_items", 400, 200)
def map_items(doc):
    grey = doc.greyed()
    lock_at = [(52, 46), (50, 42), (50, 46), (50, 60)]
    for i, art in enumerate(LEVEL_ART):
        frame_open = 2 * i          # frames 1, 3, 5, 7
        frame_locked = 2 * i + 1    # frames 2, 4, 6, 8
        body = art(doc)
        doc.add(cell(frame_open % 4, frame_open // 4, 100, 100, body))
        lx, ly = lock_at[i]
        doc.add(cell(frame_locked % 4, frame_locked // 4, 100, 100,
                     g(body, extra=f'filter="{grey}"') + padlock(lx, ly)))


@asset("map_arrow", 40, 36)
def map_arrow(doc):
    fill = doc.linear([(0, "#ffe066"), (1, ORANGE)])
    doc.add(path("M13,2 L27,2 L27,16 L37,16 L20,34 L3,16 L13,16 Z", fill, width=2.2))
    doc.add(shine("M15,4 L19,4 L19,18 L11,18 Z", 0.55))


@asset("map_tick", 32, 30)
def map_tick(doc):
    d = "M4,16 L12,24 L28,5"
    doc.add(path(d, "none", width=10), path(d, "none", width=6, extra='style="stroke:#4cd640"'))
    doc.add(path("M6,15 L12,21", "none", width=1.6, extra='style="stroke:#c9ffb0"'))


@asset("map_separator", 4, 16)
def map_separator(doc):
    doc.add(rect(1, 1, 2, 14, "#ffffff", rx=1, width=1, extra='stroke-opacity="0.6"'))


def island_shape(cx, cy, rx, ry, rng, bumps=22):
    pts = []
    for i in range(bumps):
        a = 2 * math.pi * i / bumps
        k = 1 + rng.uniform(-0.07, 0.07)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    d = f"M{f(pts[0][0])},{f(pts[0][1])}"
    for i in range(bumps):
        p1, p2 = pts[(i + 1) % bumps], pts[(i + 2) % bumps]
        mx, my = (p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2
        d += f" Q{f(p1[0])},{f(p1[1])} {f(mx)},{f(my)}"
    return d + " Z"


def board(x, y, w=94, h=21):
    out = rect(x + 1, y + 2, w, h, INK, rx=4, outline=False, extra='opacity="0.35"')
    out += rect(x, y, w, h, WOOD_DARK, rx=4)
    out += line(x + 4, y + h / 2, x + w - 4, y + h / 2, "#6a3f1a", 1, extra='opacity="0.7"')
    out += circle(x + 4, y + 4, 1.2, WOOD_LIGHT, outline=False) + circle(x + w - 4, y + 4, 1.2, WOOD_LIGHT, outline=False)
    return out


def patch(doc, cx, cy, rx, ry, fill, rng, outline=True):
    return path(island_shape(cx, cy, rx, ry, rng, 12), fill, outline=outline, width=1.5)


@asset("map_island", 600, 350)
def map_island(doc):
    rng = rng_for("map_island")
    out = rect(0, 0, 600, 350, doc.linear([(0, "#164f93"), (0.12, "#1f64ad"), (1, "#2a86c8")]), outline=False)
    for _ in range(60):
        x, y = rng.uniform(0, 600), rng.uniform(26, 345)
        if ((x - 300) / 270) ** 2 + ((y - 165) / 150) ** 2 < 1.0:
            continue
        w = rng.uniform(6, 12)
        out += path(f"M{f(x)},{f(y)} q{f(w / 2)},-4 {f(w)},0 q{f(w / 2)},-4 {f(w)},0", "none", outline=False,
                    extra='stroke="#bfe6ff" stroke-width="1.5" stroke-linecap="round" opacity="0.6"')
    out += path(island_shape(300, 163, 258, 136, rng), "#78c4e6", outline=False, extra='opacity="0.5"')
    out += path(island_shape(300, 160, 246, 126, rng), doc.linear([(0, "#ffe6a0"), (1, SAND_DARK)]), width=2.5)
    out += path(island_shape(300, 158, 232, 112, rng), doc.linear([(0, GRASS_LIGHT), (1, GRASS)]), width=2)
    # level regions
    out += patch(doc, 150, 96, 78, 52, doc.linear([(0, "#ffe49a"), (1, SAND)]), rng)
    for x, y in [(92, 78), (112, 96), (176, 70), (206, 110)]:
        out += path(f"M{x - 8},{y} q8,-5 16,0", "none", width=1.2, extra='style="stroke:#d6a24a"')
    out += patch(doc, 283, 88, 56, 46, doc.linear([(0, "#d9dbe6"), (1, STONE)]), rng)
    out += patch(doc, 432, 195, 92, 60, doc.linear([(0, "#3fae45"), (1, "#23762d")]), rng)
    out += patch(doc, 228, 186, 54, 34, doc.linear([(0, "#9aa07e"), (1, "#6f7d5c")]), rng)
    # the trail through the levels, in order
    trail = "M150,140 C190,150 230,150 266,134 C330,120 360,160 400,200 C430,236 380,262 300,246 C262,240 244,228 232,205"
    out += path(trail, "none", width=7, extra='opacity="0.45"')
    out += path(trail, "none", outline=False,
                extra='stroke="#fff3c4" stroke-width="3" stroke-dasharray="6 6" stroke-linecap="round"')
    # scenery
    for x, y, s in [(78, 142, 0.9), (95, 152, 0.7), (214, 60, 0.8)]:
        out += palm(x, y, s)
    for x, y in [(360, 150), (492, 170), (505, 215), (470, 252), (372, 258), (350, 200), (515, 190)]:
        out += round_tree(doc, x, y, 7, "#2f8f3a")
    for x, y in [(120, 210), (156, 228), (330, 236), (300, 262), (470, 120), (540, 160)]:
        out += circle(x, y, 4, "#9aa1b5", width=1.3) + circle(x - 1, y - 1, 1.2, "#ffffff", outline=False)
    for x, y in [(95, 200), (118, 250), (270, 280), (520, 235), (455, 105)]:
        out += "".join(circle(x + dx, y + dy, 2, c, width=0.9) for dx, dy, c in
                       [(0, 0, "#ff7ab0"), (5, 2, YELLOW), (-4, 3, "#ffffff")])
    # compass rose in the sea
    cx, cy = 40, 200
    out += circle(cx, cy, 16, "#f7e6b8", width=1.8)
    out += poly([(cx, cy - 15), (cx + 4, cy), (cx, cy + 15), (cx - 4, cy)], RED, width=1.2)
    out += poly([(cx - 15, cy), (cx, cy - 4), (cx + 15, cy), (cx, cy + 4)], "#ffffff", width=1.2)
    out += circle(cx, cy, 2, INK, outline=False)
    # little boat
    out += path("M520,300 L556,300 L550,310 L526,310 Z", WOOD, width=1.6) + line(538, 300, 538, 278, INK, 1.6)
    out += poly([(539, 279), (552, 296), (539, 296)], "#ffffff", width=1.4)
    for x, y in TEXT_BOARDS:
        out += board(x, y)
    doc.add(out)


def level_scene(doc, index):
    """A framed 100x100 picture of one level for the start screen."""
    sky = [("#6cc8f5", "#ffe6a8"), ("#4fa6e6", "#bfe3ff"), ("#3f9bd0", "#cdeccb"), ("#473a7a", "#9a86c4")][index]
    ground = [SAND, STONE, GRASS, "#6f7d5c"][index]
    clip = doc.clip('<rect x="4" y="4" width="92" height="92" rx="12"/>')
    inner = rect(0, 0, 100, 100, doc.linear([(0, sky[0]), (1, sky[1])]), outline=False)
    if index == 0:
        inner += circle(78, 24, 10, YELLOW, width=1.5)
    elif index == 3:
        inner += circle(76, 22, 8, "#fdf6d8", width=1.5) + circle(73, 20, 8, sky[0], outline=False)
        inner += "".join(circle(x, y, 1, "#ffffff", outline=False) for x, y in [(20, 18), (40, 12), (58, 28), (88, 40)])
    inner += rect(0, 82, 100, 20, ground, outline=False)
    art = LEVEL_ART[index](doc)
    inner += g(art, "translate(4,6) scale(0.92)")
    frame = (rect(4, 4, 92, 92, "none", rx=12, width=6, extra=f'style="stroke:{INK}"') +
             rect(4, 4, 92, 92, "none", rx=12, width=3.5, extra=f'style="stroke:{GOLD}"') +
             rect(2.2, 2.2, 95.6, 95.6, "none", rx=13.5, width=1, extra=f'style="stroke:{GOLD_DARK}"'))
    return g(inner, extra=f'clip-path="{clip}"') + frame


@asset("level_pictures", 100, 400)
def level_pictures(doc):
    for i in range(4):
        doc.add(g(level_scene(doc, i), f"translate(0,{i * 100})"))
