"""Parallax layers of the four level backgrounds, the floor tiles and the castle wall tile.

Layers repeat seamlessly left to right: ridges are sums of whole-period sines and every
object near an edge is drawn again one picture-width away.
"""
import math

from style import (INK, GRASS, GRASS_DARK, GRASS_LIGHT, SAND, SAND_DARK, SAND_SHADE, WOOD, WOOD_DARK,
                   STONE, STONE_DARK, STONE_LIGHT, RED, YELLOW, asset, circle, cloud, ellipse, f, g,
                   line, path, periodic, poly, rect, ridge, rng_for, shine, wrapped)

SOFT = "#7a6a8a"   # outline of far layers: the same cartoon line, lighter with distance


def soft_path(d, fill, colour=SOFT, width=1.5, extra=""):
    return (f'<path d="{d}" fill="{fill}" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linejoin="round" {extra}/>')


def sky(doc, w, h, stops):
    return rect(0, 0, w, h, doc.linear(stops), outline=False)


def clouds(w, rng, count, y0, y1, scale=1.0):
    out = ""
    for i in range(count):
        x = (i + rng.uniform(0.1, 0.9)) * w / count
        y = rng.uniform(y0, y1)
        cw, ch = rng.uniform(60, 110) * scale, rng.uniform(18, 28) * scale
        out += wrapped(w, x, cw, lambda xx, y=y, cw=cw, ch=ch: cloud(xx, y, cw, ch))
    return out


# ---------------------------------------------------------------- desert

def cactus(x, base, s):
    green, dark = "#5cb84a", "#3c8a34"
    body = rect(x - 5 * s, base - 44 * s, 10 * s, 44 * s, green, rx=5 * s, width=1.8)
    arm_l = path(f"M{f(x - 5 * s)},{f(base - 20 * s)} L{f(x - 13 * s)},{f(base - 20 * s)} Q{f(x - 16 * s)},{f(base - 20 * s)} "
                 f"{f(x - 16 * s)},{f(base - 24 * s)} L{f(x - 16 * s)},{f(base - 34 * s)} Q{f(x - 16 * s)},{f(base - 38 * s)} "
                 f"{f(x - 12 * s)},{f(base - 38 * s)} Q{f(x - 9 * s)},{f(base - 38 * s)} {f(x - 9 * s)},{f(base - 34 * s)} "
                 f"L{f(x - 9 * s)},{f(base - 27 * s)} L{f(x - 5 * s)},{f(base - 27 * s)}", green, width=1.8)
    arm_r = path(f"M{f(x + 5 * s)},{f(base - 26 * s)} L{f(x + 12 * s)},{f(base - 26 * s)} Q{f(x + 15 * s)},{f(base - 26 * s)} "
                 f"{f(x + 15 * s)},{f(base - 30 * s)} L{f(x + 15 * s)},{f(base - 40 * s)} Q{f(x + 15 * s)},{f(base - 43 * s)} "
                 f"{f(x + 12 * s)},{f(base - 43 * s)} Q{f(x + 8 * s)},{f(base - 43 * s)} {f(x + 8 * s)},{f(base - 40 * s)} "
                 f"L{f(x + 8 * s)},{f(base - 32 * s)} L{f(x + 5 * s)},{f(base - 32 * s)}", green, width=1.8)
    ribs = line(x, base - 40 * s, x, base - 4 * s, dark, 1.2)
    hi = rect(x - 3 * s, base - 40 * s, 2 * s, 30 * s, "#ffffff", rx=1, outline=False, extra='opacity="0.35"')
    return arm_l + arm_r + body + ribs + hi


