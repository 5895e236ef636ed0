"""Short-lived effects: flames, bursts, splats, dust, sparkles, smoke and the note card."""
import math

from svg import OUT, circle, ellipse, poly, path, line, polar, star, n, mix, blob, group, rect, Rng
from sheet import on_ground, centred


def radial(gid, stops):
    s = "".join(f'<stop offset="{n(o)}" stop-color="{c}" stop-opacity="{n(a)}"/>' for o, c, a in stops)
    return f'<defs><radialGradient id="{gid}">{s}</radialGradient></defs>'


def fire_dot(row):
    w, h = row["cell"]
    frames = []
    for i, (core, edge) in enumerate((("#fff6a0", "#ffb224"), ("#ffd04a", "#ff7a1c"), ("#ff9a2a", "#e8391c"))):
        gid = f"dot{i}"
        art = radial(gid, ((0, core, 1), (0.55, edge, 0.95), (1, edge, 0)))
        art += path("M0,5.5 C-4.6,5.5 -5.5,1 -3.6,-1.8 C-2.4,-3.6 -0.8,-4.6 0,-5.8 C0.8,-4.6 2.4,-3.6 3.6,-1.8 C5.5,1 4.6,5.5 0,5.5 Z",
                    f"url(#{gid})", stroke=None)
        frames.append(centred(w, h, art))
    return frames


def burst_frame(i):
    """Picture i (0-based) of the fireball's burst: a flash, a swelling puff, then smoke."""
    t = i / 7
    rnd = Rng(11 + i)
    out = ""
    if i < 6:
        r = 2.5 + 4.6 * min(1, t * 1.6)
        out += path(blob(0, 0, r, 9, 0.25, 20 + i), "#ff7a1c", width=1.1)
        out += path(blob(0.5, 0, r * 0.68, 8, 0.2, 30 + i), "#ffd04a", stroke=None)
        out += circle(0.6, 0, r * 0.32, "#fffbe0", stroke=None)
    for k in range(6 if i >= 2 else 0):
        a = k * 60 + i * 9
        d = 5 + i * 0.55
        x, y = polar(0, 0, d, a)
        x *= 1.3
        s = max(0.6, 2.0 - i * 0.2)
        col = "#ffb224" if i < 5 else "#9a9aa4"
        out += circle(x, y, s, col, width=0.8)
    if i >= 5:
        for k in range(4):
            x, y = rnd.range(-6, 6), rnd.range(-4, 4)
            out += circle(x, y, 3.2 - (i - 5) * 0.6, "#c4c4ce", stroke="#8a8a98", width=0.8, extra=f'opacity="{n(1 - (i - 5) * 0.3)}"')
    return out


def fireball_burst(row):
    w, h = row["cell"]
    return [centred(w, h, burst_frame(i)) for i in range(8)]


def splat(row):
    w, h = row["cell"]
    goo, light = "#7ccf45", "#b8ef8a"
    frames = []
    for i in range(4):
        spread = [6, 9, 11, 12][i]
        height = [7, 5, 3.2, 1.8][i]
        art = path(f"M{-spread},0 C{-spread},{-height} {n(-spread * 0.4)},{n(-height * 1.5)} 0,{n(-height * 1.5)} "
                   f"C{n(spread * 0.4)},{n(-height * 1.5)} {spread},{-height} {spread},0 Z", goo, width=1.2)
        for k in range(3 if i < 3 else 0):
            x = (-1 + k) * (5 + i * 3)
            y = -height * 1.5 - 3 - (2 - abs(k - 1)) * (2 + i * 2) + i * 1.5
            art += circle(x, y, 1.8 - i * 0.35, goo, width=0.9)
        art += ellipse(-spread * 0.3, -height * 0.9, spread * 0.25, height * 0.25, light, stroke=None)
        frames.append(on_ground(w, h, art))
    return frames


def splash(row):
    w, h = row["cell"]
    frames = []
    for i in range(5):
        s = [0.5, 0.8, 1.0, 1.05, 1.1][i]
        fade = [1, 1, 0.95, 0.8, 0.6][i]
        art = ""
        for k, (dx, dy, r) in enumerate(((-4, -3, 3), (4, -3, 3), (0, -5, 3.6), (-7, -1.5, 2), (7, -1.5, 2))):
            art += circle(dx * s, (dy - i * 0.8) * s, r * s, "#efe3c8", stroke="#a08a62", width=0.9)
        for k in range(4):
            a = -150 + k * 40
            x, y = polar(0, -2, 4 + i * 2.2, a)
            art += circle(x, y, 1.1, "#d9c7a0", stroke="#a08a62", width=0.6)
        frames.append(on_ground(w, h, group(art, extra=f'opacity="{n(fade)}"')))
    return frames


