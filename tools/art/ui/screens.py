"""Information and end screens, the back button, message boxes and the touch controls."""
import math

from style import (INK, PARCHMENT, PARCHMENT_DARK, WOOD, WOOD_DARK, WOOD_LIGHT, RED, ORANGE, YELLOW,
                   STONE, STONE_DARK, STONE_LIGHT, GREEN_BTN, BLUE, asset, circle, ellipse, f, g, line,
                   path, periodic, poly, rect, ridge, rng_for, shine)
from menu import round_button


def scroll_panel(doc, x0, y0, x1, y1):
    """A parchment sheet with rolled top and bottom ends."""
    paper = doc.linear([(0, "#fbefcc"), (0.5, PARCHMENT), (1, "#efd79c")])
    out = rect(x0 + 4, y0 + 8, x1 - x0, y1 - y0 - 8, INK, rx=6, outline=False, extra='opacity="0.4"')
    out += path(f"M{x0 + 8},{y0 + 8} L{x1 - 8},{y0 + 8} Q{x1 - 4},{(y0 + y1) / 2} {x1 - 8},{y1 - 8} "
                f"L{x0 + 8},{y1 - 8} Q{x0 + 4},{(y0 + y1) / 2} {x0 + 8},{y0 + 8} Z", paper, width=2.5)
    out += path(f"M{x0 + 16},{y0 + 20} L{x1 - 16},{y0 + 20} Q{x1 - 12},{(y0 + y1) / 2} {x1 - 16},{y1 - 20} "
                f"L{x0 + 16},{y1 - 20} Q{x0 + 12},{(y0 + y1) / 2} {x0 + 16},{y0 + 20} Z", "none", width=1.2,
                extra=f'style="stroke:{PARCHMENT_DARK}" stroke-dasharray="5 4"')
    roll = doc.linear([(0, "#e9cf8f"), (0.45, "#fff4d6"), (1, "#c9a45c")])
    for y in (y0, y1 - 16):
        out += rect(x0 - 6, y, x1 - x0 + 12, 16, roll, rx=8, width=2.5)
        out += ellipse(x0 - 6, y + 8, 5, 8, "#c9a45c", width=2) + ellipse(x1 + 6, y + 8, 5, 8, "#c9a45c", width=2)
        out += ellipse(x0 - 6, y + 8, 2, 3.5, WOOD_DARK, outline=False) + ellipse(x1 + 6, y + 8, 2, 3.5, WOOD_DARK, outline=False)
    # corner stains give the paper some age
    rng = rng_for("scroll")
    for _ in range(10):
        cx, cy = rng.uniform(x0 + 20, x1 - 20), rng.uniform(y0 + 26, y1 - 26)
        out += circle(cx, cy, rng.uniform(4, 12), PARCHMENT_DARK, outline=False, extra='opacity="0.12"')
    return out


@asset("instruction_panel", 600, 350)
def instruction_panel(doc):
    doc.add(scroll_panel(doc, 145, 28, 455, 318))
    # underline beneath the title, and a small goblin-lamp seal in the corner
    doc.add(path("M175,80 Q300,76 425,80", "none", width=1.6, extra=f'style="stroke:{WOOD}"'))
    doc.add(circle(420, 62, 12, "#d9463b", width=1.8), circle(420, 62, 7, "none", width=1.2,
                                                             extra='style="stroke:#ffb4a8"'))
    doc.add(poly([(414, 74), (410, 88), (416, 84), (420, 90), (422, 74)], "#d9463b", width=1.4))