def rock(doc, x, base, s, fill="#c99a62"):
    d = (f"M{f(x - 14 * s)},{f(base)} Q{f(x - 15 * s)},{f(base - 10 * s)} {f(x - 6 * s)},{f(base - 14 * s)} "
         f"Q{f(x + 4 * s)},{f(base - 18 * s)} {f(x + 12 * s)},{f(base - 8 * s)} Q{f(x + 15 * s)},{f(base - 2 * s)} "
         f"{f(x + 14 * s)},{f(base)} Z")
    return path(d, fill, width=1.8) + shine(f"M{f(x - 8 * s)},{f(base - 10 * s)} Q{f(x - 3 * s)},{f(base - 15 * s)} "
                                              f"{f(x + 3 * s)},{f(base - 13 * s)} Q{f(x - 3 * s)},{f(base - 11 * s)} "
                                              f"{f(x - 8 * s)},{f(base - 10 * s)} Z", 0.4)


def far_pyramid(x, base, w, h, light, shade):
    return (soft_path(f"M{f(x - w / 2)},{f(base)} L{f(x)},{f(base - h)} L{f(x)},{f(base)} Z", light) +
            soft_path(f"M{f(x)},{f(base)} L{f(x)},{f(base - h)} L{f(x + w / 2)},{f(base)} Z", shade))


@asset("bg_desert_far", 1130, 400)
def bg_desert_far(doc):
    w, h = 1130, 400
    rng = rng_for("bg_desert_far")
    out = sky(doc, w, h, [(0, "#3fa6e6"), (0.45, "#9fd8f2"), (0.72, "#ffe6a8")])
    out += circle(330, 90, 90, doc.radial([(0, "#fff6c0", 0.8), (1, "#fff6c0", 0)]), outline=False)
    out += circle(330, 90, 34, doc.radial([(0, "#fffbe0"), (1, "#ffd65a")]), width=2, extra='style="stroke:#e8a83a"')
    out += clouds(w, rng, 5, 40, 150)
    dunes1 = periodic(w, [(14, 2), (8, 5), (4, 9)], rng)
    for x, pw, ph in [(180, 120, 70), (260, 70, 40), (760, 150, 88), (860, 80, 46)]:
        out += far_pyramid(x, 292 - dunes1(x) + 6, pw, ph, "#f4d6a0", "#dfb57a")
    out += soft_path(ridge(w, 292, dunes1, bottom=h), doc.linear([(0, "#f7dfaa"), (1, "#efc98a")]))
    dunes2 = periodic(w, [(12, 3), (6, 7)], rng)
    out += soft_path(ridge(w, 322, dunes2, bottom=h), doc.linear([(0, "#f2cf8a"), (1, "#e6b86e")]), "#b48a5a")
    doc.add(out)


@asset("bg_desert_near", 1980, 400)
def bg_desert_near(doc):
    w, h = 1980, 400
    rng = rng_for("bg_desert_near")
    dunes = periodic(w, [(18, 3), (10, 7), (4, 13)], rng)
    out = ""
    # objects standing on the dunes are drawn behind the dune body's front edge
    stands = []
    for i in range(9):
        x = (i + rng.uniform(0.2, 0.8)) * w / 9
        kind = rng.choice(["cactus", "cactus", "rock", "palm"])
        stands.append((x, kind, rng.uniform(0.8, 1.25)))
    for x, kind, s in stands:
        base = 334 - dunes(x) + 4
        if kind == "cactus":
            out += wrapped(w, x, 20 * s, lambda xx, b=base, s=s: cactus(xx, b, s))
        elif kind == "rock":
            out += wrapped(w, x, 18 * s, lambda xx, b=base, s=s: rock(doc, xx, b, s))
        else:
            out += wrapped(w, x, 30 * s, lambda xx, b=base, s=s: palm_tree(xx, b, s * 1.4))
    out += path(ridge(w, 334, dunes, bottom=h + 4), doc.linear([(0, SAND), (0.5, SAND_DARK)]), width=2)
    ripples = periodic(w, [(3, 11), (2, 23)], rng)
    out += path(ridge(w, 362, ripples, bottom=h + 4), SAND_SHADE, outline=False, extra='opacity="0.35"')
    for i in range(40):
        x = (i + rng.uniform(0, 1)) * w / 40
        y = 334 - dunes(x) + rng.uniform(8, 40)
        if y < h - 4:
            out += wrapped(w, x, 10, lambda xx, y=y: path(f"M{f(xx - 8)},{f(y)} q8,-4 16,0", "none", outline=False,
                                                         extra=f'stroke="{SAND_SHADE}" stroke-width="1.4" stroke-linecap="round"'))
    doc.add(out)


