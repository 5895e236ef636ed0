#!/usr/bin/env python3
"""Writes the interface pictures as SVG and rasterises them to PNG with rsvg-convert.

    build.py --svg-dir DIR --png-dir DIR [--rsvg PATH] [NAME ...]

Without names every picture is built. --list prints the names.
"""
import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import style  # noqa: E402
import menu  # noqa: E402,F401
import mapscreen  # noqa: E402,F401
import screens  # noqa: E402,F401
import hud  # noqa: E402,F401
import backgrounds  # noqa: E402,F401


def svg_of(name):
    width, height, fn = style.ASSETS[name]
    doc = style.Doc(width, height)
    fn(doc)
    return doc.render()


def write_if_changed(path, content):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as fh:
            if fh.read() == content:
                return
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(content)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--svg-dir")
    ap.add_argument("--png-dir")
    ap.add_argument("--rsvg", default=shutil.which("rsvg-convert") or "rsvg-convert")
    ap.add_argument("--list", action="store_true")
    ap.add_argument("names", nargs="*")
    args = ap.parse_args()

    if args.list:
        print("\n".join(sorted(style.ASSETS)))
        return 0
    if not args.svg_dir or not args.png_dir:
        ap.error("--svg-dir and --png-dir are needed")
    names = args.names or sorted(style.ASSETS)
    unknown = [n for n in names if n not in style.ASSETS]
    if unknown:
        print(f"build.py: unknown picture(s): {' '.join(unknown)}", file=sys.stderr)
        return 2
    os.makedirs(args.svg_dir, exist_ok=True)
    os.makedirs(args.png_dir, exist_ok=True)
    for name in names:
        svg_path = os.path.join(args.svg_dir, name + ".svg")
        png_path = os.path.join(args.png_dir, name + ".png")
        write_if_changed(svg_path, svg_of(name))
        done = subprocess.run([args.rsvg, "--format=png", "-o", png_path, svg_path],
                              capture_output=True, text=True)
        if done.returncode != 0:
            print(f"build.py: rsvg-convert failed on {name}: {done.stderr.strip()}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