@asset("gameover_background", 600, 350)
def gameover_background(doc):
    rng = rng_for("gameover_background")
    out = rect(0, 0, 600, 350, doc.linear([(0, "#1b1240"), (0.55, "#4a1f5e"), (1, "#9c3b4a")]), outline=False)
    for _ in range(60):
        x, y = rng.uniform(0, 600), rng.uniform(0, 200)
        out += circle(x, y, rng.uniform(0.6, 1.6), "#fff7d6", outline=False, extra=f'opacity="{rng.uniform(0.4, 1):.2f}"')
    glow = doc.radial([(0, "#fff3c0", 0.5), (1, "#fff3c0", 0)])
    out += circle(480, 70, 60, glow, outline=False)
    out += circle(480, 70, 26, "#fdf1c6", width=2) + circle(470, 62, 5, "#e9d9a0", outline=False) + \
        circle(490, 80, 3.5, "#e9d9a0", outline=False)
    far = periodic(600, [(14, 1), (8, 3), (4, 7)], rng)
    out += path(ridge(600, 262, far, bottom=350), "#3a1d4f", width=2)
    # the goblins' fortress against the dusk
    fort = "#24122f"
    out += rect(90, 196, 80, 72, fort, width=2) + rect(76, 170, 26, 98, fort, width=2) + rect(158, 176, 24, 92, fort, width=2)
    for x in range(90, 170, 14):
        out += rect(x, 188, 8, 9, fort, width=2)
    out += poly([(72, 170), (89, 138), (106, 170)], fort, width=2) + poly([(155, 176), (170, 148), (185, 176)], fort, width=2)
    for x, y in [(86, 190), (166, 196), (120, 214), (134, 214)]:
        out += rect(x, y, 6, 9, "#ffb347", rx=2, width=1)
    near = periodic(600, [(8, 2), (5, 5)], rng)
    out += path(ridge(600, 300, near, bottom=350), "#1e0f29", width=2)
    # bare trees and a forgotten sword
    for x, s in [(40, 1.0), (540, 1.2), (580, 0.8)]:
        b = 300 - near(x)
        out += path(f"M{x - 3 * s},{f(b)} L{x - 2 * s},{f(b - 40 * s)} L{x - 14 * s},{f(b - 58 * s)} M{x - 2 * s},{f(b - 40 * s)} "
                    f"L{x + 2 * s},{f(b - 70 * s)} M{x},{f(b - 52 * s)} L{x + 14 * s},{f(b - 62 * s)}", "none",
                    width=4 * s, extra=f'style="stroke:{fort}"')
    sx, sy = 440, 300 - near(440)
    out += line(sx, sy + 2, sx + 6, sy - 38, "#8c93a8", 4) + line(sx - 8, sy - 26, sx + 13, sy - 22, WOOD, 4)
    out += circle(sx + 7, sy - 42, 3, YELLOW, width=1.2)
    # soft darkening where the texts sit
    out += rect(0, 0, 600, 350, doc.radial([(0, "#000000", 0.35), (1, "#000000", 0)], cx=0.5, cy=0.5, r=0.45),
                outline=False)
    doc.add(out)


@asset("back_button", 60, 40)
def back_button(doc):
    doc.add(rect(3, 6, 54, 31, WOOD_DARK, rx=12))
    doc.add(rect(3, 3, 54, 31, doc.linear([(0, "#ffb65c"), (1, "#e2731e")]), rx=12))
    doc.add(shine("M10,7 Q30,4 50,7 L50,12 Q30,10 10,12 Z", 0.45))
    arrow = "M14,19 L27,9 L27,15 L45,15 L45,23 L27,23 L27,29 Z"
    doc.add(path(arrow, "#ffffff", width=2))


def fireball_icon(doc):
    flame = doc.radial([(0, "#fff6a0"), (0.5, YELLOW), (1, ORANGE)], cx=0.4, cy=0.6)
    return (path("M-12,10 Q-16,-4 -6,-14 Q-6,-6 0,-6 Q-2,-14 6,-18 Q4,-8 12,-4 Q16,4 10,12 Q2,18 -6,16 Q-10,14 -12,10 Z",
                 ORANGE, width=2) +
            path("M-7,8 Q-9,0 -3,-5 Q-2,1 3,0 Q2,-6 6,-9 Q6,-2 9,1 Q11,7 6,11 Q0,14 -4,12 Z", flame, outline=False) +
            circle(0, 6, 4, "#fffbe0", outline=False))


def stone_icon(doc):
    rock = doc.radial([(0, STONE_LIGHT), (1, STONE_DARK)], cx=0.35, cy=0.3)
    return (path("M-13,6 Q-15,-4 -7,-10 Q0,-15 8,-10 Q15,-5 13,5 Q11,12 0,13 Q-11,13 -13,6 Z", rock, width=2.2) +
            shine("M-8,-4 Q-5,-10 2,-10 Q-3,-7 -8,-4 Z", 0.7) +
            path("M2,2 L6,6 M-4,6 L-1,4", "none", width=1.4))


