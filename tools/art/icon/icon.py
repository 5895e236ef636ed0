#!/usr/bin/env python3
"""The game's icon: the hero's head in his red headband on a desert-sunset tile.

Writes tezrin.svg and one PNG per size (rasterised with rsvg-convert), so the
window icon, the desktop icons and the package all come from one drawing.
Colours are the hero sheet's own.
"""
import argparse
import math
import os
import subprocess
import sys

SKIN, SKIN_SHADE = "#f6c08e", "#e3a574"
HAIR, BAND, BAND_DARK = "#6b3a1e", "#e8382e", "#c42e26"
EYE, PUPIL, MOUTH, OUT = "#ffffff", "#231a2e", "#9c2f2a", "#2b1d2a"


def hair_path(cx, cy, r):
    # A spiky cap over the top and back of the head, as on the sheet.
    pts = []
    a0, a1, steps = 160, 380, 9
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        rr = r * (1.28 if i % 2 else 1.02)
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr * 1.02))
    inner = [(cx + r * 0.95, cy - r * 0.05), (cx + r * 0.3, cy - r * 0.55), (cx - r * 0.6, cy - r * 0.35)]
    pts += inner
    return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z"


def svg():
    cx, cy, r = 128, 140, 72
    tail = (f"M{cx - r * 0.9:.1f},{cy - 30:.1f} C{cx - 120:.1f},{cy - 46:.1f} {cx - 126:.1f},{cy - 10:.1f} "
            f"{cx - 116:.1f},{cy + 14:.1f} L{cx - 98:.1f},{cy - 4:.1f} C{cx - 100:.1f},{cy - 18:.1f} "
            f"{cx - 90:.1f},{cy - 20:.1f} {cx - r * 0.85:.1f},{cy - 12:.1f} Z")
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#3d7be0"/>
      <stop offset="0.62" stop-color="#f4a04a"/>
      <stop offset="1" stop-color="#f7c869"/>
    </linearGradient>
  </defs>
  <rect x="8" y="8" width="240" height="240" rx="44" fill="url(#sky)" stroke="{OUT}" stroke-width="8"/>
  <path d="M16,206 Q80,176 140,196 T240,190 L240,204 Q240,240 204,240 L52,240 Q16,240 16,204 Z" fill="#d98a3c"/>
  <path d="{tail}" fill="{BAND_DARK}" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>
  <ellipse cx="{cx + 4}" cy="{cy + 6}" rx="{r}" ry="{r * 0.98:.1f}" fill="{SKIN_SHADE}" stroke="{OUT}" stroke-width="6"/>
  <circle cx="{cx}" cy="{cy}" r="{r - 4}" fill="{SKIN}"/>
  <path d="{hair_path(cx, cy, r)}" fill="{HAIR}" stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M{cx - r + 2},{cy - 34} Q{cx},{cy - 58} {cx + r - 2},{cy - 34} L{cx + r + 1},{cy - 14} Q{cx},{cy - 38} {cx - r - 1},{cy - 12} Z"
        fill="{BAND}" stroke="{OUT}" stroke-width="6" stroke-linejoin="round"/>
  <ellipse cx="{cx + 16}" cy="{cy + 4}" rx="15" ry="19" fill="{EYE}" stroke="{OUT}" stroke-width="4"/>
  <ellipse cx="{cx + 46}" cy="{cy + 4}" rx="12" ry="17" fill="{EYE}" stroke="{OUT}" stroke-width="4"/>
  <circle cx="{cx + 21}" cy="{cy + 7}" r="7" fill="{PUPIL}"/>
  <circle cx="{cx + 50}" cy="{cy + 7}" r="6" fill="{PUPIL}"/>
  <path d="M{cx + 14},{cy + 38} Q{cx + 34},{cy + 54} {cx + 54},{cy + 36}" fill="none" stroke="{MOUTH}" stroke-width="7" stroke-linecap="round"/>
  <ellipse cx="{cx - 40}" cy="{cy + 10}" rx="12" ry="16" fill="{SKIN_SHADE}" stroke="{OUT}" stroke-width="4"/>
</svg>
"""


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out-dir", required=True)
    ap.add_argument("--rsvg", default="rsvg-convert")
    ap.add_argument("--sizes", default="16,32,48,64,128,256")
    a = ap.parse_args()
    os.makedirs(a.out_dir, exist_ok=True)
    svg_path = os.path.join(a.out_dir, "tezrin.svg")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg())
    for size in (int(s) for s in a.sizes.split(",")):
        png = os.path.join(a.out_dir, f"tezrin-{size}.png")
        r = subprocess.run([a.rsvg, "-w", str(size), "-h", str(size), "-o", png, svg_path])
        if r.returncode != 0:
            sys.exit(f"icon.py: rsvg-convert failed for size {size}")


if __name__ == "__main__":
    main()
