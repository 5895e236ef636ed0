"""Loading screen, main menu, social buttons and promotion pictures."""
import math

from style import (INK, LINE, SKY_TOP, SKY_LOW, GRASS, GRASS_DARK, GRASS_LIGHT, SAND, SAND_DARK,
                   WOOD, WOOD_DARK, RED, YELLOW, ORANGE, BLUE, BLUE_DARK, GREEN_BTN, TITLE_FONT,
                   asset, cell, circle, cloud, ellipse, f, g, line, ol, path, periodic, poly, rect,
                   ridge, rng_for, shine, text)


def outlined(shapes, fill, width=LINE):
    """Fills a union of bare shapes with one outline around the whole."""
    return (f'<g fill="{INK}" stroke="{INK}" stroke-width="{f(width * 2)}" stroke-linejoin="round">{shapes}</g>'
            f'<g fill="{fill}" stroke="none">{shapes}</g>')


def sun(doc, cx, cy, r):
    rays = "".join(
        poly([(cx + (r + 6) * math.cos(a - 0.12), cy + (r + 6) * math.sin(a - 0.12)),
              (cx + (r + 22) * math.cos(a), cy + (r + 22) * math.sin(a)),
              (cx + (r + 6) * math.cos(a + 0.12), cy + (r + 6) * math.sin(a + 0.12))],
             "#ffe680", outline=False, extra='opacity="0.8"')
        for a in [i * math.pi / 6 for i in range(12)])
    glow = doc.radial([(0, "#fff6b0", 0.9), (1, "#fff6b0", 0)])
    return (circle(cx, cy, r * 2.6, glow, outline=False) + rays +
            circle(cx, cy, r, doc.radial([(0, "#fff7b5"), (1, YELLOW)], cx=0.4, cy=0.35)) +
            shine(f"M{f(cx - r * 0.6)},{f(cy - r * 0.2)} A{f(r * 0.7)},{f(r * 0.7)} 0 0 1 {f(cx + r * 0.1)},{f(cy - r * 0.7)}"
                  f" A{f(r * 0.9)},{f(r * 0.9)} 0 0 0 {f(cx - r * 0.6)},{f(cy - r * 0.2)} Z", 0.7))


def meadow(doc, name, width=600, height=350):
    """The bright landscape shared by the loading screen and the menu."""
    rng = rng_for(name)
    out = rect(0, 0, width, height, doc.linear([(0, SKY_TOP), (0.75, SKY_LOW)]), outline=False)
    out += sun(doc, 62, 58, 26)
    for cx, cy, w, h in [(190, 40, 90, 26), (545, 118, 80, 22), (95, 150, 70, 20), (360, 200, 50, 14)]:
        out += cloud(cx, cy, w, h)
    far = periodic(width, [(10, 2), (6, 5), (3, 9)], rng)
    out += path(ridge(width, 246, far, bottom=height), doc.linear([(0, "#8fd6b4"), (1, "#6cbf9e")]))
    # a small castle on the far hills: where the adventure ends
    cx, base = 455, 236 - far(455)
    castle = (rect(cx - 16, base - 26, 32, 30, "#b7a7d8") + rect(cx - 24, base - 38, 12, 42, "#c3b5e0") +
              rect(cx + 12, base - 38, 12, 42, "#c3b5e0") +
              poly([(cx - 26, base - 38), (cx - 18, base - 52), (cx - 10, base - 38)], "#e6605a") +
              poly([(cx + 10, base - 38), (cx + 18, base - 52), (cx + 26, base - 38)], "#e6605a") +
              path(f"M{cx - 5},{f(base + 4)} L{cx - 5},{f(base - 8)} A5,5 0 0 1 {cx + 5},{f(base - 8)} L{cx + 5},{f(base + 4)} Z",
                   "#5b4a7e", outline=False))
    out += g(castle, extra='opacity="0.95"')
    mid = periodic(width, [(12, 1), (7, 3), (3, 7)], rng)
    out += path(ridge(width, 282, mid, bottom=height), doc.linear([(0, GRASS_LIGHT), (0.5, GRASS)]))
    near = periodic(width, [(5, 2), (3, 5)], rng)
    out += path(ridge(width, 316, near, bottom=height), doc.linear([(0, GRASS), (1, GRASS_DARK)]))
    # the path that leads off into the hills
    out += path("M255,351 C270,330 310,322 300,300 C292,288 318,281 332,276 L340,277 C330,284 314,290 322,302 "
                "C334,322 318,336 345,351 Z", doc.linear([(0, SAND), (1, SAND_DARK)]))
    for _ in range(70):
        x = rng.uniform(0, width)
        y = rng.uniform(300, 348)
        if 240 < x < 360:
            continue
        colour = rng.choice(["#ffffff", YELLOW, "#ff7ab0", "#ff5a3c"])
        out += circle(x, y, rng.uniform(1.6, 2.6), colour, width=1)
    for _ in range(40):
        x, y = rng.uniform(0, width), rng.uniform(292, 346)
        out += (f'<path d="M{f(x)},{f(y)} l-2,-5 M{f(x)},{f(y)} l0,-6 M{f(x)},{f(y)} l2,-5" fill="none" '
                f'stroke="{GRASS_DARK}" stroke-width="1.2" stroke-linecap="round"/>')
    return out


