#!/usr/bin/env python3
"""Draws a level's placement tables over its artwork, for a look at where things stand.

usage: overlay.py Level --maps build/assets/levels --out Level-tables.png [--scale 0.5] [--spots FILE] [--box x0,y0,x1,y1]

Enemies are red squares at their feet point, items gold diamonds, containers
blue boxes, fires orange triangles, scenery green circles, the door's start and
return points magenta; each mark carries its table row. --spots FILE adds the places
the hero can stand on (small cyan dots), as written by the reachability test:
TEZRIN_REACH_SPOTS=DIR build/tezrin_tests --gtest_filter='*EverythingTheLevelNeeds*'
writes DIR/<Level>-spots.json.
"""
import argparse
import base64
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

MARKS = {
    "enemyPos": ("#ff2a2a", "E"),
    "itemPos": ("#ffd400", "I"),
    "specialItemPos": ("#2a7fff", "S"),
    "trapPos": ("#ff8a00", "T"),
    "accessoriesPos": ("#2ad15a", "A"),
}


def esc(t):
    return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def label(x, y, text, colour, size):
    return ('<text x="%.1f" y="%.1f" font-family="DejaVu Sans, sans-serif" font-size="%d" font-weight="bold" '
            'fill="%s" stroke="#000" stroke-width="3" paint-order="stroke">%s</text>' % (x, y, size, colour, esc(text)))


def mark(table, r, size):
    colour, letter = MARKS[table]
    x, y = r["x"], r["y"]
    s = size
    if table == "enemyPos":
        shape = '<rect x="%.1f" y="%.1f" width="%d" height="%d" fill="%s" stroke="#000" stroke-width="2"/>' % (
            x - s / 2, y - s, s, s, colour)
    elif table == "itemPos":
        shape = '<path d="M%.1f %.1fl%d %dl%d %dl%d %dz" fill="%s" stroke="#000" stroke-width="2"/>' % (
            x, y - s, s / 2, s / 2, -s / 2, s / 2, -s / 2, -s / 2, colour)
    elif table == "specialItemPos":
        shape = '<rect x="%.1f" y="%.1f" width="%d" height="%d" fill="none" stroke="%s" stroke-width="3"/>' % (
            x - s, y - 2 * s, 2 * s, 2 * s, colour)
    elif table == "trapPos":
        shape = '<path d="M%.1f %.1fl%d %dh%dz" fill="%s" stroke="#000" stroke-width="2"/>' % (
            x, y - s, s / 2, s, -s, colour)
    else:
        shape = '<circle cx="%.1f" cy="%.1f" r="%d" fill="%s" stroke="#000" stroke-width="2"/>' % (
            x, y - s / 2, s / 2, colour)
    text = "%s%d %s" % (letter, r["n"], r["class"])
    return shape + label(x + s / 2 + 2, y - s - 2, text, colour, size)


def rasterise(parts, out, rsvg, what):
    """Writes the SVG parts as the PNG `out` through rsvg-convert; 0, or 1 with one line."""
    svg_path = os.path.splitext(out)[0] + ".svg"
    with open(svg_path, "w") as f:
        f.write("\n".join(parts))
    try:
        subprocess.run([rsvg, "--format=png", "-o", out, svg_path], check=True)
    except (OSError, subprocess.CalledProcessError) as e:
        print("rasterising %s failed: %s" % (what, e), file=sys.stderr)
        return 1
    finally:
        os.remove(svg_path)
    return 0


def data_uri(path):
    with open(path, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    ap = argparse.ArgumentParser(description="Draw a level's tables over its artwork")
    ap.add_argument("level")
    ap.add_argument("--maps", required=True)
    ap.add_argument("--tables", default=os.path.join(root, "assets", "levels", "placement-tables.json"))
    ap.add_argument("--out", required=True)
    ap.add_argument("--scale", type=float, default=0.0, help="output scale (default: fit 2400 units wide)")
    ap.add_argument("--spots", metavar="FILE", help="also draw where the hero can stand (the reachability test's JSON)")
    ap.add_argument("--box", help="only this world rectangle: x0,y0,x1,y1")
    ap.add_argument("--rsvg", default="rsvg-convert")
    args = ap.parse_args(argv)
    try:
        with open(args.tables) as f:
            level = json.load(f)[args.level]
    except (OSError, ValueError, KeyError) as e:
        print("cannot read the tables of %s: %s" % (args.level, e), file=sys.stderr)
        return 1
    st = level["settings"]
    w, h = st["mapWidth"], st["mapHeight"]
    x0, y0, x1, y1 = 0, 0, w, h
    if args.box:
        x0, y0, x1, y1 = (int(v) for v in args.box.split(","))
    scale = args.scale or min(1.0, 2400.0 / (x1 - x0))
    mask = os.path.join(args.maps, args.level + "_map.png")
    art = os.path.join(args.maps, args.level + "_art.png")
    for p in (mask, art):
        if not os.path.exists(p):
            print("missing %s" % p, file=sys.stderr)
            return 1
    size = 12 if scale >= 0.75 else 18
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" '
        'viewBox="%d %d %d %d">' % ((x1 - x0) * scale, (y1 - y0) * scale, x0, y0, x1 - x0, y1 - y0),
        '<rect x="0" y="0" width="%d" height="%d" fill="#7fb8d8"/>' % (w, h),
        '<image x="0" y="0" width="%d" height="%d" xlink:href="%s" opacity="0.35"/>' % (w, h, data_uri(mask)),
        '<image x="0" y="0" width="%d" height="%d" xlink:href="%s"/>' % (w, h, data_uri(art)),
    ]
    grid = 100 if (x1 - x0) <= 1200 else 500
    for gx in range(0, w + 1, grid):
        parts.append('<path d="M%d 0V%d" stroke="#fff" stroke-opacity="0.35" stroke-width="1"/>' % (gx, h))
        parts.append(label(gx + 3, y0 + size + 2, str(gx), "#ffffff", size))
    for gy in range(0, h + 1, grid if h > 600 else 100):
        parts.append('<path d="M0 %dH%d" stroke="#fff" stroke-opacity="0.35" stroke-width="1"/>' % (gy, w))
        parts.append(label(x0 + 3, gy - 3, str(gy), "#ffffff", size))
    if args.spots:
        try:
            with open(args.spots) as f:
                spots = json.load(f)
        except (OSError, ValueError) as e:
            print("cannot read the standing places: %s" % e, file=sys.stderr)
            return 1
        for sx, sy in spots:
            parts.append('<circle cx="%.1f" cy="%.1f" r="2.5" fill="#00ffff"/>' % (sx, sy))
    for table in MARKS:
        for r in level.get(table, []):
            parts.append(mark(table, r, size))
    for name in ("doorStart", "doorReturn"):
        px, py = st[name]
        parts.append('<rect x="%d" y="%d" width="40" height="66" fill="none" stroke="#ff00ff" stroke-width="3" '
                     'stroke-dasharray="6 3"/>' % (px - 20, py - 66))
        parts.append(label(px - 20, py - 70, name, "#ff66ff", size))
    parts.append("</svg>")
    return rasterise(parts, args.out, args.rsvg, "the overlay")


if __name__ == "__main__":
    sys.exit(main())
