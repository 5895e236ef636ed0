"""Writes a level's artwork as SVG from the same shapes as its collision mask.

Everything that belongs to the ground is drawn inside one group clipped by the
mask picture itself, so the artwork is opaque exactly where the ground is solid;
only small props (torches, grass tufts, signs) are drawn outside it.
"""
import base64
import math
import random

# Per material: base fill, texture tile (size, SVG body), outline colour, top band (colour, width, edge colour).
MATERIALS = {
    # desert
    "sand": dict(base="#f2c46a", tile=(96, 48, """
        <path d="M4 14q10-6 20 0M52 38q12-7 24 0M30 30q6-3 12 0" stroke="#e2a94f" stroke-width="2" fill="none"/>
        <circle cx="14" cy="34" r="1.6" fill="#d39a45"/><circle cx="70" cy="12" r="1.4" fill="#d39a45"/>
        <circle cx="84" cy="28" r="1.2" fill="#fbe0a0"/><circle cx="40" cy="8" r="1.2" fill="#fbe0a0"/>"""),
                 dark="#a0622a", top=("#ffe39c", 7, "#e6ad55")),
    "rock": dict(base="#d27f4b", tile=(120, 40, """
        <path d="M0 13h46q8 3 16 0h58M0 31h30q10-3 22 0h68" stroke="#b4633a" stroke-width="3" fill="none"/>
        <path d="M70 20l6 4M20 4l5 3" stroke="#e9a071" stroke-width="2"/>
        <circle cx="96" cy="22" r="2.5" fill="#b4633a"/>"""),
                 dark="#6a3317", top=("#efa774", 5, "#c06c3e")),
    # city
    "street": dict(base="#585e6b", tile=(60, 30, """
        <circle cx="7" cy="9" r="1.3" fill="#6d7482"/><circle cx="38" cy="21" r="1.2" fill="#4a4f5a"/>
        <circle cx="50" cy="6" r="1" fill="#70778a"/><circle cx="22" cy="26" r="1" fill="#4a4f5a"/>"""),
                   dark="#23262d", top=("#c2c7cf", 9, "#8e949e")),
    "brick": dict(base="#b8513b", tile=(32, 16, """
        <path d="M0 0.5H32M0 8.5H32M8 0.5V8.5M24 8.5V16.5" stroke="#e0a58c" stroke-width="1.4"/>
        <path d="M2 3h5M18 11h4" stroke="#cf6a50" stroke-width="1.5"/>"""),
                  dark="#43170f", top=("#e5dccb", 8, "#a89c88")),
    "concrete": dict(base="#a3aab4", tile=(64, 48, """
        <path d="M0 0.5H64M0.5 0V48" stroke="#878e99" stroke-width="1.6"/>
        <circle cx="6" cy="6" r="1.3" fill="#7b828c"/><circle cx="58" cy="6" r="1.3" fill="#7b828c"/>"""),
                     dark="#363a42", top=("#d9dde3", 7, "#9aa1ab")),
    "roof": dict(base="#4f5a75", tile=(24, 12, """
        <path d="M0 11.5H24M12 0V12" stroke="#3b4458" stroke-width="1.4"/>"""),
                 dark="#1e2230", top=("#8a97b5", 6, "#5d6885")),
    "steel": dict(base="#5d7f96", tile=(40, 20, """
        <path d="M0 0.5H40M0 19.5H40" stroke="#456478" stroke-width="2"/>
        <circle cx="6" cy="10" r="2" fill="#8fb0c4"/><circle cx="34" cy="10" r="2" fill="#8fb0c4"/>"""),
                  dark="#1f2f3b", top=("#a9c6d6", 5, "#6d90a6")),
    # forest
    "earth": dict(base="#8c5a33", tile=(80, 60, """
        <ellipse cx="14" cy="18" rx="5" ry="3.5" fill="#a87449"/><ellipse cx="58" cy="44" rx="6" ry="4" fill="#70452a"/>
        <ellipse cx="40" cy="10" rx="3" ry="2" fill="#70452a"/><ellipse cx="70" cy="20" rx="3" ry="2.4" fill="#a87449"/>
        <path d="M20 44q6 6 14 4" stroke="#6a4025" stroke-width="2" fill="none"/>"""),
                  dark="#3a2312", top=("#5cc23e", 12, "#2f7d22")),
    "bark": dict(base="#8f5c2e", tile=(36, 60, """
        <path d="M6 0q4 30 0 60M20 0q-5 30 0 60M30 0q3 30 0 60" stroke="#6c4220" stroke-width="2.4" fill="none"/>
        <ellipse cx="14" cy="30" rx="3" ry="5" fill="#6c4220"/>"""),
                 dark="#381f0c", top=("#73cf4b", 8, "#3a8a28")),
    "cave": dict(base="#5c6078", tile=(90, 70, """
        <path d="M10 20l12 6 6-10M55 50l10-8 12 6M40 8l4 9" stroke="#454860" stroke-width="2.4" fill="none"/>
        <ellipse cx="70" cy="20" rx="6" ry="4" fill="#6b6f8a"/><ellipse cx="20" cy="55" rx="7" ry="4.5" fill="#505369"/>"""),
                 dark="#1f2130", top=("#8a8fae", 6, "#61657f")),
    # castle
    "stone": dict(base="#9295a7", tile=(48, 24, """
        <path d="M0 0.5H48M0 12.5H48M0.5 0V12.5M24.5 12.5V24" stroke="#5f6275" stroke-width="2"/>
        <path d="M3 3h16M27 15h16" stroke="#b3b6c6" stroke-width="1.5"/>"""),
                  dark="#2c2e3e", top=("#c6c9d8", 6, "#8a8da0")),
    "darkstone": dict(base="#6d7086", tile=(64, 32, """
        <path d="M0 0.5H64M0 16.5H64M0.5 0V16.5M32.5 16.5V32" stroke="#4a4c5e" stroke-width="2.4"/>
        <path d="M4 4h22M36 20h22" stroke="#83869c" stroke-width="1.5"/>"""),
                      dark="#1d1e2a", top=("#a6a9bc", 6, "#6d7086")),
    "wood": dict(base="#b1733a", tile=(60, 12, """
        <path d="M0 11.5H60M30 0V12" stroke="#7d4b1f" stroke-width="1.6"/>
        <path d="M6 5h14M38 6h12" stroke="#c98d50" stroke-width="1.4"/>"""),
                 dark="#4a2a0e", top=("#dca063", 5, "#8f5a26")),
}