def jump_icon(doc):
    return (path("M0,-15 L13,0 L5,0 L5,14 L-5,14 L-5,0 L-13,0 Z", "#ffffff", width=2.2) +
            path("M-14,17 Q0,11 14,17", "none", width=2))


def touch_button(doc, top, bottom, icon):
    out = circle(32, 34, 28, INK, outline=False, extra='opacity="0.5"')
    out += round_button(doc, 32, 31, 28, top, bottom)
    out += circle(32, 31, 22, "none", width=1.2, extra='style="stroke:#ffffff" stroke-opacity="0.45"')
    return out + g(icon, "translate(32,32)")


@asset("button_a", 64, 64)
def button_a(doc):
    doc.add(touch_button(doc, "#ff8a5c", "#c8261a", fireball_icon(doc)))


@asset("button_b", 64, 64)
def button_b(doc):
    doc.add(touch_button(doc, "#8fc0ff", "#2f58b8", stone_icon(doc)))


@asset("button_c", 64, 64)
def button_c(doc):
    doc.add(touch_button(doc, "#8ef07e", "#23872f", jump_icon(doc)))


# Directions as (dx, dy); the lit arrows of each pad tile.
ARROWS = {"up": (0, -1), "right": (1, 0), "down": (0, 1), "left": (-1, 0)}


def pad_art(doc, lit=(), lean=(0, 0)):
    cx, cy = 50, 50
    out = circle(cx, cy + 2, 44, INK, outline=False, extra='opacity="0.45"')
    out += circle(cx, cy, 44, doc.radial([(0, "#6a7390"), (1, "#343a52")], cx=0.5 + lean[0] * 0.15,
                                          cy=0.45 + lean[1] * 0.15), width=2.5)
    out += circle(cx, cy, 38, "none", width=1.2, extra='style="stroke:#ffffff" stroke-opacity="0.25"')
    # the cross, tipped slightly toward the pushed direction
    lx, ly = lean[0] * 3, lean[1] * 3
    cross = (f'M{cx - 11 + lx},{cy - 33 + ly} L{cx + 11 + lx},{cy - 33 + ly} L{cx + 11 + lx},{cy - 11 + ly} '
             f'L{cx + 33 + lx},{cy - 11 + ly} L{cx + 33 + lx},{cy + 11 + ly} L{cx + 11 + lx},{cy + 11 + ly} '
             f'L{cx + 11 + lx},{cy + 33 + ly} L{cx - 11 + lx},{cy + 33 + ly} L{cx - 11 + lx},{cy + 11 + ly} '
             f'L{cx - 33 + lx},{cy + 11 + ly} L{cx - 33 + lx},{cy - 11 + ly} L{cx - 11 + lx},{cy - 11 + ly} Z')
    out += path(cross, doc.linear([(0, "#9aa3bf"), (1, "#5d6582")]), width=2.2)
    out += circle(cx + lx, cy + ly, 7, "#4a5170", width=1.5)
    for name, (dx, dy) in ARROWS.items():
        ax, ay = cx + lx + dx * 23, cy + ly + dy * 23
        px, py = -dy, dx
        tri = [(ax + dx * 7, ay + dy * 7), (ax + px * 7 - dx * 3, ay + py * 7 - dy * 3),
               (ax - px * 7 - dx * 3, ay - py * 7 - dy * 3)]
        on = name in lit
        if on:  # the pushed arm lights up
            arm = (rect(cx + lx - 9, cy + ly - 31, 18, 20, "#ffd43f", rx=3, outline=False) if dy < 0 else
                   rect(cx + lx - 9, cy + ly + 11, 18, 20, "#ffd43f", rx=3, outline=False) if dy > 0 else
                   rect(cx + lx - 31, cy + ly - 9, 20, 18, "#ffd43f", rx=3, outline=False) if dx < 0 else
                   rect(cx + lx + 11, cy + ly - 9, 20, 18, "#ffd43f", rx=3, outline=False))
            out += g(arm, extra='opacity="0.85"')
        out += poly(tri, "#ffffff" if on else "#e6e9f5", width=1.6)
    return out


