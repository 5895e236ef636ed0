#!/usr/bin/env python3
"""Composes rough previews of the main screens from the interface pictures' SVG sources,
so the look can be reviewed without building the game.

    preview.py [--out-dir docs/art] [--rsvg PATH]

Writes ui-preview-<screen>.png; the buttons' texts are stand-ins for the game's fonts.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import build  # noqa: E402
import style  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def img(name, x, y, w=None, h=None, extra=""):
    aw, ah, _ = style.ASSETS[name]
    w = aw if w is None else w
    h = ah if h is None else h
    return f'<image href="{name}.svg" x="{x}" y="{y}" width="{w}" height="{h}" preserveAspectRatio="none" {extra}/>'


def frame(name, index, x, y, shifted=True):
    """One cell of a sheet, cut the way the game cuts it; (x, y) is the cell's top-left."""
    aw, ah, _ = style.ASSETS[name]
    cw, ch, per_row = CELLS[name]
    col, row = (index - 1) % per_row, (index - 1) // per_row
    oy = row * ch + (1 if shifted else 0)
    return (f'<svg x="{x}" y="{y}" width="{cw}" height="{ch}" viewBox="{col * cw} {oy} {cw} {ch}">'
            f'<image href="{name}.svg" width="{aw}" height="{ah}"/></svg>')


CELLS = {"bird": (15, 15, 4), "mute": (40, 40, 2), "map_items": (100, 100, 4), "panel_items": (40, 40, 15),
         "hud_background": (600, 40, 1), "pad_tiles": (100, 100, 4), "level_pictures": (100, 100, 1)}


def label(x, y, s, size, colour, anchor="middle"):
    return (f'<text x="{x}" y="{y}" font-family="Comic Neue" font-weight="bold" font-size="{size}" '
            f'text-anchor="{anchor}" fill="{colour}">{s}</text>')


def screen_menu():
    out = img("menu_background", 0, 0)
    for x, y, fr in [(430, 210, 1), (470, 236, 3), (520, 262, 2), (160, 280, 4), (300, 226, 2), (80, 250, 3)]:
        out += frame("bird", fr, x - 7, y - 15)
    out += img("menu_tree", 10, 178) + img("menu_tree", 500, 178) + img("menu_title", 0, 0)
    for i, s in enumerate(["Play", "Instructions", "Play more games"]):
        out += label(300, 160 + 30 * i, s, 20, "#005300")
    out += frame("mute", 1, 550, 0)
    out += img("like_up", 300 - 38.5, 312, 77, 28)
    return out


def screen_map():
    out = img("map_island", 0, 0)
    spots = [(150, 150, 1, "Score : 1250", (100, 120)), (280, 140, 3, "Score : 980", (225, 115)),
             (420, 240, 5, "Forest", (360, 220)), (225, 210, 8, "", (200, 200))]
    for x, y, fr, _, _ in spots:
        out += frame("map_items", fr, x - 50, y - 100)
    out += img("map_tick", 150, 90) + img("map_tick", 280, 80)
    for _, _, _, s, (tx, ty) in spots:
        out += label(tx, ty + 12, s, 12, "#ffffff", anchor="start")
    out += img("map_arrow", 400, 120)
    out += label(10, 16, "Total score : 2230", 14, "#ffffff", anchor="start")
    out += img("map_separator", 140, 6) + label(175, 16, "submit", 14, "#ffffff")
    out += img("map_separator", 206, 6) + label(250, 16, "highscores", 14, "#ffffff")
    out += label(560, 16, "main menu", 14, "#ffffff")
    out += label(300, 332, "Press any key once ready", 12, "#ffffff")
    out += img("promo_icon", 550, 300)
    out += img("like_up", 10, 312, 77, 28) + img("share_up", 513, 312, 77, 28)
    return out


def screen_instruction():
    out = img("menu_background", 0, 0) + img("menu_tree", 10, 178) + img("menu_tree", 500, 178)
    out += '<rect width="600" height="350" fill="#000" opacity="0.9"/>'
    out += img("instruction_panel", 0, 0)
    out += label(175, 70, "Instructions", 18, style.TEXT_BROWN, anchor="start")
    lines = ["Game objectives :", "Find the magic lamp by defeating the goblins", "", "Control:",
             "      : throw a fireball", "", "      : throw a stone", "", "      : jump"]
    for i, s in enumerate(lines):
        indent = 28 if s.startswith(" ") else 0  # where the button pictures stand
        out += label(175 + indent, 132 + 14 * i, s.strip(), 12, style.TEXT_BROWN, anchor="start")
    for i, b in enumerate(["button_a", "button_b", "button_c"]):
        out += img(b, 170, 170 + 28 * i, 25.6, 25.6)
    out += img("back_button", 270, 260, extra='opacity="0.5"')
    return out