def palm_tree(x, base, s):
    trunk = path(f"M{f(x - 3 * s)},{f(base)} Q{f(x - 6 * s)},{f(base - 20 * s)} {f(x + 3 * s)},{f(base - 38 * s)} "
                 f"L{f(x + 7 * s)},{f(base - 37 * s)} Q{f(x)},{f(base - 20 * s)} {f(x + 4 * s)},{f(base)} Z", WOOD, width=1.8)
    rings = "".join(line(x - 3 * s + k * 0.5, base - k * 4 * s, x + 3 * s + k * 0.5, base - k * 4 * s - 1, WOOD_DARK, 1)
                    for k in range(1, 9))
    leaves = ""
    top_x, top_y = x + 5 * s, base - 38 * s
    for a in (-170, -130, -90, -50, -10):
        r = math.radians(a)
        tx, ty = top_x + 22 * s * math.cos(r), top_y + 22 * s * math.sin(r) + 10 * s
        mx, my = (top_x + tx) / 2, (top_y + ty) / 2
        leaves += path(f"M{f(top_x)},{f(top_y)} Q{f(mx)},{f(my - 10 * s)} {f(tx)},{f(ty)} "
                       f"Q{f(mx)},{f(my - 2 * s)} {f(top_x)},{f(top_y)} Z", GRASS, width=1.6)
    return trunk + rings + leaves + circle(top_x - 2, top_y + 3, 3 * s, WOOD_DARK, width=1.2)


# ---------------------------------------------------------------- city

