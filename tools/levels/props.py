"""Decorations a level source lists under "decor": drawn on the ground (decals,
clipped to the solid part) or standing in front of the background (props).

Each entry is {"kind": ..., ...}; the kinds and their fields are below.
"""
from art import circle, poly, _fmt


def _windows(d, rng):
    # {"kind": "windows", "box": [x, y, w, h], "lit": 0.6}: a grid of windows on a facade.
    x, y, w, h = d["box"]
    cw, ch = d.get("cell", [34, 44])
    lit = d.get("lit", 0.55)
    out = []
    cols = max(1, int(w // cw))
    rows = max(1, int(h // ch))
    ox = x + (w - cols * cw) / 2
    oy = y + (h - rows * ch) / 2
    for r in range(rows):
        for c in range(cols):
            wx, wy = ox + c * cw + 7, oy + r * ch + 8
            ww, wh = cw - 14, ch - 16
            glass = "#ffd860" if rng.random() < lit else "#2d3e5c"
            out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="#2b2222" rx="2"/>' % (
                _fmt(wx - 2), _fmt(wy - 2), _fmt(ww + 4), _fmt(wh + 4)))
            out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
                _fmt(wx), _fmt(wy), _fmt(ww), _fmt(wh), glass))
            out.append('<path d="M%s %sV%sM%s %sH%s" stroke="#2b2222" stroke-width="2"/>' % (
                _fmt(wx + ww / 2), _fmt(wy), _fmt(wy + wh), _fmt(wx), _fmt(wy + wh / 2), _fmt(wx + ww)))
            if glass != "#ffd860":
                out.append('<path d="M%s %sl6 -6" stroke="#7d93b8" stroke-width="2"/>' % (_fmt(wx + 3), _fmt(wy + 9)))
    return "\n".join(out)


