"""Collectibles, the door, containers and scenery."""
import math

from svg import OUT, circle, ellipse, poly, path, line, limb, polar, star, n, mix, smooth_closed, blob, group, rect, Rng
from sheet import on_ground, centred

GOLD, GOLD_DARK, GOLD_LIGHT = "#ffc83a", "#d98e12", "#fff0a0"
WOOD, WOOD_DARK, WOOD_LIGHT = "#b8743a", "#7a4620", "#d9975a"


def coin_face(width, colour, dark, light, flip):
    """A coin seen turning: width is the visible fraction of its face."""
    r = 7.0
    rx = max(0.9, r * width)
    out = ""
    if width < 0.99:
        out += ellipse(0.9 * (1 if flip else -1), -8, rx, r, dark)
    out += ellipse(0, -8, rx, r, colour)
    if width > 0.3:
        out += ellipse(0, -8, rx * 0.62, r * 0.62, None, stroke=dark, width=1.0)
        out += line([(0, -11.2), (0, -4.8)], dark, 1.3 if width > 0.7 else 0.9)
        out += ellipse(-rx * 0.35, -10.5, rx * 0.18, 1.4, light, stroke=None)
    return out


def coins(colour, dark, light):
    def draw(row):
        w, h = row["cell"]
        return [on_ground(w, h, coin_face(k, colour, dark, light, i == 3)) for i, k in enumerate((1.0, 0.55, 0.12, 0.55))]
    return draw


def heart(row):
    w, h = row["cell"]
    d = "M0,-3 C-4,-7 -11,-10 -11,-16 C-11,-20.5 -7.5,-22.5 -5.2,-22.5 C-2.8,-22.5 -0.8,-21 0,-19 C0.8,-21 2.8,-22.5 5.2,-22.5 C7.5,-22.5 11,-20.5 11,-16 C11,-10 4,-7 0,-3 Z"
    art = path(d, "#ef3b4a", width=1.4)
    art += path("M-7.5,-17.5 C-7.5,-19.5 -6,-20.3 -4.8,-20.2", None, stroke="#ffffff", width=1.6)
    art += circle(-8, -15, 0.9, "#ffb3bb", stroke=None)
    return [on_ground(w, h, art)]


def lamp(row):
    w, h = row["cell"]
    # drawn around the lamp's centre; the spout tip sits 16 units right of it on the centre line
    art = path("M-15,1 C-19,1 -19,-5 -14,-4.5", None, stroke=OUT, width=3.6) + path("M-15,1 C-19,1 -19,-5 -14,-4.5", None, stroke=GOLD, width=1.8)
    art += path("M6,1 C10,0 12,-1 16,0 L16.5,1.6 C12,2.2 10,4 6,5.5 Z", GOLD)
    art += path("M-13,1 C-13,8 -5,10 0,10 C6,10 9,6 9,1 Z", GOLD)
    art += path("M-9,10 L-11,11.3 L11,11.3 L9,10 Z", GOLD_DARK, width=1.0)
    art += ellipse(-2, 1, 11.5, 2.6, GOLD_DARK)
    art += path("M-7,0.5 C-7,-4 -4,-6 -2,-6 C0,-6 3,-4 3,0.5 Z", GOLD)
    art += circle(-2, -7.3, 1.6, GOLD_DARK, width=1.0)
    art += ellipse(-6, 5, 2.2, 1.4, GOLD_LIGHT, stroke=None)
    art += circle(-2, 5.5, 1.3, "#2ec4e6", width=0.8)
    return [centred(w, h, art)]