def coin_sparkle(row):
    w, h = row["cell"]
    frames = []
    for i in range(4):
        r = [3.5, 7, 6, 3.5][i]
        art = poly(star(0, 0, r, r * 0.3, 4, -90), "#fff6b0", stroke="#e0a020", width=0.9)
        art += poly(star(0, 0, r * 0.55, r * 0.2, 4, -45), "#ffffff", stroke=None)
        for k in range(3 if i else 0):
            x, y = polar(0, 0, 4 + i * 1.2, k * 120 + i * 25)
            art += circle(x, y, 0.9, "#ffe14d", stroke=None)
        frames.append(centred(w, h, group(art, extra=f'opacity="{n([1, 1, 0.9, 0.6][i])}"')))
    return frames


def sand_particle(row):
    w, h = row["cell"]
    frames = []
    for i in range(10):
        rnd = Rng(300 + i)
        art = ""
        for k in range(2 + i % 3):
            art += path(blob(rnd.range(-3, 3), rnd.range(-3, 3), 1.4 + rnd.range(0, 1.3), 6, 0.3, 400 + i * 7 + k),
                        ["#e9c36c", "#d9a94f", "#f3d78e"][k % 3], width=0.8)
        frames.append(centred(w, h, art))
    return frames


def blast(row):
    w, h = row["cell"]
    art = path(blob(0, 0, 26, 14, 0.16, 7), "#f0521e", width=1.5)
    art += path(blob(0, 1, 19, 12, 0.16, 8), "#ffb224", stroke=None)
    art += path(blob(0, 1.5, 11, 10, 0.2, 9), "#fff27a", stroke=None)
    art += circle(-1, 2, 5, "#fffbe6", stroke=None)
    return [centred(w, h, art)]


def debris(row):
    w, h = row["cell"]
    art = path(blob(0, 0, 3.6, 6, 0.3, 17), "#5a4236", width=1.0) + circle(-1, -1, 0.7, "#8a6a5a", stroke=None)
    return [centred(w, h, art)]


def splinter(row):
    w, h = row["cell"]
    return [centred(w, h, poly([(-3, -1.5), (0.5, -3), (3, 0.5), (-0.5, 2.8)], "#a4a8b0", width=0.9))]


def smoke(row):
    w, h = row["cell"]
    art = ""
    for k, (x, y, r) in enumerate(((-3, 1.5, 4.6), (3, 1.5, 4.4), (0, -2.5, 5.2))):
        art += circle(x, y, r, "#b4b4c0", stroke="#8e8e9c", width=0.9)
    for k, (x, y, r) in enumerate(((-3, 1.5, 3.6), (3, 1.5, 3.4), (0, -2.5, 4.2))):
        art += circle(x, y, r, "#c8c8d2", stroke=None)
    art += circle(-1.5, -4, 1.8, "#eeeef4", stroke=None)
    return [centred(w, h, group(art, extra='opacity="0.9"'))]


def note_card(row):
    w, h = row["size"]
    out = rect(6, 8, w - 12, h - 14, "#000000", stroke=None, rx=14, extra='opacity="0.25"')
    out += rect(3, 3, w - 12, h - 14, "#fff4d8", width=2.4, rx=14)
    out += rect(10, 10, w - 26, h - 28, None, stroke="#e0b860", width=1.4, rx=9)
    out += rect(24, 40, w - 48, 30, "#ffe6a8", stroke=None, rx=6)
    out += line([(30, 70), (w - 30, 70)], "#e0b860", 1.2)
    out += circle(w - 40, 30, 14, "#2e7de0", width=2.0)
    out += path(f"M{w - 45},26 C{w - 45},19 {w - 35},19 {w - 35},26 C{w - 35},30 {w - 40},30 {w - 40},34", None, stroke="#ffffff", width=3.0)
    out += circle(w - 40, 39, 1.8, "#ffffff", stroke=None)
    for x, y in ((18, 18), (w - 26, h - 26), (18, h - 26)):
        out += poly(star(x, y, 5, 2, 4, 0), "#e0b860", width=0.9)
    return [out]


DRAWERS = {
    "fire_dot": fire_dot,
    "fireball_burst": fireball_burst,
    "splat": splat,
    "splash": splash,
    "coin_sparkle": coin_sparkle,
    "sand_particle": sand_particle,
    "explosion_blast": blast,
    "explosion_debris": debris,
    "splinter": splinter,
    "smoke": smoke,
    "note_card": note_card,
}