def _door_sign(d, rng):
    # {"kind": "shopfront", "box": [x, y, w, h], "colour": "#..."}: an awning and a shop window.
    x, y, w, h = d["box"]
    col = d.get("colour", "#e2483d")
    out = ['<rect x="%s" y="%s" width="%s" height="%s" fill="#fbe9b0" stroke="#2b2222" stroke-width="3"/>' % (
        _fmt(x + 6), _fmt(y + 18), _fmt(w - 12), _fmt(h - 18))]
    n = max(2, int(w // 16))
    sw = w / n
    for i in range(n):
        c = col if i % 2 == 0 else "#ffffff"
        out.append(poly([(x + i * sw, y), (x + (i + 1) * sw, y), (x + (i + 1) * sw, y + 14), (x + i * sw + sw / 2, y + 20),
                         (x + i * sw, y + 14)], c, "#2b2222", 2))
    return "\n".join(out)


def _fossil(d, rng):
    # {"kind": "fossil", "x": .., "y": .., "r": ..}: a spiral shell in the rock.
    x, y, r = d["x"], d["y"], d.get("r", 10)
    return ('<path d="M%s %s a%s %s 0 1 1 %s 0 a%s %s 0 1 1 %s 0 a%s %s 0 1 1 %s 0" fill="none" '
            'stroke="#8e4f2a" stroke-width="2.5"/>' % (
                _fmt(x), _fmt(y), _fmt(r), _fmt(r), _fmt(-2 * r), _fmt(r * 0.7), _fmt(r * 0.7), _fmt(1.4 * r),
                _fmt(r * 0.4), _fmt(r * 0.4), _fmt(-0.8 * r)))


def _bones(d, rng):
    x, y = d["x"], d["y"]
    return ('<g transform="translate(%s %s) rotate(%s)"><rect x="-12" y="-2.5" width="24" height="5" rx="2" fill="#f4ead2"/>'
            '<circle cx="-12" cy="-3" r="3.5" fill="#f4ead2"/><circle cx="-12" cy="3" r="3.5" fill="#f4ead2"/>'
            '<circle cx="12" cy="-3" r="3.5" fill="#f4ead2"/><circle cx="12" cy="3" r="3.5" fill="#f4ead2"/></g>'
            % (_fmt(x), _fmt(y), _fmt(rng.uniform(-40, 40))))


def _gem(d, rng):
    x, y = d["x"], d["y"]
    col = d.get("colour", rng.choice(["#7fe0ff", "#c38bff", "#7dffb0"]))
    return poly([(x, y - 7), (x + 5, y), (x, y + 7), (x - 5, y)], col, "#1f2130", 1.5)


def _roots(d, rng):
    x, y, l = d["x"], d["y"], d.get("len", 40)
    pts = []
    cx, cy = x, y
    for _ in range(4):
        cx += rng.uniform(-8, 8)
        cy += l / 4
        pts.append("%s %s" % (_fmt(cx), _fmt(cy)))
    return '<path d="M%s %s L%s" stroke="#5a3a1e" stroke-width="3" fill="none" stroke-linecap="round"/>' % (
        _fmt(x), _fmt(y), " L".join(pts))


def _torch(d, rng):
    # {"kind": "torch", "x": .., "y": ..}: a wall torch whose bracket is at (x, y).
    x, y = d["x"], d["y"]
    return "\n".join([
        '<path d="M%s %sl-4 -14h8z" fill="#5b3a1c" stroke="#20140a" stroke-width="2"/>' % (_fmt(x), _fmt(y)),
        '<rect x="%s" y="%s" width="12" height="5" rx="1" fill="#3a3d4c" stroke="#15161f" stroke-width="1.5"/>' % (
            _fmt(x - 6), _fmt(y - 17)),
        '<path d="M%s %sq-7 -8 0 -20q7 12 0 20z" fill="#ff8a1f" stroke="#b53b0c" stroke-width="1.5"/>' % (
            _fmt(x), _fmt(y - 17)),
        '<path d="M%s %sq-3 -5 0 -11q3 6 0 11z" fill="#ffe46b"/>' % (_fmt(x), _fmt(y - 18)),
        circle(x, y - 26, 16, "#ffb347", 'fill-opacity="0.18"'),
    ])


def _banner(d, rng):
    x, y = d["x"], d["y"]
    col = d.get("colour", "#c23b3b")
    return "\n".join([
        '<rect x="%s" y="%s" width="34" height="5" fill="#6b4a1e" stroke="#2a1a08" stroke-width="1.5"/>' % (
            _fmt(x - 17), _fmt(y)),
        poly([(x - 13, y + 5), (x + 13, y + 5), (x + 13, y + 50), (x, y + 40), (x - 13, y + 50)], col, "#3a1010", 2),
        circle(x, y + 22, 6, "#f2c744", 'stroke="#7a5a10" stroke-width="1.5"'),
    ])


def _tuft(d, rng):
    # {"kind": "grass", "x": .., "y": .., "w": ..}: a row of grass blades standing on the ground line.
    x, y, w = d["x"], d["y"], d.get("w", 30)
    out = []
    i = 0.0
    while i < w:
        hgt = rng.uniform(5, 10)
        bx = x + i
        out.append(poly([(bx, y + 2), (bx + 2.5, y - hgt), (bx + 5, y + 2)], "#4fb534", "#2a6f1c", 1.2))
        i += rng.uniform(4, 7)
    return "\n".join(out)


def _cactus(d, rng):
    x, y, hgt = d["x"], d["y"], d.get("h", 40)
    green, dark = "#5fb14a", "#2c6224"
    return "\n".join([
        '<rect x="%s" y="%s" width="12" height="%s" rx="6" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
            _fmt(x - 6), _fmt(y - hgt), _fmt(hgt + 3), green, dark),
        '<path d="M%s %sh-8v-12" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (
            _fmt(x - 5), _fmt(y - hgt * 0.45), dark),
        '<path d="M%s %sh-8v-12" fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round"/>' % (
            _fmt(x - 5), _fmt(y - hgt * 0.45), green),
        '<path d="M%s %sh8v-10" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (
            _fmt(x + 5), _fmt(y - hgt * 0.65), dark),
        '<path d="M%s %sh8v-10" fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round"/>' % (
            _fmt(x + 5), _fmt(y - hgt * 0.65), green),
    ])


def _mushroom(d, rng):
    x, y = d["x"], d["y"]
    col = d.get("colour", "#e2483d")
    return "\n".join([
        '<rect x="%s" y="%s" width="6" height="9" fill="#f6ecd6" stroke="#5a4a3a" stroke-width="1.5"/>' % (
            _fmt(x - 3), _fmt(y - 9)),
        '<path d="M%s %sq9 -14 18 0z" fill="%s" stroke="#5a1a14" stroke-width="1.5"/>' % (_fmt(x - 9), _fmt(y - 8), col),
        circle(x - 3, y - 12, 1.6, "#ffffff"), circle(x + 3, y - 13, 1.4, "#ffffff"),
    ])


def _chain(d, rng):
    x, y, l = d["x"], d["y"], d.get("len", 60)
    out = []
    k = 0
    while k < l:
        out.append('<ellipse cx="%s" cy="%s" rx="3" ry="5" fill="none" stroke="#4a4d5c" stroke-width="2"/>' % (
            _fmt(x), _fmt(y + k + 5)))
        k += 8
    return "\n".join(out)


