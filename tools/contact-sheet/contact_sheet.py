#!/usr/bin/env python3
"""Renders every sheet of the asset catalogues into one reviewable PNG.

Each sheet is shown enlarged over a checkerboard with its cell grid and the
frame number of every cell, under a label with its name and cell size. A sheet
listed in a catalogue but missing from the asset directory is shown as a red
box, so gaps are as visible as bad art.

    contact_sheet.py --assets build/assets --out build/contact-sheet.png \
        assets/catalogue/*.json
"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngio  # noqa: E402

# 3 x 5 pixel glyphs, five rows of three; "#" is ink.
GLYPHS = {
    "0": "###,#.#,#.#,#.#,###",
    "1": ".#.,##.,.#.,.#.,###",
    "2": "###,..#,###,#..,###",
    "3": "###,..#,.##,..#,###",
    "4": "#.#,#.#,###,..#,..#",
    "5": "###,#..,###,..#,###",
    "6": "###,#..,###,#.#,###",
    "7": "###,..#,.#.,.#.,.#.",
    "8": "###,#.#,###,#.#,###",
    "9": "###,#.#,###,..#,###",
    "a": ".#.,#.#,###,#.#,#.#",
    "b": "##.,#.#,##.,#.#,##.",
    "c": ".##,#..,#..,#..,.##",
    "d": "##.,#.#,#.#,#.#,##.",
    "e": "###,#..,##.,#..,###",
    "f": "###,#..,##.,#..,#..",
    "g": ".##,#..,#.#,#.#,.##",
    "h": "#.#,#.#,###,#.#,#.#",
    "i": "###,.#.,.#.,.#.,###",
    "j": "..#,..#,..#,#.#,.#.",
    "k": "#.#,#.#,##.,#.#,#.#",
    "l": "#..,#..,#..,#..,###",
    "m": "#.#,###,###,#.#,#.#",
    "n": "##.,#.#,#.#,#.#,#.#",
    "o": ".#.,#.#,#.#,#.#,.#.",
    "p": "##.,#.#,##.,#..,#..",
    "q": ".#.,#.#,#.#,##.,.##",
    "r": "##.,#.#,##.,#.#,#.#",
    "s": ".##,#..,.#.,..#,##.",
    "t": "###,.#.,.#.,.#.,.#.",
    "u": "#.#,#.#,#.#,#.#,###",
    "v": "#.#,#.#,#.#,#.#,.#.",
    "w": "#.#,#.#,###,###,#.#",
    "x": "#.#,#.#,.#.,#.#,#.#",
    "y": "#.#,#.#,.#.,.#.,.#.",
    "z": "###,..#,.#.,#..,###",
    "_": "...,...,...,...,###",
    "-": "...,...,###,...,...",
    ".": "...,...,...,...,.#.",
}


def glyph_rows(ch):
    g = GLYPHS.get(ch.lower())
    return g.split(",") if g else ["..."] * 5


def text(img, x, y, s, colour, k=1):
    for ch in s:
        for ry, row in enumerate(glyph_rows(ch)):
            for rx, c in enumerate(row):
                if c == "#":
                    img.fill_rect(x + rx * k, y + ry * k, k, k, colour)
        x += 4 * k
    return x


def text_width(s, k=1):
    return len(s) * 4 * k


def checker(img, x0, y0, w, h, size=6):
    for y in range(y0, y0 + h, size):
        for x in range(x0, x0 + w, size):
            light = ((x - x0) // size + (y - y0) // size) % 2 == 0
            c = (236, 236, 240, 255) if light else (214, 214, 222, 255)
            img.fill_rect(x, y, min(size, x0 + w - x), min(size, y0 + h - y), c)


def paste_scaled(dst, src, x0, y0, k):
    px = src.px
    for y in range(src.h):
        base = y * src.w * 4
        for x in range(src.w):
            i = base + x * 4
            a = px[i + 3]
            if a == 255:
                dst.fill_rect(x0 + x * k, y0 + y * k, k, k, px[i:i + 4])
            elif a:
                c = tuple(px[i:i + 4])
                for dy in range(k):
                    for dx in range(k):
                        dst.blend(x0 + x * k + dx, y0 + y * k + dy, c)


def load_rows(paths):
    rows = []
    for p in paths:
        with open(p, encoding="utf-8") as f:
            for r in json.load(f):
                if r.get("kind") in ("sheet", "image") and r.get("file"):
                    rows.append(r)
    return rows


def layout(rows, assets, k, max_w):
    """Returns (placements, width, height): each sheet at a position, packed into lines."""
    items = []
    for r in rows:
        path = os.path.join(assets, r["file"])
        img = None
        try:
            img = pngio.read(path)
        except (OSError, ValueError):
            pass
        w, h = (img.w, img.h) if img else tuple(r.get("size") or r.get("cell") or (64, 64))
        cell = r.get("cell") or r.get("size") or [w, h]
        r = dict(r, cell=cell)
        kk = max(1, min(k, (max_w - 16) // max(1, w)))
        label = f"{r.get('name', r['file'])} {cell[0]}x{cell[1]}"
        bw = max(w * kk, text_width(label, 2)) + 12
        bh = h * kk + 22
        items.append((r, img, kk, bw, bh, label))
    x = y = 8
    line_h = 0
    placed = []
    width = 0
    for it in items:
        if x + it[3] > max_w and x > 8:
            x, y = 8, y + line_h + 8
            line_h = 0
        placed.append((it, x, y))
        x += it[3] + 8
        line_h = max(line_h, it[4])
        width = max(width, x)
    return placed, min(max_w, width), y + line_h + 8


def draw(placed, width, height):
    sheet = pngio.Image(width, height, (250, 250, 252, 255))
    for (r, img, kk, bw, bh, label), x, y in placed:
        text(sheet, x, y, label, (40, 30, 60, 255), 2)
        top = y + 14
        cw, ch = r["cell"]
        w, h = (img.w, img.h) if img else tuple(r.get("size") or r["cell"])
        if img is None:
            sheet.fill_rect(x, top, w * kk, h * kk, (230, 60, 60, 255))
            text(sheet, x + 2, top + 2, "missing", (255, 255, 255, 255), 2)
            continue
        checker(sheet, x, top, w * kk, h * kk)
        paste_scaled(sheet, img, x, top, kk)
        grid = (200, 40, 160, 255)
        for gx in range(0, w + 1, cw):
            sheet.fill_rect(x + gx * kk, top, 1, h * kk, grid)
        for gy in range(0, h + 1, ch):
            sheet.fill_rect(x, top + gy * kk, w * kk, 1, grid)
        cols = max(1, w // cw)
        for i in range((w // cw) * (h // ch)):
            rr, cc = divmod(i, cols)
            s = str(i + 1)
            tx, ty = x + cc * cw * kk + 2, top + rr * ch * kk + 2
            sheet.fill_rect(tx - 1, ty - 1, text_width(s) + 1, 7, (40, 30, 60, 200))
            text(sheet, tx, ty, s, (255, 255, 255, 255))
    return sheet


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", required=True, help="directory the catalogue's file paths are relative to")
    ap.add_argument("--out", required=True)
    ap.add_argument("--scale", type=int, default=2, help="enlargement of each sheet (smaller for very wide sheets)")
    ap.add_argument("--width", type=int, default=1400, help="width of the contact sheet")
    ap.add_argument("catalogues", nargs="+")
    args = ap.parse_args()
    rows = load_rows(args.catalogues)
    if not rows:
        sys.exit("contact_sheet: the catalogues list no sheets")
    placed, w, h = layout(rows, args.assets, args.scale, args.width)
    pngio.write(args.out, draw(placed, w, h))


if __name__ == "__main__":
    main()