# How far the dark rim along a walking line reaches into the free space above it.
RIM_OUTSIDE = 2


def _fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def path_d(points, close=True):
    d = "M" + " L".join("%s %s" % (_fmt(x), _fmt(y)) for x, y in points)
    return d + ("Z" if close else "")


def _defs(used):
    out = []
    for name in sorted(used):
        mat = MATERIALS[name]
        tw, th, body = mat["tile"]
        out.append('<pattern id="tex-%s" patternUnits="userSpaceOnUse" width="%d" height="%d">%s</pattern>'
                   % (name, tw, th, body))
    return "\n".join(out)


def _shape_svg(shape):
    mat = MATERIALS[shape.material]
    d = path_d(shape.polygon)
    # A ground shape runs on into the ground around it: only its walking line gets an edge.
    edge = path_d(shape.top, close=False) if shape.top is not None else d
    # The rim shading stays inside the shape, so a block does not darken the ground it stands in.
    parts = [
        '<clipPath id="in%d"><path d="%s"/></clipPath>' % (shape.index, d),
        '<path d="%s" fill="%s"/>' % (d, mat["base"]),
        '<path d="%s" fill="url(#tex-%s)"/>' % (d, shape.material),
        '<path d="%s" fill="none" stroke="#000" stroke-opacity="0.14" stroke-width="30" stroke-linejoin="round" '
        'clip-path="url(#in%d)"/>' % (edge, shape.index),
    ]
    colour, width, edge = mat["top"]
    for run in shape.top_runs():
        rd = path_d(run, close=False)
        parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>'
                     % (rd, edge, 2 * width + 5))
        parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>'
                     % (rd, colour, 2 * width))
    parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (edge, mat["dark"]))
    if shape.kind == "ledge" and shape.material == "bark":
        # log ends: the rings of a sawn trunk
        x0, y0, x1, y1 = shape.bbox()
        cy, ry = (y0 + y1) / 2, (y1 - y0) / 2
        for cx in (x0 + 5, x1 - 5):
            parts.append('<ellipse cx="%s" cy="%s" rx="6" ry="%s" fill="#d9a864" stroke="%s" stroke-width="2.5"/>'
                         % (_fmt(cx), _fmt(cy), _fmt(ry - 1), mat["dark"]))
            parts.append('<ellipse cx="%s" cy="%s" rx="3" ry="%s" fill="none" stroke="#a8763c" stroke-width="1.5"/>'
                         % (_fmt(cx), _fmt(cy), _fmt(ry / 2)))
    return "\n".join(parts)