def tower_block(x, top, bw, base, fill, window, roof, rng, outline=INK, width=2.0, lit=0.3):
    out = (f'<rect x="{f(x)}" y="{f(top)}" width="{f(bw)}" height="{f(base - top)}" fill="{fill}" '
           f'stroke="{outline}" stroke-width="{width}" stroke-linejoin="round"/>')
    out += (f'<rect x="{f(x - 3)}" y="{f(top - 5)}" width="{f(bw + 6)}" height="6" fill="{roof}" '
            f'stroke="{outline}" stroke-width="{width}" stroke-linejoin="round"/>')
    cols = max(1, int((bw - 8) // 11))
    gap = (bw - cols * 7) / (cols + 1)
    for wy in range(int(top) + 10, int(base) - 14, 16):
        for c in range(cols):
            wx = x + gap + c * (7 + gap)
            colour = "#fff3a0" if rng.random() < lit else window
            out += (f'<rect x="{f(wx)}" y="{wy}" width="7" height="9" fill="{colour}" stroke="{outline}" '
                    f'stroke-width="{f(width * 0.6)}"/>')
    return out


@asset("bg_city_far", 1130, 400)
def bg_city_far(doc):
    w, h = 1130, 400
    rng = rng_for("bg_city_far")
    out = sky(doc, w, h, [(0, "#4aa8ea"), (0.6, "#bfe6ff"), (1, "#e9f7ff")])
    out += clouds(w, rng, 5, 30, 140)
    x = 0.0
    blocks = []
    while x < w:
        bw = rng.uniform(40, 80)
        blocks.append((x, bw, rng.uniform(170, 280)))
        x += bw + rng.uniform(-6, 8)
    scale = w / x
    for bx, bw, top in blocks:
        bx, bw = bx * scale, bw * scale
        out += wrapped(w, bx + bw / 2, bw / 2 + 4, lambda xx, bw=bw, top=top: tower_block(
            xx - bw / 2, top, bw, h + 4, "#a9c6e4", "#c7dcf0", "#93b2d4", rng_for(f"b{int(xx)}"), "#7f9dc0", 1.5, 0.1))
    out += rect(0, 340, w, 60, "#9ab8d8", outline=False)
    doc.add(out)


@asset("bg_city_near", 1980, 400)
def bg_city_near(doc):
    w, h = 1980, 400
    rng = rng_for("bg_city_near")
    palette = [("#ef8a5a", "#9b4a2c"), ("#58b7c9", "#2f7888"), ("#f2c94c", "#b88a1e"), ("#b783e0", "#744a9c"),
               ("#7ccf6a", "#3f8a34"), ("#f07b9a", "#a8405c"), ("#e9e2d0", "#a49a80")]
    out = ""
    n = 22
    for i in range(n):
        cx = (i + 0.5) * w / n + rng.uniform(-10, 10)
        bw = rng.uniform(60, 84)
        top = rng.uniform(150, 260)
        fill, roof = rng.choice(palette)
        seed = rng.random()

        def block(xx, bw=bw, top=top, fill=fill, roof=roof, seed=seed):
            r = rng_for(f"c{seed:.6f}")
            s = tower_block(xx - bw / 2, top, bw, h + 4, fill, "#2f3f63", roof, r)
            if seed < 0.3:  # a water tower on the roof
                s += rect(xx - 9, top - 25, 18, 16, WOOD, rx=2) + line(xx - 6, top - 9, xx - 8, top - 4, INK, 2)
                s += line(xx + 6, top - 9, xx + 8, top - 4, INK, 2) + poly([(xx - 11, top - 25), (xx, top - 34), (xx + 11, top - 25)], WOOD_DARK)
            elif seed < 0.5:  # an antenna with a red light
                s += line(xx, top - 5, xx, top - 30, INK, 2) + circle(xx, top - 31, 3, RED, width=1.4)
            return s
        out += wrapped(w, cx, bw / 2 + 6, block)
    # street-level awnings and lamp posts in front
    for i in range(12):
        x = (i + 0.5) * w / 12
        out += wrapped(w, x, 10, lambda xx: line(xx, 392, xx, 318, "#3c4660", 3.5) + circle(xx, 314, 6, "#fff3a0", width=2))
    doc.add(out)


# ---------------------------------------------------------------- forest

def treeline(doc, w, base, h, count, radius, fill, rng, outline, width):
    """A seamless row of round crowns along a ridge, filled down to the bottom."""
    shapes = ""
    for i in range(count):
        x = (i + rng.uniform(0.2, 0.8)) * w / count
        r = radius * rng.uniform(0.75, 1.25)
        y = base - h(x)
        shapes += wrapped(w, x, r, lambda xx, y=y, r=r: f'<circle cx="{f(xx)}" cy="{f(y)}" r="{f(r)}"/>')
    body = f'<path d="{ridge(w, base + radius * 0.4, h, bottom=2000)}"/>'
    return (f'<g fill="{outline}" stroke="{outline}" stroke-width="{width * 2}">{shapes}{body}</g>'
            f'<g fill="{fill}" stroke="none">{shapes}{body}</g>')


@asset("bg_forest_far", 960, 900)
def bg_forest_far(doc):
    w, h = 960, 900
    rng = rng_for("bg_forest_far")
    out = sky(doc, w, h, [(0, "#46b4ec"), (0.3, "#bfeaf2"), (0.42, "#dff5e0")])
    out += clouds(w, rng, 4, 50, 170)
    mountains = periodic(w, [(40, 2), (22, 5), (8, 11)], rng)
    out += soft_path(ridge(w, 260, mountains, step=8, bottom=h), doc.linear([(0, "#9bb7d8"), (0.4, "#86a6c8")]), "#6f8db0")
    far = periodic(w, [(14, 2), (8, 5), (4, 11)], rng)
    out += treeline(doc, w, 262, far, 40, 15, doc.linear([(0, "#6fb59a"), (0.2, "#4f9a80"), (1, "#1c3f35")],
                                                            units="userSpaceOnUse", y1=280, y2=900), rng, "#4a7f6f", 0.8)
    doc.add(out)


@asset("bg_forest_mid", 1470, 900)
def bg_forest_mid(doc):
    w, h = 1470, 900
    rng = rng_for("bg_forest_mid")
    ridge_h = periodic(w, [(22, 2), (14, 5), (6, 11)], rng)
    out = ""
    out += treeline(doc, w, 318, ridge_h, 34, 26,
                    doc.linear([(0, "#5cb650"), (0.1, "#3f9440"), (0.4, "#24603a"), (1, "#132c1c")],
                               units="userSpaceOnUse", y1=260, y2=900),
                    rng, "#234d2c", 1.2)
    low = periodic(w, [(8, 3), (5, 7)], rng)
    out += treeline(doc, w, 372, low, 44, 18,
                    doc.linear([(0, "#3f9440"), (0.2, "#2c6e38"), (1, "#10261a")], units="userSpaceOnUse", y1=330, y2=900),
                    rng, "#1d4026", 1.2)
    for i in range(30):
        x = (i + rng.uniform(0.2, 0.8)) * w / 30
        y = 300 - ridge_h(x) - rng.uniform(10, 26)
        out += wrapped(w, x, 14, lambda xx, y=y: path(f"M{f(xx - 12)},{f(y + 6)} Q{f(xx)},{f(y - 6)} {f(xx + 12)},{f(y + 6)}",
                                                      "none", outline=False,
                                                      extra='stroke="#9ee07a" stroke-width="2" opacity="0.6" stroke-linecap="round"'))
    doc.add(out)


def big_tree(doc, x, s, rng):
    bark = doc.linear([(0, "#7a4e2c"), (0.5, "#5a3820"), (1, "#3a2412")], x2=1, y2=0)
    tw = 26 * s
    trunk = path(f"M{f(x - tw / 2)},{f(900)} L{f(x - tw / 2 + 4)},{f(200)} L{f(x + tw / 2 - 4)},{f(200)} "
                 f"L{f(x + tw / 2)},{f(900)} Z", bark, width=2)
    roots = path(f"M{f(x - tw / 2 - 14)},{f(372)} Q{f(x - tw / 2)},{f(360)} {f(x - tw / 2 + 2)},{f(330)} L{f(x + tw / 2 - 2)},{f(330)} "
                 f"Q{f(x + tw / 2)},{f(360)} {f(x + tw / 2 + 14)},{f(372)} Z", bark, width=2)
    lines = "".join(line(x + rng.uniform(-tw / 4, tw / 4), y, x + rng.uniform(-tw / 4, tw / 4), y + 30, "#3a220e", 1.4)
                    for y in range(230, 860, 70))
    blobs = [(x + dx * s, y, r * s * rng.uniform(0.85, 1.15)) for dx, y, r in
             [(0, 150, 56), (-70, 196, 36), (70, 192, 38), (-44, 112, 40), (40, 106, 42), (-96, 160, 28),
              (100, 150, 30), (0, 76, 34), (-30, 206, 34), (34, 210, 32)]]
    shapes = "".join(f'<circle cx="{f(bx)}" cy="{f(by)}" r="{f(br)}"/>' for bx, by, br in blobs)
    crown = (f'<g fill="{INK}" stroke="{INK}" stroke-width="4">{shapes}</g>'
             f'<g fill="{doc.radial([(0, "#6fc24a"), (0.6, "#3f9a3a"), (1, "#23692c")], cx=0.4, cy=0.3)}">{shapes}</g>')
    hi = "".join(shine(f"M{f(bx - br * 0.6)},{f(by - br * 0.1)} Q{f(bx - br * 0.5)},{f(by - br * 0.7)} {f(bx)},{f(by - br * 0.75)} "
                       f"Q{f(bx - br * 0.3)},{f(by - br * 0.4)} {f(bx - br * 0.6)},{f(by - br * 0.1)} Z", 0.35)
                 for bx, by, br in blobs[3:5] + blobs[7:8])
    vine = path(f"M{f(x - 40 * s)},{f(200)} Q{f(x - 46 * s)},{f(250)} {f(x - 38 * s)},{f(290)}", "none", outline=False,
                extra='stroke="#2f7a2c" stroke-width="2.5" stroke-linecap="round"')
    vine += "".join(ellipse(x - 43 * s + k, y, 4, 2.2, "#4fa83f", width=1) for k, y in [(0, 228), (2, 256), (4, 282)])
    return trunk + lines + roots + vine + crown + hi


def bush(x, y, s):
    shapes = "".join(f'<circle cx="{f(x + dx * s)}" cy="{f(y + dy * s)}" r="{f(r * s)}"/>'
                     for dx, dy, r in [(-18, 0, 14), (0, -6, 18), (18, 0, 14)])
    return (f'<g fill="{INK}" stroke="{INK}" stroke-width="4">{shapes}</g><g fill="#4fb04a">{shapes}</g>' +
            circle(x - 6 * s, y - 10 * s, 4 * s, "#ffffff", outline=False, extra='opacity="0.3"') +
            circle(x + 10 * s, y - 2 * s, 2.6, "#ff6a8a", width=1) + circle(x - 14 * s, y + 2 * s, 2.6, YELLOW, width=1))


@asset("bg_forest_near", 2320, 900)
def bg_forest_near(doc):
    w, h = 2320, 900
    rng = rng_for("bg_forest_near")
    out = ""
    n = 7
    for i in range(n):
        x = (i + rng.uniform(0.3, 0.7)) * w / n
        s = rng.uniform(0.85, 1.15)
        seed = rng.random()
        out += wrapped(w, x, 120 * s, lambda xx, s=s, seed=seed: big_tree(doc, xx, s, rng_for(f"t{seed:.5f}")))
    for i in range(12):
        x = (i + rng.uniform(0.2, 0.8)) * w / 12
        out += wrapped(w, x, 40, lambda xx: bush(xx, 372, 1.0))
    doc.add(out)


# ---------------------------------------------------------------- castle and floors

@asset("bg_castle_wall", 200, 200)
def bg_castle_wall(doc):
    rng = rng_for("bg_castle_wall")
    out = rect(0, 0, 200, 200, "#2e2840", outline=False)
    bw, bh = 50, 25
    tones = ["#5b5377", "#544c70", "#615a7e", "#4f486a", "#585174"]
    for row in range(8):
        off = 0 if row % 2 == 0 else bw / 2
        for c in range(-1, 5):
            x = c * bw + off
            # tone by the brick's place within the tile, so the copies across an edge agree
            tone = tones[(row * 7 + (c % 4) * 3 + (row * (c % 4)) % 3) % len(tones)]
            brick = rect(x + 1.5, row * bh + 1.5, bw - 3, bh - 3, tone, rx=3, width=1.5,
                         extra='style="stroke:#2a2338"')
            top = rect(x + 3.5, row * bh + 3, bw - 7, 3, "#ffffff", rx=1.5, outline=False, extra='opacity="0.12"')
            out += brick + top
    # the bricks were drawn from x -50 to 250, so the edges match; add cracks and moss inside the tile
    for _ in range(3):
        x, y = rng.uniform(20, 180), rng.uniform(20, 180)
        out += path(f"M{f(x)},{f(y)} l{f(rng.uniform(-6, 6))},5 l{f(rng.uniform(-6, 6))},5", "none", outline=False,
                    extra='stroke="#2a2338" stroke-width="1.2"')
    for _ in range(2):
        x, y = rng.uniform(20, 180), rng.uniform(20, 180)
        out += ellipse(x, y, rng.uniform(5, 9), 3, "#5f8a4a", outline=False, extra='opacity="0.4"')
    doc.add(out)


def tile_scatter(w, h, rng, count, draw):
    out = ""
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        for dx in (-w, 0, w):
            for dy in (-h, 0, h):
                out += draw(x + dx, y + dy)
    return out


@asset("floor_desert", 100, 50)
def floor_desert(doc):
    rng = rng_for("floor_desert")
    out = rect(0, 0, 100, 50, SAND, outline=False)
    for k, y in enumerate((8, 24, 40)):
        hh = periodic(100, [(2.5, 2), (1.5, 3)], rng)
        pts = " ".join(f"L{x},{f(y + hh(x))}" for x in range(0, 101, 5))
        out += f'<path d="M0,{f(y + hh(0))} {pts}" fill="none" stroke="{SAND_DARK}" stroke-width="2.2" stroke-linecap="round"/>'
    out += tile_scatter(100, 50, rng, 6, lambda x, y: circle(x, y, 1.6, SAND_SHADE, outline=False))
    out += tile_scatter(100, 50, rng, 4, lambda x, y: circle(x, y, 1.2, "#fff2c0", outline=False))
    doc.add(out)


@asset("floor_city", 100, 50)
def floor_city(doc):
    out = rect(0, 0, 100, 50, "#8c8fa3", outline=False)
    tones = ["#b3b5c6", "#a9abbd", "#bcbecd", "#a4a6b8"]
    for row in range(2):
        off = 0 if row == 0 else 25
        for c in range(-1, 3):
            x = c * 50 + off
            out += rect(x + 1.5, row * 25 + 1.5, 47, 22, tones[(row + c) % 4], rx=3, width=1.4,
                        extra='style="stroke:#5d6078"')
            out += rect(x + 4, row * 25 + 3.5, 40, 2.5, "#ffffff", rx=1, outline=False, extra='opacity="0.25"')
    doc.add(out)


@asset("floor_forest", 100, 50)
def floor_forest(doc):
    rng = rng_for("floor_forest")
    out = rect(0, 0, 100, 50, "#5cb84a", outline=False)
    out += tile_scatter(100, 50, rng, 5, lambda x, y: ellipse(x, y, 9, 4, "#4aa23e", outline=False))
    out += tile_scatter(100, 50, rng, 14, lambda x, y: path(f"M{f(x - 3)},{f(y)} l3,-6 l3,6", "none", outline=False,
                                                            extra='stroke="#2f7a2c" stroke-width="1.5" stroke-linecap="round"'))
    out += tile_scatter(100, 50, rng, 3, lambda x, y: circle(x, y, 1.8, YELLOW, outline=False))
    out += tile_scatter(100, 50, rng, 3, lambda x, y: circle(x, y, 1.8, "#ffffff", outline=False))
    doc.add(out)


@asset("floor_forest_hole", 50, 50)
def floor_forest_hole(doc):
    out = rect(0, 0, 50, 50, doc.linear([(0, "#5cb84a"), (0.12, "#6b4224"), (0.3, "#2a1a0e"), (1, "#0d0805")],
                                          x2=1, y2=0), outline=False)
    out += rect(0, 0, 4, 50, "#3f9a2a", outline=False)
    out += "".join(path(f"M4,{y} q4,3 0,7", "none", outline=False,
                        extra='stroke="#3f9a2a" stroke-width="2" stroke-linecap="round"') for y in (4, 20, 36))
    out += "".join(circle(x, y, 1.6, "#8a5a32", outline=False) for x, y in [(9, 10), (12, 30), (8, 44)])
    doc.add(out)
