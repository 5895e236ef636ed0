#!/usr/bin/env python3
"""Draws the character and world-object sheets listed in the characters catalogue.

For each asset named on the command line (or all of them) it writes the sheet as
SVG into --svg-dir and rasterises it with rsvg-convert into --out-dir/<file>.
The catalogue fixes each sheet's cell size, layout and size; the drawings here
only fill the cells.

    gen_characters.py --catalogue assets/catalogue/characters.json \
        --svg-dir build/art-svg --out-dir build/assets [name ...]
"""
import argparse
import json
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from sheet import compose  # noqa: E402


def drawers():
    import hero
    import goblins
    import fat_goblins
    import projectiles
    import items
    import effects
    table = {"hero": hero.frames}
    for mod in (goblins, fat_goblins, projectiles, items, effects):
        table.update(mod.DRAWERS)
    return table


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--catalogue", required=True)
    ap.add_argument("--svg-dir", required=True)
    ap.add_argument("--out-dir", required=True)
    ap.add_argument("--rsvg", default="rsvg-convert")
    ap.add_argument("--svg-only", action="store_true", help="write the SVG files, skip rasterising")
    ap.add_argument("names", nargs="*")
    args = ap.parse_args()

    with open(args.catalogue, encoding="utf-8") as f:
        rows = {r["name"]: r for r in json.load(f)}
    names = args.names or list(rows)
    table = drawers()
    os.makedirs(args.svg_dir, exist_ok=True)
    jobs = []
    for name in names:
        if name not in rows:
            sys.exit(f"gen_characters: '{name}' is not in {args.catalogue}")
        if name not in table:
            sys.exit(f"gen_characters: no drawing for '{name}'")
        row = rows[name]
        svg = compose(row, table[name](row))
        svg_path = os.path.join(args.svg_dir, name + ".svg")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(svg)
        if not args.svg_only:
            png = os.path.join(args.out_dir, row["file"])
            os.makedirs(os.path.dirname(png), exist_ok=True)
            jobs.append((name, subprocess.Popen([args.rsvg, "-f", "png", "-o", png, svg_path])))
    failed = [name for name, p in jobs if p.wait() != 0]
    if failed:
        sys.exit("gen_characters: rsvg-convert failed for " + ", ".join(failed))


if __name__ == "__main__":
    main()