def _cut_svg(shape, dark):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (
        path_d(shape.polygon), dark)


def build_svg(src, shapes, mask_png, props):
    """src: the level source; shapes: expanded shapes; mask_png: bytes of the mask picture;
    props: module with draw_decals(src, rng) and draw_props(src, rng) for the level's theme."""
    w, h = src["width"], src["height"]
    used = {s.material for s in shapes if not s.is_cut}
    unknown = used - set(MATERIALS)
    if unknown:
        raise ValueError("unknown material(s): %s" % ", ".join(sorted(unknown)))
    rng = random.Random(src.get("seed", 7))
    mask_uri = "data:image/png;base64," + base64.b64encode(mask_png).decode("ascii")
    body = []
    last_dark = "#000"
    for s in shapes:
        if s.is_cut:
            body.append(_cut_svg(s, last_dark))
        else:
            body.append(_shape_svg(s))
            last_dark = MATERIALS[s.material]["dark"]
    decals = props.draw_decals(src, rng)
    front = props.draw_props(src, rng)
    # What can be stood on gets a dark rim just above its walking line, drawn only where the
    # ground meets free space, so a dune crest or a roof reads as solid against the backdrop.
    rims = []
    for s in shapes:
        if s.is_cut:
            continue
        dark = MATERIALS[s.material]["dark"]
        if s.top is None:
            # Blocks and ledges stand out from the backdrop by a thinner rim all round.
            rims.append('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>'
                        % (path_d(s.polygon), dark, RIM_OUTSIDE))
        for run in s.top_runs():
            rims.append('<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round" '
                        'stroke-linecap="round"/>' % (path_d(run, close=False), dark, 2 * RIM_OUTSIDE))
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        'width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h),
        "<defs>",
        _defs(used),
        props.defs() if hasattr(props, "defs") else "",
        '<mask id="solid" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">' % (w, h),
        '<image x="0" y="0" width="%d" height="%d" image-rendering="optimizeSpeed" xlink:href="%s"/>' % (w, h, mask_uri),
        "</mask>",
        # The free space: the mask picture turned black over white.
        '<filter id="blacken"><feColorMatrix type="matrix" values="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0"/></filter>',
        '<mask id="free" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">' % (w, h),
        '<rect x="0" y="0" width="%d" height="%d" fill="#fff"/>' % (w, h),
        '<image x="0" y="0" width="%d" height="%d" image-rendering="optimizeSpeed" filter="url(#blacken)" '
        'xlink:href="%s"/>' % (w, h, mask_uri),
        "</mask>",
        "</defs>",
        '<g mask="url(#solid)">',
        "\n".join(body),
        decals,
        "</g>",
        '<g mask="url(#free)">',
        "\n".join(rims),
        "</g>",
        front,
        "</svg>",
    ])


def jitter(rng, v, amount):
    return v + (rng.random() * 2 - 1) * amount


def circle(cx, cy, r, fill, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" %s/>' % (_fmt(cx), _fmt(cy), _fmt(r), fill, extra)


def poly(points, fill, stroke=None, sw=2, extra=""):
    s = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, _fmt(sw)) if stroke else ""
    return '<path d="%s" fill="%s"%s %s/>' % (path_d(points), fill, s, extra)


def deg(a):
    return a * math.pi / 180.0