def _lamp_post(d, rng):
    x, y = d["x"], d["y"]
    return "\n".join([
        '<rect x="%s" y="%s" width="5" height="56" fill="#2f3542" stroke="#14171e" stroke-width="1.5"/>' % (
            _fmt(x - 2.5), _fmt(y - 56)),
        '<path d="M%s %sh14v6h-14z" fill="#2f3542" stroke="#14171e" stroke-width="1.5"/>' % (_fmt(x - 7), _fmt(y - 62)),
        circle(x, y - 66, 5, "#ffe58a", 'stroke="#14171e" stroke-width="1.5"'),
        circle(x, y - 66, 13, "#ffe58a", 'fill-opacity="0.25"'),
    ])


def _stalactite(d, rng):
    # {"kind": "drip", "x": .., "y": .., "len": ..}: a pointed drip of rock under a cave ceiling.
    x, y, l = d["x"], d["y"], d.get("len", 18)
    w = l * 0.45
    return poly([(x - w, y - 2), (x + w, y - 2), (x + w * 0.2, y + l), (x - w * 0.1, y + l * 0.8)],
                d.get("colour", "#6a5033"), "#2a1a0c", 2)


def _water_tank(d, rng):
    x, y = d["x"], d["y"]
    return "\n".join([
        '<path d="M%s %sv-22M%s %sv-22" stroke="#3a2d24" stroke-width="3"/>' % (_fmt(x - 12), _fmt(y), _fmt(x + 12), _fmt(y)),
        '<rect x="%s" y="%s" width="36" height="30" rx="4" fill="#9c6a3c" stroke="#3a2414" stroke-width="2.5"/>' % (
            _fmt(x - 18), _fmt(y - 52)),
        '<path d="M%s %sh36M%s %sh36" stroke="#6f4726" stroke-width="2"/>' % (
            _fmt(x - 18), _fmt(y - 42), _fmt(x - 18), _fmt(y - 32)),
        poly([(x - 21, y - 52), (x, y - 64), (x + 21, y - 52)], "#5b6478", "#22262f", 2),
    ])


def _antenna(d, rng):
    x, y, hgt = d["x"], d["y"], d.get("h", 40)
    return ('<path d="M%s %sv-%sM%s %sh16M%s %sh10" stroke="#2b2f38" stroke-width="2.5" fill="none"/>'
            % (_fmt(x), _fmt(y), _fmt(hgt), _fmt(x - 8), _fmt(y - hgt + 8), _fmt(x - 5), _fmt(y - hgt + 16))
            + circle(x, y - hgt, 2.5, "#ff4b3a"))


def _vent(d, rng):
    x, y = d["x"], d["y"]
    return ('<rect x="%s" y="%s" width="26" height="16" fill="#b8bfc9" stroke="#3b3f47" stroke-width="2"/>'
            '<path d="M%s %sh18M%s %sh18" stroke="#6d747f" stroke-width="2"/>' % (
                _fmt(x - 13), _fmt(y - 16), _fmt(x - 9), _fmt(y - 11), _fmt(x - 9), _fmt(y - 6)))


def _flower(d, rng):
    x, y = d["x"], d["y"]
    col = d.get("colour", rng.choice(["#ff6fa8", "#ffd23f", "#8fd3ff", "#ffffff"]))
    out = ['<path d="M%s %sv-9" stroke="#2f7d22" stroke-width="2"/>' % (_fmt(x), _fmt(y + 1))]
    for k in range(5):
        import math
        a = k * 2 * math.pi / 5
        out.append(circle(x + 3 * math.cos(a), y - 11 + 3 * math.sin(a), 2.4, col))
    out.append(circle(x, y - 11, 1.8, "#ffb300"))
    return "\n".join(out)


def _rockpile(d, rng):
    x, y = d["x"], d["y"]
    out = []
    for dx, r in ((-9, 6), (6, 8), (0, 5)):
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#c98b57" stroke="#6a3317" stroke-width="2"/>'
                   % (_fmt(x + dx), _fmt(y - r * 0.6), _fmt(r), _fmt(r * 0.7)))
    return "\n".join(out)


DECALS = {"windows": _windows, "shopfront": _door_sign, "fossil": _fossil, "bones": _bones, "gem": _gem,
          "roots": _roots, "drip": _stalactite}
PROPS = {"torch": _torch, "banner": _banner, "grass": _tuft, "cactus": _cactus, "mushroom": _mushroom,
         "chain": _chain, "lamppost": _lamp_post, "watertank": _water_tank, "antenna": _antenna,
         "vent": _vent, "flower": _flower, "rocks": _rockpile}


def _draw(src, rng, table):
    out = []
    for i, d in enumerate(src.get("decor", [])):
        kind = d.get("kind")
        if kind not in DECALS and kind not in PROPS:
            raise ValueError("decor %d: unknown kind %r" % (i + 1, kind))
        if kind in table:
            out.append(table[kind](d, rng))
    return "\n".join(out)


def draw_decals(src, rng):
    return _draw(src, rng, DECALS)


def draw_props(src, rng):
    return _draw(src, rng, PROPS)