def lamp_flame(row):
    w, h = row["cell"]
    frames = []
    for i in range(5):
        sway = [0, 1.2, -0.8, 0.6, -1.3][i]
        tall = [8.6, 9.2, 8.0, 9.4, 8.4][i]
        outer = path(f"M0,-0.6 C-3.8,-0.6 -4,-3.6 -2.4,-5.5 C-1.2,-7 {n(sway * 0.6)},{n(-tall + 2)} {n(sway)},{n(-tall)} "
                     f"C{n(1.6 + sway * 0.3)},{n(-tall + 3)} 3.8,-4.5 3.6,-2.8 C3.4,-1 2,-0.6 0,-0.6 Z", "#ff8a1f", width=0.9)
        inner = path(f"M0,-1.4 C-1.8,-1.4 -1.8,-3.2 -0.9,-4.3 C-0.4,-5 {n(sway * 0.4)},{n(-tall + 3.8)} {n(sway * 0.5)},{n(-tall + 3)} "
                     f"C1.2,-4.6 1.9,-3.2 1.7,-2.4 C1.5,-1.6 1,-1.4 0,-1.4 Z", "#fff27a", stroke=None)
        frames.append(on_ground(w, h, outer + inner))
    return frames


def exit_key(row):
    w, h = row["cell"]
    key = circle(-8, -8, 7.5, GOLD, width=1.5) + circle(-8, -8, 3.2, None, stroke=OUT, width=1.3)
    key += circle(-8, -8, 3.2, None, stroke=GOLD_DARK, width=0.6)
    key += limb([(-3, -3), (12, 12)], 4.2, GOLD, line_w=1.4)
    key += poly([(6.5, 9), (9.5, 6), (13, 9.5), (10, 12.5)], GOLD, width=1.1)
    key += poly([(10.5, 13.5), (13.5, 10.5), (16, 13), (13, 16)], GOLD, width=1.1)
    key += line([(-11.5, -10.5), (-10, -12)], GOLD_LIGHT, 1.4) + line([(-1.5, -3), (10, 8.5)], GOLD_LIGHT, 1.0)
    key += circle(-8, -8, 1.3, "#e8344a", width=0.7)
    frames = [centred(w, h, key)]
    for k, (x, y) in enumerate(((-14, -12), (-4, -2), (6, 8), (13, 13))):
        frames.append(centred(w, h, key + poly(star(x, y, 4.6, 1.1, 4, 0), "#ffffff", stroke="#ffe27a", width=0.8)))
    return frames


def door_art(opening):
    """The magic door; opening runs from 0 (shut) to 1 (wide open)."""
    out = path("M-19.5,0 L-19.5,-44 C-19.5,-58 -10,-65 0,-65 C10,-65 19.5,-58 19.5,-44 L19.5,0 Z", "#8c7bb8", width=1.4)
    out += path("M-14.5,0 L-14.5,-43 C-14.5,-53 -7,-59.5 0,-59.5 C7,-59.5 14.5,-53 14.5,-43 L14.5,0 Z", "#2b1f4a", width=1.2)
    for k, (x, y) in enumerate(((-17, -10), (-17, -24), (-17, -38), (17, -10), (17, -24), (17, -38), (-12, -56), (0, -62.5), (12, -56))):
        out += circle(x, y, 1.0, "#b5a8dd", stroke=None)
    # glowing swirl of the portal, shown as the door opens
    if opening > 0:
        out += ellipse(0, -30, 10 * opening + 2, 20, "#6a4cc7", stroke=None, extra='opacity="0.9"')
        out += path("M0,-30 C6,-34 5,-42 -1,-42 C-9,-42 -10,-28 -2,-22 C6,-17 14,-26 10,-38", None, stroke="#9ef0ff", width=1.4 * opening + 0.4)
        out += circle(0, -30, 3.5 * opening + 1, "#e6fbff", stroke=None)
    # the door leaf swings on its left hinge: its width shrinks
    lw = 29 * (1 - opening) + 3 * opening
    x0 = -14.5
    leaf = (f"M{n(x0)},0 L{n(x0)},-43 C{n(x0)},-53 {n(x0 + lw * 0.26)},-59.5 {n(x0 + lw * 0.5)},-59.5 "
            f"C{n(x0 + lw * 0.74)},-59.5 {n(x0 + lw)},-53 {n(x0 + lw)},-43 L{n(x0 + lw)},0 Z")
    out += path(leaf, WOOD, width=1.2)
    if lw > 8:
        for k in (0.33, 0.66):
            out += line([(x0 + lw * k, -57), (x0 + lw * k, -1)], WOOD_DARK, 0.9)
        out += line([(x0 + 1, -40), (x0 + lw - 1, -40)], GOLD_DARK, 1.6) + line([(x0 + 1, -14), (x0 + lw - 1, -14)], GOLD_DARK, 1.6)
        kx = x0 + lw * 0.8
        out += circle(kx, -27, 1.8, GOLD, width=0.9)
        out += ellipse(x0 + lw * 0.5, -49, 3.2 * lw / 29, 3.2, "#9ef0ff", width=0.9)
    out += path("M-21,0 L-21,-3 L21,-3 L21,0 Z", "#6a5a94", width=1.2)
    return out