def title(doc, cx, top, scale=1.0):
    """The game's logo: the name in bubble letters over a ribbon."""
    s = scale
    fill = doc.linear([(0, "#fff27a"), (0.55, YELLOW), (1, ORANGE)])
    out = f'<g transform="translate({f(cx)},{f(top)}) scale({f(s)})">'
    # ribbon with swallow-tail ends
    rib = doc.linear([(0, "#ff6a4d"), (1, "#c7261b")])
    out += poly([(-150, 84), (-128, 84), (-128, 114), (-150, 114), (-140, 99)], "#b3231a")
    out += poly([(150, 84), (128, 84), (128, 114), (150, 114), (140, 99)], "#b3231a")
    out += path("M-132,80 Q0,94 132,80 L132,110 Q0,124 -132,110 Z", rib)
    out += shine("M-126,84 Q0,97 126,84 L126,89 Q0,102 -126,89 Z", 0.35)
    out += text(0, 110, "VS  GOBLINS", 22, "#ffffff", width=4, extra='letter-spacing="2"')
    # the name, with a dark under-layer for a chunky 3D edge
    out += text(3, 80, "Tezrin", 92, INK, outline=INK, width=12)
    out += text(0, 76, "Tezrin", 92, fill, outline=INK, width=9)
    return out + "</g>"


@asset("menu_background", 600, 350)
def menu_background(doc):
    doc.add(meadow(doc, "menu_background"))


@asset("menu_title", 600, 140)
def menu_title(doc):
    doc.add(title(doc, 300, 8))


@asset("menu_tree", 90, 170)
def menu_tree(doc):
    rng = rng_for("menu_tree")
    trunk = path("M38,168 L40,110 Q36,96 26,90 L32,86 Q42,94 45,100 Q50,88 62,84 L66,88 Q54,96 52,110 "
                 "L54,168 Q62,166 66,169 L26,169 Q32,166 38,168 Z",
                 doc.linear([(0, WOOD), (1, WOOD_DARK)], x2=1, y2=0))
    bark = "".join(line(44 + rng.uniform(-3, 3), y, 46 + rng.uniform(-3, 3), y + 8, WOOD_DARK, 1.2)
                   for y in range(118, 160, 14))
    blobs = [(45, 52, 36), (20, 72, 20), (70, 72, 20), (28, 38, 22), (62, 36, 22), (45, 22, 20)]
    shapes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in blobs)
    leaves = outlined(shapes, doc.radial([(0, "#9be35a"), (0.7, GRASS), (1, GRASS_DARK)], cx=0.4, cy=0.3))
    shade = path("M12,80 Q30,100 45,92 Q62,100 80,80 Q70,96 45,98 Q22,98 12,80 Z", GRASS_DARK, outline=False,
                 extra='opacity="0.6"')
    hi = "".join(shine(f"M{x - r * 0.6},{y - r * 0.1} Q{x - r * 0.5},{y - r * 0.7} {x},{y - r * 0.75} "
                       f"Q{x - r * 0.3},{y - r * 0.4} {x - r * 0.6},{y - r * 0.1} Z", 0.5)
                 for x, y, r in blobs[:1] + blobs[3:])
    fruit = "".join(circle(x, y, 3.4, RED, width=1.4) + circle(x - 1, y - 1.2, 1, "#ffffff", outline=False)
                    for x, y in [(30, 58), (58, 66), (48, 40), (20, 76), (72, 50)])
    doc.add(trunk, bark, leaves, shade, hi, fruit)