def screen_gameover():
    return (img("gameover_background", 0, 0) + label(300, 110, "Game Over", 34, "#ffffff") +
            label(300, 165, "Your score : 2230", 20, "#ffffff") + label(300, 252, "Back to main screen", 14, "#ffffff"))


def screen_loading():
    return img("preloader_background", 0, 0) + img("preloader_loading_bg", 0, 0) + img("preloader_bar", 10, 314, 380, 16)


def screen_level(layers, floor_tile, floor_y, offset, world=4000, top=0):
    """A window onto a level's background at a world offset, layers at their parallax place."""
    out = ""
    for name in layers:
        w, h, _ = style.ASSETS[name]
        ratio = (w - 20 - 600) / (world - 600)
        out += img(name, int(-ratio * offset - 10), -top)
    floor_y -= top
    if floor_tile:
        tw, th, _ = style.ASSETS[floor_tile]
        out += (f'<defs><pattern id="fl" width="{tw}" height="{th}" patternUnits="userSpaceOnUse">'
                f'{img(floor_tile, 0, 0)}</pattern></defs>'
                f'<g transform="translate(0,{floor_y}) scale(1,0.2)"><rect x="0" y="-60" width="600" height="250" '
                f'fill="url(#fl)"/></g>')
    return out


def screen_hud():
    out = screen_level(["bg_desert_far", "bg_desert_near"], "floor_desert", 355, 0)
    out += frame("hud_background", 1, 0, 0)
    for k, x in [(5, 10), (2, 11), (6, 16), (4, 80), (3, 83), (8, 540)]:
        out += frame("panel_items", k + 15, x, 0)
    out += label(44, 25, "23", 12, "#ffb020", anchor="start") + label(123, 25, "15", 12, "#ffb020", anchor="start")
    out += img("exit_button", 510, 0)
    out += img("pad", 20, 210) + img("button_a", 600 - 3 * 66 - 20, 266) + img("button_b", 600 - 2 * 66 - 20, 266)
    out += img("button_c", 600 - 66 - 20, 266)
    return out


def screen_overlays():
    out = '<rect width="600" height="350" fill="#000"/>'
    out += img("exit_box", 150, 20) + label(320, 65, "Exit Level", 20, "#000")
    out += label(320, 97, "Are you sure to leave this level?", 12, "#000")
    out += label(270, 130, "Yes", 12, "#000") + label(350, 130, "No", 12, "#000")
    out += img("pause_box", 150, 180) + label(320, 233, "Game Paused", 20, "#000")
    out += label(320, 257, "Press Space to continue", 12, "#000")
    return out


def screen_start():
    out = '<rect width="600" height="350" fill="#000"/>'
    for i, s in enumerate(["Desert", "City", "Forest", "Castle"]):
        x = 25 + 145 * i
        out += label(x + 50, 120, s, 12, "#ffffff") + frame("level_pictures", i + 1, x, 130, shifted=False)
    out += label(300, 250, "you need 50 coins to complete this level", 14, "#ffffff")
    return out


SCREENS = {
    "loading": screen_loading,
    "menu": screen_menu,
    "map": screen_map,
    "instruction": screen_instruction,
    "gameover": screen_gameover,
    "hud": screen_hud,
    "overlays": screen_overlays,
    "start": screen_start,
    "desert": lambda: screen_level(["bg_desert_far", "bg_desert_near"], "floor_desert", 355, 1700),
    "city": lambda: screen_level(["bg_city_far", "bg_city_near"], "floor_city", 338, 1700),
    "forest": lambda: screen_level(["bg_forest_far", "bg_forest_mid", "bg_forest_near"], "floor_forest", 360, 1700,
                                   top=120),
    "castle": lambda: img("bg_castle_wall", 0, 0) + img("bg_castle_wall", 200, 0) + img("bg_castle_wall", 400, 0) +
    img("bg_castle_wall", 0, 200) + img("bg_castle_wall", 200, 200) + img("bg_castle_wall", 400, 200),
}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out-dir", default=os.path.join(HERE, "..", "..", "..", "docs", "art"))
    ap.add_argument("--rsvg", default=shutil.which("rsvg-convert") or "rsvg-convert")
    ap.add_argument("screens", nargs="*")
    args = ap.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name in style.ASSETS:
            with open(os.path.join(tmp, name + ".svg"), "w", encoding="utf-8") as fh:
                fh.write(build.svg_of(name))
        for screen in args.screens or SCREENS:
            src = os.path.join(tmp, f"screen_{screen}.svg")
            with open(src, "w", encoding="utf-8") as fh:
                fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="600" height="350">{SCREENS[screen]()}</svg>')
            out = os.path.join(args.out_dir, f"ui-preview-{screen}.png")
            done = subprocess.run([args.rsvg, "-o", out, src], capture_output=True, text=True)
            if done.returncode != 0:
                print(f"preview.py: {screen}: {done.stderr.strip()}", file=sys.stderr)
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
