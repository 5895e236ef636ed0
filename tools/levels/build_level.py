#!/usr/bin/env python3
"""Builds one level's collision mask and artwork from its vector source.

usage: build_level.py SOURCE --mask OUT_map.png --art OUT_art.png [--svg WORK.svg] [--rsvg rsvg-convert]
"""
import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import art  # noqa: E402
import props  # noqa: E402
import terrain  # noqa: E402


def main(argv=None):
    ap = argparse.ArgumentParser(description="Build a level's mask and artwork")
    ap.add_argument("source")
    ap.add_argument("--mask", required=True)
    ap.add_argument("--art", required=True)
    ap.add_argument("--svg", help="where to keep the artwork SVG (default: next to the art PNG)")
    ap.add_argument("--rsvg", default="rsvg-convert")
    args = ap.parse_args(argv)
    try:
        src = terrain.load_source(args.source)
        shapes = terrain.expand_shapes(src)
        w, h = int(src["width"]), int(src["height"])
        alpha = terrain.rasterise(shapes, w, h)
        terrain.write_mask(args.mask, alpha, w)
        with open(args.mask, "rb") as f:
            mask_png = f.read()
        svg = art.build_svg(src, shapes, mask_png, props)
    except (terrain.SourceError, ValueError, KeyError, TypeError) as e:
        print("%s: %s" % (args.source, e), file=sys.stderr)
        return 1
    svg_path = args.svg or os.path.splitext(args.art)[0] + ".svg"
    with open(svg_path, "w") as f:
        f.write(svg)
    try:
        subprocess.run([args.rsvg, "--format=png", "-o", args.art, svg_path], check=True)
    except (OSError, subprocess.CalledProcessError) as e:
        print("%s: rasterising the artwork failed (%s)" % (args.source, e), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