def bird_frame(wing):
    """A small red bird facing left; wing is the wing tip's height relative to the back."""
    shapes = ('<circle cx="4.6" cy="7" r="2.9"/><ellipse cx="8.6" cy="8.4" rx="4.4" ry="3.1"/>'
              '<path d="M12,7.2 L14.6,5.6 L14.4,9.6 L12,9.4 Z"/>')
    body = outlined(shapes, "#ef4b2f", width=0.9)
    belly = ellipse(8.2, 9.9, 2.8, 1.2, "#ffd2b8", outline=False)
    beak = poly([(2.0, 6.6), (0.3, 7.6), (2.0, 8.4)], YELLOW, width=0.7)
    eye = circle(3.9, 6.2, 1.0, "#ffffff", outline=False) + circle(3.7, 6.2, 0.6, INK, outline=False)
    tip = 7.6 + wing
    wing_shape = path(f"M6.4,7.8 Q7.6,{f(tip)} 11.8,{f(tip)} Q10.8,{f(7.8 + wing * 0.3)} 10.6,8.0 Z", "#b52a1a", width=1.0)
    return body + belly + beak + eye + wing_shape


@asset("bird", 60, 15)
def bird(doc):
    for i, wing in enumerate([-6.4, -2.6, 2.4, 5.4]):
        doc.add(cell(i, 0, 15, 15, bird_frame(wing)))


def round_button(doc, cx, cy, r, top, bottom):
    fill = doc.radial([(0, top), (1, bottom)], cx=0.4, cy=0.3, r=0.75)
    return (circle(cx, cy + 1.5, r, INK, outline=False) + circle(cx, cy, r, fill) +
            shine(f"M{f(cx - r * 0.7)},{f(cy - r * 0.15)} A{f(r * 0.75)},{f(r * 0.75)} 0 0 1 {f(cx + r * 0.45)},{f(cy - r * 0.65)}"
                  f" Q{f(cx - r * 0.4)},{f(cy - r * 0.55)} {f(cx - r * 0.7)},{f(cy - r * 0.15)} Z", 0.55))


def speaker(cx, cy, s=1.0, fill="#ffffff"):
    return poly([(cx - 8 * s, cy - 4 * s), (cx - 3 * s, cy - 4 * s), (cx + 3 * s, cy - 9 * s),
                 (cx + 3 * s, cy + 9 * s), (cx - 3 * s, cy + 4 * s), (cx - 8 * s, cy + 4 * s)], fill, width=1.6)


def waves(cx, cy, s=1.0):
    out = ""
    for r in (5, 9):
        out += path(f"M{f(cx + r * s * 0.7)},{f(cy - r * s * 0.7)} A{f(r * s)},{f(r * s)} 0 0 1 "
                    f"{f(cx + r * s * 0.7)},{f(cy + r * s * 0.7)}", "none", width=4.2 * s)
        out += path(f"M{f(cx + r * s * 0.7)},{f(cy - r * s * 0.7)} A{f(r * s)},{f(r * s)} 0 0 1 "
                    f"{f(cx + r * s * 0.7)},{f(cy + r * s * 0.7)}", "none", width=2 * s,
                    extra='style="stroke:#ffffff"')
    return out


