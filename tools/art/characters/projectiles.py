"""Everything thrown: fireballs, stones, knives, rockets and balls.

Projectiles are drawn pointing right around their centre; the game turns them
along their flight.
"""
import math

from svg import OUT, circle, ellipse, poly, path, line, limb, polar, n, mix, smooth_closed, blob, group, Rng
from sheet import centred


def flame_ball(i, core="#fff6b0", mid="#ffb224", outer="#f0521e", seed=0):
    """A ball of fire with a flickering tail; i picks the flicker."""
    rnd = Rng(seed * 31 + i)
    out = ""
    tail = []
    for k in range(7):
        x = 6 - k * 3.3
        spread = 5.2 - k * 0.55
        tail.append((x, -spread - rnd.range(-0.8, 1.0)))
    tail_b = [(x, -y + rnd.range(-0.8, 0.8)) for x, y in reversed(tail)]
    tip = (-19 - rnd.range(0, 4), rnd.range(-1.5, 1.5))
    out += path(smooth_closed(tail + [tip] + tail_b), outer)
    inner = [(x * 0.9 + 1, y * 0.6) for x, y in tail[:5]] + [(-10 - rnd.range(0, 3), 0)] + [(x * 0.9 + 1, -y * 0.6) for x, y in reversed(tail[:5])]
    out += path(smooth_closed(inner), mid, stroke=None)
    out += circle(5.5, 0, 5.6, outer)
    out += circle(5.8, 0, 4.3, mid, stroke=None)
    out += circle(6.5, -0.4, 2.6 + 0.4 * math.sin(i), core, stroke=None)
    return out


def fireball(row):
    w, h = row["cell"]
    return [centred(w, h, flame_ball(i)) for i in range(14)]


def gule(row):
    """A glob of goo with a dripping trail; picture 4 is also its splatted end."""
    w, h = row["cell"]
    frames = []
    for i in range(14):
        rnd = Rng(700 + i)
        wob = math.sin(i * 0.9)
        body = path(blob(5, 0, 5.6, 9, 0.12, 900 + i), "#8fdc3a")
        trail = path(smooth_closed([(3, -4.6), (-6, -3 - wob), (-16 - rnd.range(0, 3), 0), (-6, 3 + wob), (3, 4.6)]), "#6bbf2a")
        drops = "".join(circle(-12 - k * 4 + rnd.range(-1, 1), rnd.range(-3, 3), 1.2, "#8fdc3a", width=0.8) for k in range(2))
        shine = circle(7, -2, 1.4, "#e8ffc0", stroke=None)
        frames.append(centred(w, h, trail + drops + body + shine))
    frames[3] = centred(w, h, path(blob(0, 0, 7.5, 12, 0.35, 77), "#8fdc3a") + circle(-2, -2, 1.5, "#e8ffc0", stroke=None))
    return frames


def stone(row):
    w, h = row["cell"]
    frames = []
    for i in range(9):
        rnd = Rng(40 + i)
        base = ["#9aa0a8", "#a89a88", "#8f9aa6"][i % 3]
        r = 4.6 + rnd.range(0, 1.0)
        rock = path(blob(0, 0, r, 7, 0.22, 50 + i, rot=rnd.range(0, 90)), base)
        rock += path(blob(-1, -1.2, r * 0.45, 5, 0.2, 60 + i), mix(base, "#ffffff", 0.35), stroke=None)
        rock += circle(1.5, 1.5, 0.7, mix(base, "#000000", 0.35), stroke=None)
        frames.append(centred(w, h, rock))
    return frames


def knife(row):
    w, h = row["cell"]
    art = line([(-9, 0), (-3, 0)], "#6b3a1e", 2.6) + line([(-8, 0), (-7.5, 0)], "#c99a2e", 3.0)
    art += poly([(-3, -2.4), (8, -0.6), (9.2, 0.2), (-3, 1.8)], "#e6ecf4", width=0.9)
    art += line([(-3, -2.8), (-3, 2.2)], "#c99a2e", 1.4)
    art += line([(-1, -0.7), (6.5, -0.2)], "#ffffff", 0.6)
    return [centred(w, h, art)]


def rocket(row):
    w, h = row["cell"]
    frames = []
    for i in range(3):
        flame_len = [7, 10, 8][i]
        art = path(smooth_closed([(-10, -2.6), (-10 - flame_len * 0.6, -1.5), (-10 - flame_len, 0), (-10 - flame_len * 0.6, 1.5), (-10, 2.6)]), "#ffb224", width=0.9)
        art += poly([(-12, -4.4), (-7, -2.2), (-7, 2.2), (-12, 4.4)], "#c43a2a", width=0.9)
        art += path(f"M-9,-2.6 L7,-2.6 Q12.5,-2.2 13,0 Q12.5,2.2 7,2.6 L-9,2.6 Z", "#6b8a3a", width=1.0)
        art += path(f"M7,-2.6 Q12.5,-2.2 13,0 Q12.5,2.2 7,2.6 Z", "#e2452f", width=0.9)
        art += line([(-6, -1.2), (5, -1.2)], "#9fbf66", 0.8)
        frames.append(centred(w, h, art))
    return frames


def ball(row):
    """A bouncing ball; the four pictures turn its pattern a quarter turn anticlockwise."""
    w, h = row["cell"]
    frames = []
    for i in range(4):
        body = circle(0, 0, 9.2, "#9b5de5")
        stripes = ""
        for k in range(2):
            a = -i * 22.5 + k * 90
            p0, p1 = polar(0, 0, 9.0, a), polar(0, 0, 9.0, a + 180)
            stripes += line([p0, p1], "#ffd23f", 2.6)
        stripes = group(stripes, extra='clip-path="url(#ballclip)"')
        clip = '<clipPath id="ballclip"><circle cx="0" cy="0" r="9.2"/></clipPath>'
        art = clip + body + stripes + circle(0, 0, 9.2, None) + circle(-3.4, -3.6, 2.0, "#ffffff", stroke=None, extra='opacity="0.8"')
        frames.append(centred(w, h, art.replace("ballclip", f"ballclip{i}")))
    return frames


def meteor(row):
    w, h = row["cell"]
    art = path(blob(0, 0, 4.6, 7, 0.2, 5), "#8a5a44", width=1.1)
    art += line([(-2, -1), (0, 0.5), (2, -1.5)], "#ff8a2a", 1.0) + line([(0, 0.5), (0.5, 3)], "#ff8a2a", 0.9)
    art += circle(-1.6, -2, 0.8, "#b88a70", stroke=None)
    return [centred(w, h, art)]


DRAWERS = {
    "bullet_fireball": fireball,
    "bullet_stone": stone,
    "bullet_knife": knife,
    "bullet_bazooka": rocket,
    "bullet_2": ball,
    "bullet_gule": gule,
    "meteor": meteor,
}