def door(row):
    w, h = row["cell"]
    return [on_ground(w, h, door_art(o)) for o in (0, 0.35, 0.7, 1.0, 0)]


def help_sign(row):
    w, h = row["cell"]
    art = rect(-1.6, -14, 3.2, 14, WOOD_DARK, width=1.1)
    art += rect(-10.5, -23.5, 21, 13, WOOD, width=1.3, rx=2)
    art += line([(-9, -17), (9, -17)], WOOD_DARK, 0.7)
    art += path("M-2.6,-19.6 C-2.6,-22.6 2.8,-22.6 2.8,-19.6 C2.8,-17.6 0.2,-17.6 0.2,-15.4", None, stroke="#ffffff", width=3.6)
    art += path("M-2.6,-19.6 C-2.6,-22.6 2.8,-22.6 2.8,-19.6 C2.8,-17.6 0.2,-17.6 0.2,-15.4", None, stroke="#2e7de0", width=1.8)
    art += circle(0.2, -12.6, 1.0, "#2e7de0", stroke="#ffffff", width=0.6)
    art += ellipse(0, -0.6, 5, 1.1, "#6b5a3a", stroke=None, extra='opacity="0.5"')
    return [on_ground(w, h, art)]


def barrel(mark):
    art = path("M-14,-1 C-16.5,-10 -16.5,-20 -14,-29 L14,-29 C16.5,-20 16.5,-10 14,-1 Z", WOOD, width=1.4)
    for x in (-8, 0, 8):
        art += path(f"M{x},-29 C{x * 1.15},-20 {x * 1.15},-10 {x},-1", None, stroke=WOOD_DARK, width=0.8)
    for y in (-25, -5):
        art += path(f"M-15.2,{y} Q0,{y + 1.8} 15.2,{y}", None, stroke="#5a5f6e", width=2.8)
    art += ellipse(0, -29, 14, 2.4, WOOD_LIGHT, width=1.2)
    art += mark
    return art


def drum(row):
    w, h = row["cell"]
    mark = circle(0, -15, 5.2, GOLD, width=1.1) + line([(0, -17.5), (0, -12.5)], GOLD_DARK, 1.3)
    return [on_ground(w, h, barrel(mark))]


def drum_goblin(row):
    w, h = row["cell"]
    mark = poly([(-2, -19), (-10, -23), (-6, -16)], "#7ccf45", width=1.0) + poly([(2, -19), (10, -23), (6, -16)], "#7ccf45", width=1.0)
    mark += circle(0, -15, 5.4, "#7ccf45", width=1.1)
    mark += circle(-2, -16.5, 1.2, "#ffe45c", width=0.6) + circle(2, -16.5, 1.2, "#ffe45c", width=0.6)
    mark += path("M-2.4,-12.5 Q0,-11 2.4,-12.5", None, width=0.9)
    return [on_ground(w, h, barrel(mark))]


