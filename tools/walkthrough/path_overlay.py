#!/usr/bin/env python3
"""Draws the hero's path through a level, read from a --dump-every run, over the level's artwork.

usage: path_overlay.py Level --dump run.jsonl --maps build/assets/levels --out Level-walkthrough.png [--scale S]

The path is one line per life (a jump back to the door starts a new one), coloured by what the
hero was after: gold while he gathers the coins, cyan once the key is due, magenta with the key
in hand, green with key and lamp. Rings mark where he caught the key and the lamp and where the
level was completed, each with its frame.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "levels"))
from overlay import data_uri, label, rasterise  # noqa: E402  (the level pictures' own drawing helpers)

COLOURS = {"coins": "#ffd400", "key": "#00e5ff", "lamp": "#ff3df5", "door": "#3dff6e"}


def phase(lv, h):
    items = h.get("items") or []
    if "ExitKey" in items:
        return "door" if "Lamp" in items else "lamp"
    return "key" if h["coins"] >= lv["numCoinsToGetKey"] else "coins"


def read_path(path, level):
    rows = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            d = json.loads(line)
            lv = d.get("level")
            if not lv or lv.get("name") != level or not lv.get("hero"):
                continue
            rows.append((d["frame"], lv, lv["hero"]))
    return rows


def main(argv=None):
    ap = argparse.ArgumentParser(description="Draw a walkthrough's path over a level")
    ap.add_argument("level")
    ap.add_argument("--dump", required=True)
    ap.add_argument("--maps", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--scale", type=float, default=0.0)
    ap.add_argument("--rsvg", default="rsvg-convert")
    args = ap.parse_args(argv)
    try:
        rows = read_path(args.dump, args.level)
    except (OSError, ValueError, KeyError) as e:
        print("cannot read %s: %s" % (args.dump, e), file=sys.stderr)
        return 1
    if not rows:
        print("%s: the hero is never in %s" % (args.dump, args.level), file=sys.stderr)
        return 1
    w, h = rows[0][1]["mapSize"]
    w, h = int(w), int(h)
    scale = args.scale or min(1.0, 2400.0 / w)
    art = os.path.join(args.maps, args.level + "_art.png")
    mask = os.path.join(args.maps, args.level + "_map.png")
    for p in (art, mask):
        if not os.path.exists(p):
            print("missing %s" % p, file=sys.stderr)
            return 1
    size = 12 if scale >= 0.75 else 18
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" '
        'viewBox="0 0 %d %d">' % (w * scale, h * scale, w, h),
        '<rect x="0" y="0" width="%d" height="%d" fill="#7fb8d8"/>' % (w, h),
        '<image x="0" y="0" width="%d" height="%d" xlink:href="%s" opacity="0.35"/>' % (w, h, data_uri(mask)),
        '<image x="0" y="0" width="%d" height="%d" xlink:href="%s"/>' % (w, h, data_uri(art)),
    ]
    # One polyline per stretch of one colour and one life.
    stretch, last = [], None
    marks = []

    def flush():
        if len(stretch) > 1:
            pts = " ".join("%.1f,%.1f" % (x, y) for x, y in stretch[1:])
            parts.append('<path d="M%.1f,%.1f L%s" fill="none" stroke="#000" stroke-width="6" stroke-linejoin="round" '
                         'stroke-opacity="0.6"/>' % (stretch[0][0], stretch[0][1], pts))
            parts.append('<path d="M%.1f,%.1f L%s" fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (
                stretch[0][0], stretch[0][1], pts, COLOURS[last[0]]))

    prev_items, prev_state = [], None
    for frame, lv, hero in rows:
        x, y = hero["x"], hero["y"] - 20
        ph = phase(lv, hero)
        jumped = last is not None and abs(x - last[1]) > 250
        if last is not None and (ph != last[0] or jumped):
            if not jumped:
                stretch.append((x, y))
            flush()
            stretch = []
        stretch.append((x, y))
        last = (ph, x)
        items = hero.get("items") or []
        for kind in ("ExitKey", "Lamp"):
            if kind in items and kind not in prev_items:
                marks.append((x, y, "%s, frame %d" % ("key" if kind == "ExitKey" else "lamp", frame), COLOURS["lamp" if kind == "ExitKey" else "door"]))
        if lv["state"] == "completed" and prev_state != "completed":
            marks.append((x, y, "completed, frame %d" % frame, "#ffffff"))
        prev_items, prev_state = items, lv["state"]
    flush()
    for x, y, text, colour in marks:
        parts.append('<circle cx="%.1f" cy="%.1f" r="10" fill="none" stroke="%s" stroke-width="4"/>' % (x, y, colour))
        parts.append(label(x + 12, y - 12, text, colour, size))
    parts.append(label(10, size + 6, "%s walkthrough: gold coins, cyan key due, magenta key held, green key and lamp" % args.level,
                       "#ffffff", size))
    parts.append("</svg>")
    return rasterise(parts, args.out, args.rsvg, "the path")


if __name__ == "__main__":
    sys.exit(main())
