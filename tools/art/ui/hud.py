"""The in-level panel: its bar, the icon sheet and the exit button."""
from style import (INK, WOOD, WOOD_DARK, WOOD_LIGHT, RED, ORANGE, YELLOW, GOLD, GOLD_DARK, BLUE,
                   asset, cell, circle, ellipse, f, g, line, path, poly, rect, shine)
from menu import round_button, speaker, waves


def plank(doc, x0, x1, bottom=36):
    """A board hanging from the top edge, rounded below."""
    wood = doc.linear([(0, "#8a5a32"), (0.6, "#6b4224"), (1, "#553319")])
    d = (f"M{x0},-4 L{x1},-4 L{x1},{bottom - 10} Q{x1},{bottom} {x1 - 10},{bottom} "
         f"L{x0 + 10},{bottom} Q{x0},{bottom} {x0},{bottom - 10} Z")
    out = path(d, wood, width=2)
    out += line(x0 + 6, 14, x1 - 6, 14, "#4a2c14", 1, extra='opacity="0.5"')
    out += line(x0 + 6, 25, x1 - 6, 25, "#4a2c14", 1, extra='opacity="0.5"')
    out += rect(x0 + 5, 2, x1 - x0 - 10, 3, WOOD_LIGHT, outline=False, extra='opacity="0.35"')
    out += circle(x0 + 6, 7, 1.6, "#d7c7a8", width=0.8) + circle(x1 - 6, 7, 1.6, "#d7c7a8", width=0.8)
    return out


@asset("hud_background", 600, 40)
def hud_background(doc):
    out = plank(doc, 2, 160)
    out += plank(doc, 222, 328)
    # item slots where the key and the lamp come to rest (centres 250 and 300)
    for x in (250, 300):
        out += circle(x, 20, 14, "#3a2412", width=2) + circle(x, 21, 11, "none", width=1.2,
                                                            extra='style="stroke:#8a5a32" stroke-opacity="0.8"')
    out += plank(doc, 502, 598)
    # The panel is cut like any sheet, one line below the top: keep line 0 empty, whatever hangs above.
    doc.add('<clipPath id="hudcut"><rect x="0" y="1" width="600" height="39"/></clipPath>')
    doc.add(f'<g clip-path="url(#hudcut)">{g(out, "translate(0,1)")}</g>')


def coin(doc, cx, cy, r):
    return (circle(cx, cy, r, doc.radial([(0, "#fff2a0"), (0.6, GOLD), (1, GOLD_DARK)], cx=0.4, cy=0.35)) +
            circle(cx, cy, r * 0.66, "none", width=1.2, extra=f'style="stroke:{GOLD_DARK}"') +
            rect(cx - 1.3, cy - r * 0.45, 2.6, r * 0.9, GOLD_DARK, rx=1.2, outline=False) +
            shine(f"M{f(cx - r * 0.7)},{f(cy - r * 0.1)} A{f(r * 0.75)},{f(r * 0.75)} 0 0 1 {f(cx)},{f(cy - r * 0.75)} "
                  f"Q{f(cx - r * 0.55)},{f(cy - r * 0.55)} {f(cx - r * 0.7)},{f(cy - r * 0.1)} Z", 0.6))


def fireball(doc, cx, cy):
    flame = doc.radial([(0, "#fffbe0"), (0.35, YELLOW), (0.8, ORANGE), (1, "#d9381e")], cx=0.42, cy=0.5)
    # the flame trails up and back, away from the counter on the right
    tail = path(f"M{cx + 6},{cy - 8} Q{cx - 2},{cy - 18} {cx - 14},{cy - 15} Q{cx - 8},{cy - 12} {cx - 12},{cy - 7} "
                f"Q{cx - 8},{cy - 6} {cx - 11},{cy} Q{cx - 6},{cy + 2} {cx - 8},{cy + 7} Z", ORANGE, width=1.8)
    return tail + circle(cx, cy, 10, flame, width=1.8) + circle(cx - 3, cy - 3, 2.5, "#ffffff", outline=False,
                                                               extra='opacity="0.7"')


def glow(doc, cx, cy, r, colour):
    return circle(cx, cy, r, doc.radial([(0, colour, 0.95), (0.45, colour, 0.6), (1, colour, 0)]), outline=False)


def heart(cx, cy):
    return (path(f"M{cx},{cy + 11} C{cx - 16},{cy} {cx - 10},{cy - 12} {cx},{cy - 5} "
                 f"C{cx + 10},{cy - 12} {cx + 16},{cy} {cx},{cy + 11} Z", RED, width=1.8) +
            shine(f"M{cx - 8},{cy - 3} Q{cx - 8},{cy - 8} {cx - 3},{cy - 6} Q{cx - 6},{cy - 4} {cx - 8},{cy - 3} Z", 0.7))


def lamp(doc, cx, cy):
    body = doc.linear([(0, "#fff2a0"), (1, GOLD_DARK)])
    return (path(f"M{cx - 12},{cy + 2} Q{cx - 10},{cy + 9} {cx},{cy + 9} Q{cx + 8},{cy + 9} {cx + 10},{cy + 2} "
                 f"L{cx + 17},{cy - 4} L{cx + 15},{cy - 6} L{cx + 8},{cy - 1} L{cx - 12},{cy - 1} Z", body, width=1.6) +
            path(f"M{cx - 12},{cy + 1} Q{cx - 19},{cy - 1} {cx - 16},{cy + 6} Q{cx - 14},{cy + 8} {cx - 11},{cy + 5}", "none",
                 width=1.8) +
            ellipse(cx - 1, cy - 2, 6, 2, GOLD, width=1.4) + circle(cx - 1, cy - 5, 2, GOLD, width=1.2) +
            rect(cx - 6, cy + 9, 11, 3, GOLD_DARK, rx=1, width=1.2))


def times(cx, cy):
    d = f"M{cx - 3},{cy - 3} L{cx + 3},{cy + 3} M{cx + 3},{cy - 3} L{cx - 3},{cy + 3}"
    return path(d, "none", width=5.5) + path(d, "none", width=2.6, extra='style="stroke:#ffffff"')


@asset("panel_items", 600, 80)
def panel_items(doc):
    # second row, icon k in column k - 1; each centred vertically on the panel's text line
    icons = {
        1: heart(20, 20),
        2: coin(doc, 13, 20, 10),
        3: fireball(doc, 21, 21),
        4: glow(doc, 22, 20, 18, "#ff9a1f"),
        5: glow(doc, 14, 20, 17, "#ffe45c"),
        6: times(24, 20),
        7: lamp(doc, 20, 21),
        8: round_button(doc, 20, 20, 15, "#7fb4ff", BLUE) + speaker(17, 20, 0.8) + waves(19, 20, 0.8),
        9: line(9, 31, 31, 9, INK, 6.5) + line(9, 31, 31, 9, RED, 3.6),
    }
    for k, art in icons.items():
        doc.add(cell(k - 1, 1, 40, 40, art))


@asset("exit_button", 30, 40)
def exit_button(doc):
    out = round_button(doc, 15, 20, 12, "#ff8a6a", "#c8261a")
    d = "M10.5,15.5 L19.5,24.5 M19.5,15.5 L10.5,24.5"
    out += path(d, "none", width=5) + path(d, "none", width=2.6, extra='style="stroke:#ffffff"')
    doc.add(out)