def spring_box(row):
    w, h = row["cell"]
    frames = []
    for k, lift in enumerate((0, 7, 15, 22)):
        art = ""
        top = -22 - lift
        if lift:
            coils = 2 if lift < 10 else (3 if lift < 18 else 4)
            pts_ = []
            for i in range(coils * 2 + 1):
                y = -20 + (top + 20) * i / (coils * 2)
                pts_.append((-6 if i % 2 else 6, y))
            art += line(pts_, OUT, 3.4) + line(pts_, "#c9d2de", 1.6)
        art += rect(-19, -20, 38, 20, WOOD, width=1.4, rx=1.5)
        art += line([(-18, -20), (18, -1)], WOOD_DARK, 1.4) + line([(-18, -1), (18, -20)], WOOD_DARK, 1.4)
        art += rect(-19, -20, 38, 20, None, width=1.4, rx=1.5)
        art += rect(-21, top - 4, 42, 5, "#e8432b", width=1.3, rx=1.5)
        art += line([(-17, top - 2.6), (12, top - 2.6)], "#ff9a7a", 0.9)
        frames.append(on_ground(w, h, art))
    return frames


def fountain_stone():
    out = path("M-46,0 L-48,-14 L48,-14 L46,0 Z", "#c9c2b4", width=1.4)
    out += rect(-49, -19, 98, 6, "#ddd6c8", width=1.3, rx=2)
    out += path("M-44,-19 Q0,-15 44,-19 L44,-17 Q0,-12.5 -44,-17 Z", "#5cc6ef", stroke=None)
    for x in (-34, -12, 12, 34):
        out += rect(x - 5, -11, 10, 8, "#b8b0a0", width=0.9, rx=1)
    out += path("M-7,-19 L-5,-52 L5,-52 L7,-19 Z", "#ddd6c8", width=1.3)
    out += path("M-22,-56 Q0,-46 22,-56 L20,-52 Q0,-44 -20,-52 Z", "#c9c2b4", width=1.3)
    out += ellipse(0, -56, 22, 3.2, "#ddd6c8", width=1.3)
    out += ellipse(0, -56.3, 19, 1.8, "#5cc6ef", stroke=None)
    out += path("M-3,-56 L-2.4,-72 L2.4,-72 L3,-56 Z", "#ddd6c8", width=1.1)
    out += circle(0, -74.5, 3.4, "#ddd6c8", width=1.1)
    return out


def fountain_water(i):
    """Flowing water over the stone: dashes slide along the streams as i grows."""
    off = -i * 2.5
    out = ""
    streams = ["M0,-77 C-4,-86 -12,-84 -15,-60", "M0,-77 C4,-86 12,-84 15,-60",
               "M-21,-56 C-27,-50 -31,-36 -33,-20", "M21,-56 C27,-50 31,-36 33,-20",
               "M-19,-55 C-22,-46 -24,-34 -25,-20", "M19,-55 C22,-46 24,-34 25,-20"]
    for d in streams:
        out += path(d, None, stroke="#ffffff", width=3.4, extra='opacity="0.85"')
        out += path(d, None, stroke="#5cc6ef", width=2.0, extra=f'stroke-dasharray="5 3" stroke-dashoffset="{n(off)}"')
    for k, x in enumerate((-33, -25, 25, 33)):
        ph = (i + k * 2) % 8
        r = 1.5 + ph * 0.55
        out += ellipse(x, -19, r * 1.6, r * 0.5, None, stroke="#ffffff", width=0.9, extra=f'opacity="{n(1 - ph / 8)}"')
    rnd = Rng(i + 3)
    for k in range(4):
        out += circle(rnd.range(-40, 40), -22 - rnd.range(0, 6), 0.9, "#ffffff", stroke=None)
    return out


def water_fountain(row):
    w, h = row["cell"]
    frames = [on_ground(w, h, fountain_stone())]
    frames += [on_ground(w, h, fountain_water(i)) for i in range(9)]
    return frames


DRAWERS = {
    "coin": coins(GOLD, GOLD_DARK, GOLD_LIGHT),
    "coin_blue": coins("#4aa8ff", "#1f62c9", "#c8ecff"),
    "heart": heart,
    "lamp": lamp,
    "lamp_flame": lamp_flame,
    "exit_key": exit_key,
    "door": door,
    "help_sign": help_sign,
    "drum": drum,
    "drum_goblin": drum_goblin,
    "spring_box": spring_box,
    "water_fountain": water_fountain,
}