@asset("mute", 80, 40)
def mute(doc):
    on = round_button(doc, 20, 19, 16, "#7fb4ff", BLUE) + speaker(17, 19, 0.9) + waves(19, 19, 0.9)
    off = (round_button(doc, 20, 19, 16, "#b9c1d6", "#6f7a94") + speaker(17, 19, 0.9) +
           line(9, 30, 31, 8, INK, 6) + line(9, 30, 31, 8, RED, 3.4))
    doc.add(cell(0, 0, 40, 40, on), cell(1, 0, 40, 40, off))


def pill(doc, label, icon, top, bottom, lip, pressed):
    dy = 2 if pressed else 0
    out = ""
    if not pressed:
        out += rect(3, 6, 104, 32, lip, rx=16)
    fill = doc.linear([(0, top), (1, bottom)])
    out += rect(3, 3 + dy, 104, 32, fill, rx=16)
    if not pressed:
        out += shine(f"M14,{8 + dy} Q55,{4 + dy} 96,{8 + dy} Q96,{14 + dy} 90,{14 + dy} L20,{14 + dy} Q14,{14 + dy} 14,{8 + dy} Z", 0.4)
    out += g(icon, f"translate(24,{19 + dy})")
    out += text(68, 27 + dy, label, 20, "#ffffff", width=3.5)
    return out


def thumb():
    return (path("M-9,-1 L-4,-1 L-4,10 L-9,10 Z", "#ffffff", width=1.6) +
            path("M-3,0 L1,-5 Q3,-10 4,-12 Q8,-12 7,-7 L6,-3 L12,-3 Q15,-2 14,1 Q15,3 13,5 Q14,8 11,9 "
                 "L-3,9 Z", "#ffffff", width=1.6))


def share_icon():
    return (line(-6, 0, 6, -7, INK, 4) + line(-6, 0, 6, 7, INK, 4) +
            line(-6, 0, 6, -7, "#ffffff", 2) + line(-6, 0, 6, 7, "#ffffff", 2) +
            circle(-6, 0, 4, "#ffffff", width=1.6) + circle(6, -7, 4, "#ffffff", width=1.6) +
            circle(6, 7, 4, "#ffffff", width=1.6))


@asset("like_up", 110, 40)
def like_up(doc):
    doc.add(pill(doc, "Like", thumb(), "#6f9cff", BLUE, BLUE_DARK, False))


@asset("like_down", 110, 40)
def like_down(doc):
    doc.add(pill(doc, "Like", thumb(), "#4a7ae0", BLUE_DARK, BLUE_DARK, True))


@asset("share_up", 110, 40)
def share_up(doc):
    doc.add(pill(doc, "Share", share_icon(), "#74dd6a", GREEN_BTN, "#23782c", False))


@asset("share_down", 110, 40)
def share_down(doc):
    doc.add(pill(doc, "Share", share_icon(), "#4fbf4d", "#2a8c33", "#23782c", True))


@asset("preloader_background", 600, 350)
def preloader_background(doc):
    doc.add(meadow(doc, "preloader_background"))
    doc.add(title(doc, 300, 70, 1.25))


@asset("preloader_loading_bg", 600, 350)
def preloader_loading_bg(doc):
    doc.add(text(300, 302, "Loading...", 22, "#ffffff", width=5))
    doc.add(rect(5, 309, 590, 26, doc.linear([(0, "#4a2f1b"), (1, "#7a5232")]), rx=8, width=2.5))
    doc.add(rect(9, 313, 582, 18, "#2a1a0e", rx=4, outline=False, extra='opacity="0.6"'))


@asset("preloader_bar", 580, 16)
def preloader_bar(doc):
    fill = doc.linear([(0, "#c8ff6a"), (0.45, "#7fd93a"), (1, "#3f9a2a")])
    doc.add(rect(0.75, 0.75, 578.5, 14.5, fill, rx=0, width=1.5))
    doc.add(rect(3, 3, 574, 3.5, "#ffffff", outline=False, extra='opacity="0.55"'))