PAD_TILES = [  # (frame, lit arrows)
    (1, ()), (5, ("up",)), (6, ("up", "right")), (7, ("right",)), (8, ("down", "right")),
    (9, ("down",)), (10, ("down", "left")), (11, ("left",)), (12, ("up", "left")),
]


@asset("pad_tiles", 400, 300)
def pad_tiles(doc):
    for fr, lit in PAD_TILES:
        col, row = (fr - 1) % 4, (fr - 1) // 4
        lean = (sum(ARROWS[a][0] for a in lit), sum(ARROWS[a][1] for a in lit))
        doc.add(g(pad_art(doc, lit, lean), f"translate({col * 100},{row * 100})"))


@asset("pad", 100, 100)
def pad(doc):
    doc.add(pad_art(doc))


@asset("joystick", 100, 100)
def joystick(doc):
    out = circle(50, 52, 44, INK, outline=False, extra='opacity="0.45"')
    out += circle(50, 50, 44, doc.radial([(0, "#6a7390"), (1, "#343a52")]), width=2.5)
    out += circle(50, 50, 30, "none", width=1.5, extra='style="stroke:#ffffff" stroke-opacity="0.3"')
    for a in range(4):
        r = a * math.pi / 2
        ax, ay = 50 + 38 * math.cos(r), 50 + 38 * math.sin(r)
        px, py = -math.sin(r), math.cos(r)
        out += poly([(ax + math.cos(r) * 5, ay + math.sin(r) * 5), (ax + px * 6 - math.cos(r) * 2, ay + py * 6 - math.sin(r) * 2),
                     (ax - px * 6 - math.cos(r) * 2, ay - py * 6 - math.sin(r) * 2)], "#e6e9f5", width=1.4)
    doc.add(out)


@asset("joystick_knob", 44, 44)
def joystick_knob(doc):
    doc.add(round_button(doc, 22, 21, 19, "#ff8a5c", "#c8261a"))


def box(doc, w, h):
    out = rect(4, 6, w - 6, h - 8, INK, rx=16, outline=False, extra='opacity="0.45"')
    out += rect(2, 2, w - 6, h - 8, doc.linear([(0, "#fff8e2"), (1, "#f1dca6")]), rx=16, width=2.5)
    out += rect(8, 8, w - 18, h - 20, "none", rx=11, width=1.2, extra=f'style="stroke:{PARCHMENT_DARK}"')
    out += shine(f"M14,10 Q{w / 2},5 {w - 18},10 L{w - 18},16 Q{w / 2},12 14,16 Z", 0.6)
    return out


def door_icon(doc, cx, cy):
    out = path(f"M{cx - 12},{cy + 16} L{cx - 12},{cy - 8} A12,12 0 0 1 {cx + 12},{cy - 8} L{cx + 12},{cy + 16} Z",
               doc.linear([(0, WOOD_LIGHT), (1, WOOD)]), width=2)
    out += line(cx, cy - 19, cx, cy + 16, WOOD_DARK, 1.2) + circle(cx + 6, cy + 3, 1.8, YELLOW, width=1)
    out += path(f"M{cx + 4},{cy + 2} L{cx + 22},{cy + 2}", "none", width=6)
    out += path(f"M{cx + 4},{cy + 2} L{cx + 22},{cy + 2}", "none", width=3, extra=f'style="stroke:{RED}"')
    out += poly([(cx + 28, cy + 2), (cx + 20, cy - 5), (cx + 20, cy + 9)], RED, width=1.6)
    return out


@asset("exit_box", 300, 140)
def exit_box(doc):
    doc.add(box(doc, 300, 140), door_icon(doc, 34, 62))


@asset("pause_box", 300, 95)
def pause_box(doc):
    doc.add(box(doc, 300, 95))
    doc.add(round_button(doc, 38, 43, 20, "#7fb4ff", BLUE))
    doc.add(rect(30, 33, 6, 20, "#ffffff", rx=1.5, width=1.6), rect(41, 33, 6, 20, "#ffffff", rx=1.5, width=1.6))
