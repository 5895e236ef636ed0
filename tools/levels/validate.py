#!/usr/bin/env python3
"""Checks a level's collision mask against its placement tables.

usage: validate.py --tables assets/levels/placement-tables.json --maps build/assets/levels [Level ...]

Prints one line per violation, naming the table row, and a short summary per
level; exits with 1 when anything is wrong. Checks: mask size and binary alpha;
a closed bottom; floors and ceilings at least 24 thick; containers, enemies, the
door points and the lamp resting a short drop below their table points and not
starting inside ground; the door standing on ground (0 to 2 units below its
point) across its whole width; every fixed item touched by the hero somewhere on the
places he can reach from the door (walks and jumps simulated with the game's
collision rules); enough coins for the key; a way from the lamp back to the
door's return point; fires standing on ground.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelsim  # noqa: E402
import pngio  # noqa: E402

MAX_DROP = 60
MIN_THICK = 24
FOOTING = 2        # a standing picture's ground may lie this far below its foot
# Half-widths of the pictures drawn standing at their points: the door (40 wide), a help
# sign's post, the fountain's basin.
DOOR_HALF = 20
STANDING_HALF = {"HelpCoin": 3, "HelpScore": 3, "WaterFountain": 40}
LEVELS = ("Desert", "City", "Forest", "Castle")

# Body half-width and height of each enemy kind.
ENEMY_BODY = {"FatGoblin": (19, 25), "FatGoblinRed": (19, 25), "Meteor": (6, 12)}
GOBLIN_BODY = (16.5, 50)
# Coins released when each kind dies (a blue coin counts five).
ENEMY_COINS = {"GreenGoblin": 2, "RedGoblin": 5, "SandGoblin": 5, "SwordGoblin": 2, "KnifeGoblin": 2,
               "BazzokaGoblin": 2, "FatGoblin": 2, "FatGoblinRed": 3, "Meteor": 0}


def item_box(cls, x, y):
    if cls in ("Coin", "BlueCoin"):
        return (x - 4.25, y - 12, x + 4.25, y - 4)
    if cls == "Power":
        return (x - 6, y - 6, x + 2, y + 2)
    return (x - 6.25, y - 18.75, x + 6.25, y - 6.25)  # 25 x 25 cells: hearts and help signs


class Report:
    def __init__(self, level):
        self.level = level
        self.problems = []
        self.notes = []

    def bad(self, msg):
        self.problems.append("%s: %s" % (self.level, msg))

    def note(self, msg):
        self.notes.append("%s: %s" % (self.level, msg))


def row_name(table, r):
    return "%s row %d (%s at %g,%g)" % (table, r["n"], r["class"], r["x"], r["y"])


def inside_solid(m, x0, y0, x1, y1, step=3):
    y = y0
    while y <= y1:
        x = x0
        while x <= x1:
            if m.solid(x, y):
                return (x, y)
            x += step
        y += step
    return None


def footing_gaps(m, x, y, half, footing=FOOTING):
    """Columns under a standing picture (foot at y, `half` wide either side of x) whose ground is
    not 0 to `footing` units below the foot."""
    bad = []
    for c in range(int(x) - half, int(x) + half):
        g = m.ground_below((c + 0.5,), y - 1)
        if g is None or not y <= g <= y + footing:
            bad.append(c)
    return bad


def describe_columns(cols):
    spans, start = [], cols[0]
    for a, b in zip(cols, cols[1:] + [None]):
        if b != a + 1:
            spans.append("%d" % start if a == start else "%d..%d" % (start, a))
            start = b
    return ", ".join(spans)


def check_image(m, rep, settings):
    if (m.width, m.height) != (settings["mapWidth"], settings["mapHeight"]):
        rep.bad("mask is %dx%d, the level is %dx%d" % (m.width, m.height, settings["mapWidth"], settings["mapHeight"]))


def check_alpha(rows, rep):
    allowed = {0, 255}
    for y, r in enumerate(rows):
        if set(r) - allowed:
            rep.bad("mask row %d has partly transparent pixels (alpha must be 0 or 255)" % y)
            return


def runs(bits):
    """(start, end) column runs of the set bytes in a mask row."""
    out, x, n = [], 0, len(bits)
    while True:
        a = next((i for i in range(x, n) if bits[i]), None)
        if a is None:
            return out
        b = bits.find(b"\x00", a)
        b = n if b < 0 else b
        out.append((a, b))
        x = b


def check_closed_and_thick(m, rep):
    w, h = m.width, m.height
    bottom = m.rows[h - 1]
    gaps = [(a, b) for a, b in runs(bytes(255 - v for v in bottom))]
    for a, b in gaps:
        rep.bad("bottom row open from x=%d to %d: bodies fall out of the world there" % (a, b - 1))
    rows = [int.from_bytes(r, "big") for r in m.rows]
    full = int.from_bytes(b"\xff" * w, "big")
    for name, sign in (("floor", 1), ("ceiling", -1)):
        reported = 0
        for y in range(h):
            above = y - sign
            if 0 <= above < h:
                edge = rows[y] & ~rows[above]
            else:
                continue  # a run touching the world's top or bottom border is not a thin floor
            if not edge:
                continue
            thick = full
            for k in range(MIN_THICK):
                yy = y + sign * k
                if 0 <= yy < h:
                    thick &= rows[yy]
            thin = edge & ~thick
            if thin:
                bits = thin.to_bytes(w, "big")
                for a, b in runs(bits):
                    if b - a > 6:
                        rep.bad("%s only %s than %d units at x=%d..%d, y=%d" % (
                            name, "thinner", MIN_THICK, a, b - 1, y))
                        reported += 1
            if reported > 8:
                rep.bad("(more thin %ss not listed)" % name)
                break


def settle_containers(m, rows, rep):
    boxes = []
    order = sorted(rows, key=lambda r: -r["y"])
    placed = []
    for r in order:
        x, y = float(r["x"]), float(r["y"])
        spring = r["class"] == "SpringBox"
        cols = (x - 1, x + 1) if spring else (x - 16, x + 16)
        pts = (x,) if spring else (x - 8.75, x + 8.75)
        lower = [b for b, ry in placed if ry > y]
        start = inside_solid(m, x - 15, y - (20 if spring else 28), x + 15, y - 2) if not spring else None
        if start:
            rep.bad("%s starts inside ground at %g,%g" % (row_name("specialItemPos", r), start[0], start[1]))
        rest, drop = levelsim.drop_body(m, cols, y, lower, pts)
        if rest is None:
            rep.bad("%s has no ground below it" % row_name("specialItemPos", r))
            continue
        if drop > MAX_DROP:
            rep.bad("%s drops %d units to rest (more than %d)" % (row_name("specialItemPos", r), drop, MAX_DROP))
        if spring:
            bx = levelsim.Box(x - 18.75, rest - 23.75, x + 18.75, rest + 3.75, True, "spring %d" % r["n"])
        else:
            bx = levelsim.Box(x - 13.125, rest - 30.625, x + 13.125, rest - 4.375, False, "drum %d" % r["n"])
        bx.row = r
        bx.rest = rest
        placed.append((bx, y))
        boxes.append(bx)
    return boxes


def check_level(name, level, mask_path, art_path=None, explore=True):
    rep = Report(name)
    settings = level["settings"]
    try:
        w, h, rgba = pngio.read_png(mask_path)
    except (OSError, pngio.PngError) as e:
        rep.bad("cannot read mask: %s" % e)
        return rep
    alpha = pngio.alpha_rows(rgba)
    m = levelsim.Mask(w, h, alpha)
    check_image(m, rep, settings)
    check_alpha(alpha, rep)
    check_closed_and_thick(m, rep)

    boxes = settle_containers(m, level.get("specialItemPos", []), rep)
    targets = []
    enemies = []
    for r in level.get("enemyPos", []):
        half, bh = ENEMY_BODY.get(r["class"], GOBLIN_BODY)
        x, y = float(int(r["x"])), float(int(r["y"]))
        hit = inside_solid(m, x - half + 1, y - bh + 1, x + half - 1, y - 1)
        if hit:
            rep.bad("%s starts inside ground at %g,%g" % (row_name("enemyPos", r), hit[0], hit[1]))
            continue
        cols = (x + int(-half) + 1, x + int(half) - 1)
        rest, drop = levelsim.drop_body(m, cols, y, boxes, (x - half, x + half))
        if rest is None:
            rep.bad("%s has no ground below it" % row_name("enemyPos", r))
            continue
        if drop > MAX_DROP:
            rep.bad("%s drops %d units before it lands (more than %d)" % (row_name("enemyPos", r), drop, MAX_DROP))
        # Reached when the hero gets close enough to shoot or touch it.
        key = ("enemy", r["n"])
        targets.append((x - half - 24, rest - bh, x + half + 24, rest, key))
        enemies.append((r, key))

    door_points = []
    for label, pt in (("doorStart", settings["doorStart"]), ("doorReturn", settings["doorReturn"])):
        x, y = float(pt[0]), float(pt[1])
        hit = inside_solid(m, x - 19, y - 65, x + 19, y - 1)
        if hit:
            rep.bad("%s %g,%g: the door starts inside ground at %g,%g" % (label, x, y, hit[0], hit[1]))
        rest, drop = levelsim.drop_body(m, (x - 19, x + 19), y)
        if rest is None:
            rep.bad("%s %g,%g: no ground below the door" % (label, x, y))
            door_points.append(None)
            continue
        if drop > MAX_DROP:
            rep.bad("%s %g,%g: the door drops %d units (more than %d)" % (label, x, y, drop, MAX_DROP))
        # The door is drawn standing at its point, so the ground has to meet its foot all the way across.
        gaps = footing_gaps(m, x, y, DOOR_HALF)
        if gaps:
            rep.bad("%s %g,%g: the door's foot is not on the ground at x=%s" % (label, x, y, describe_columns(gaps)))
        door_points.append((x, rest))
    if door_points[1]:
        x, ry = door_points[1]
        targets.append((x - 2, ry - 36.3, x + 2, ry - 29.7, ("doorReturn", 0)))

    items = []
    lamp_key = None
    for r in level.get("itemPos", []):
        x, y = float(r["x"]), float(r["y"])
        if r["class"] == "Lamp":
            rest, drop = levelsim.drop_body(m, (x - 18, x + 18), y + 12)
            if m.solid(x, y) or inside_solid(m, x - 18, y - 11, x + 18, y + 11):
                rep.bad("%s starts inside ground" % row_name("itemPos", r))
            if rest is None:
                rep.bad("%s has no ground below it" % row_name("itemPos", r))
                continue
            if drop > 3 * MAX_DROP:
                rep.bad("%s falls %d units before it rests" % (row_name("itemPos", r), drop))
            cy = rest - 12
            lamp_key = ("itemPos", r["n"])
            targets.append((x - 10, cy - 6, x + 10, cy + 6, lamp_key))
            items.append(r)
            continue
        box = item_box(r["class"], x, y)
        if m.solid((box[0] + box[2]) / 2, (box[1] + box[3]) / 2):
            rep.bad("%s lies inside ground" % row_name("itemPos", r))
        targets.append(box + (("itemPos", r["n"]),))
        items.append(r)
    for bx in boxes:
        targets.append((bx.x0 - 10, bx.y0 - 4, bx.x1 + 10, bx.y1, ("specialItemPos", bx.row["n"])))
    for table in ("itemPos", "accessoriesPos"):
        for r in level.get(table, []):
            half = STANDING_HALF.get(r["class"])
            gaps = half and footing_gaps(m, float(r["x"]), float(r["y"]), half)
            if gaps:
                rep.bad("%s stands off the ground at x=%s" % (row_name(table, r), describe_columns(gaps)))

    for r in level.get("trapPos", []):
        x, y = float(r["x"]), float(r["y"])
        if m.solid(x, y - 3):
            rep.bad("%s: the fire's base is buried in ground" % row_name("trapPos", r))
        elif not any(m.solid(x + dx, y + k) for k in range(0, 7) for dx in (-r["width"] / 2 + 1, 0, r["width"] / 2 - 1)):
            rep.bad("%s: no ground under the fire's base" % row_name("trapPos", r))

    if not explore or door_points[0] is None:
        return rep

    ex = levelsim.Explorer(m, boxes, targets)
    start = ex.settle(*settings["doorStart"])
    if start is None:
        rep.bad("the hero never lands after leaving the door")
        return rep
    ex.explore([start])
    reached = dict(ex.touched)
    rep.note("%d standing places reachable from the door" % len(ex.spots))
    coins = 0
    for r in items:
        key = ("itemPos", r["n"])
        if key not in reached:
            what = "the lamp" if r["class"] == "Lamp" else "it"
            rep.bad("%s: the hero cannot reach %s from the door" % (row_name("itemPos", r), what))
        elif r["class"] == "Coin":
            coins += 1
        elif r["class"] == "BlueCoin":
            coins += 5
    for bx in boxes:
        r = bx.row
        if ("specialItemPos", r["n"]) in reached:
            if r["class"] == "Drum":
                coins += 5 if r.get("coins") is None else r["coins"]
            elif r["class"] == "DrumGoblin":
                coins += 2 * ENEMY_COINS["GreenGoblin"]
    unreached_enemies = []
    for r, key in enemies:
        if key in reached:
            coins += ENEMY_COINS.get(r["class"], 0)
        else:
            unreached_enemies.append(r["n"])
    if unreached_enemies:
        rep.note("enemies out of the hero's reach: rows %s" % ", ".join(map(str, unreached_enemies)))
    need = settings["numCoinsToGetKey"]
    rep.note("coins within reach: %d (the key needs %d)" % (coins, need))
    if coins < need:
        rep.bad("only %d coins within reach, the key needs %d" % (coins, need))
    if door_points[1] and ("doorReturn", 0) not in reached:
        rep.bad("the door's return point %s cannot be reached from the door" % (settings["doorReturn"],))
    if lamp_key and lamp_key in reached:
        back = levelsim.Explorer(m, boxes, [t for t in targets if t[4] == ("doorReturn", 0)])
        back.explore([reached[lamp_key]])
        if ("doorReturn", 0) not in back.touched:
            rep.bad("no way back from the lamp to the door's return point")
    return rep


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    ap.add_argument("--tables", default=os.path.join(root, "assets", "levels", "placement-tables.json"))
    ap.add_argument("--maps", required=True, help="folder with <Level>_map.png")
    ap.add_argument("--quick", action="store_true", help="skip the reachability search")
    ap.add_argument("levels", nargs="*", default=list(LEVELS))
    args = ap.parse_args(argv)
    try:
        with open(args.tables) as f:
            tables = json.load(f)
    except (OSError, ValueError) as e:
        print("cannot read tables %s: %s" % (args.tables, e))
        return 2
    bad = 0
    for name in args.levels:
        if name not in tables:
            print("%s: no such level in %s" % (name, args.tables))
            bad += 1
            continue
        rep = check_level(name, tables[name], os.path.join(args.maps, name + "_map.png"), explore=not args.quick)
        for line in rep.problems:
            print(line)
        for line in rep.notes:
            print(line)
        print("%s: %s" % (name, "OK" if not rep.problems else "%d problem(s)" % len(rep.problems)))
        sys.stdout.flush()
        bad += len(rep.problems)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