@asset("promo_icon", 50, 50)
def promo_icon(doc):
    doc.add(rect(3, 4, 44, 44, INK, rx=10, outline=False))
    doc.add(rect(3, 2, 44, 44, doc.linear([(0, "#ffb347"), (1, "#f06418")]), rx=10))
    doc.add(shine("M8,8 Q25,4 42,8 L42,16 Q25,12 8,16 Z", 0.35))
    pad = path("M11,22 Q12,16 18,16 L32,16 Q38,16 39,22 L41,32 Q42,38 36,38 Q33,38 30,33 L20,33 "
               "Q17,38 14,38 Q8,38 9,32 Z", "#ffffff", width=1.8)
    cross = rect(15, 23, 8, 2.6, INK, outline=False) + rect(17.7, 20.3, 2.6, 8, INK, outline=False)
    dots = circle(31, 22.5, 2, RED, width=1) + circle(35, 26.5, 2, "#3fb64a", width=1)
    doc.add(pad, cross, dots)


@asset("promo_splash_building", 200, 120)
def promo_splash_building(doc):
    wall = doc.linear([(0, "#fdf1d2"), (1, "#d9c6a0")])
    roof = "#e5574b"
    out = rect(18, 28, 46, 90, wall) + poly([(14, 30), (41, 6), (68, 30)], roof)
    out += rect(64, 52, 72, 66, wall) + poly([(60, 54), (100, 36), (140, 54)], roof)
    out += rect(136, 18, 44, 100, wall) + poly([(132, 20), (158, 2), (184, 20)], roof)
    for x, y in [(28, 44), (44, 44), (28, 72), (44, 72), (146, 34), (162, 34), (146, 62), (162, 62), (146, 90),
                 (162, 90), (76, 66), (112, 66)]:
        out += rect(x, y, 11, 14, "#ffd84a", rx=2, width=1.5)
    out += path("M88,118 L88,90 A12,12 0 0 1 112,90 L112,118 Z", WOOD, width=2)
    out += rect(4, 116, 192, 4, "#8a7a62", outline=False)
    doc.add(out)


@asset("promo_splash_label", 300, 50)
def promo_splash_label(doc):
    doc.add(text(150, 38, "HARBEX GAMES", 36, doc.linear([(0, "#ffffff"), (1, "#cfe0ff")]), width=6,
                 extra='letter-spacing="3"'))


@asset("promo_splash_affiliate", 600, 350)
def promo_splash_affiliate(doc):
    out = rect(0, 0, 600, 350, doc.radial([(0, "#ffcf4a"), (1, "#ff7a1a")], r=0.7), outline=False)
    for i in range(24):
        a0, a1 = i * math.pi / 12, i * math.pi / 12 + math.pi / 24
        out += poly([(300, 175), (300 + 700 * math.cos(a0), 175 + 700 * math.sin(a0)),
                     (300 + 700 * math.cos(a1), 175 + 700 * math.sin(a1))], "#ffffff", outline=False,
                    extra='opacity="0.16"')
    out += text(300, 105, "More great games!", 48, "#ffffff", width=8)
    pad = path("M220,170 Q224,140 250,140 L350,140 Q376,140 380,170 L390,230 Q394,262 366,262 Q352,262 340,238 "
               "L260,238 Q248,262 234,262 Q206,262 210,230 Z", doc.linear([(0, "#5a6378"), (1, "#2e3446")]), width=3)
    pad += rect(240, 176, 34, 10, "#ffffff", rx=2) + rect(252, 164, 10, 34, "#ffffff", rx=2)
    pad += circle(340, 170, 9, RED) + circle(362, 186, 9, GREEN_BTN) + circle(318, 186, 9, BLUE) + circle(340, 202, 9, YELLOW)
    out += pad + text(300, 316, "Click to play", 26, YELLOW, width=5)
    doc.add(out)
