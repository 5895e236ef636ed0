"""The goblin family: one goblin drawing, dressed and armed per kind.

Goblins are drawn facing right like every rig figure and mirrored into the
sheet, because the game expects their sheets to face left.
"""
import math

from svg import OUT, circle, ellipse, poly, path, line, limb, polar, star, n, mix, smooth_closed, group, rect
from rig import figure, walk_pose
from sheet import on_ground

KINDS = {
    "green": {"skin": "#7ccf45", "cloth": "#8a5a2b", "eye": "#ffe45c"},
    "red": {"skin": "#ef5f3c", "cloth": "#53408f", "eye": "#fff6c0"},
    "sand": {"skin": "#e7c46a", "cloth": "#b9783a", "eye": "#ffffff"},
    "sword": {"skin": "#78bf55", "cloth": "#7a4a24", "eye": "#ffe45c"},
    "knife": {"skin": "#5cc6ae", "cloth": "#4a3b5c", "eye": "#ffe45c"},
    "bazooka": {"skin": "#a9c24a", "cloth": "#6b5a2e", "eye": "#ffe45c"},
}


def palette(kind):
    k = KINDS[kind]
    dark = mix(k["skin"], "#1a2a10", 0.28)
    return {"skin": k["skin"], "skin_far": dark, "leg": k["skin"], "leg_far": dark, "foot": k["skin"],
            "sleeve": k["skin"], "sleeve_far": dark, "cloth": k["cloth"], "eye": k["eye"], "kind": kind}


def at(j, base, along, across):
    up = j.up
    f = (-up[1], up[0])
    return (base[0] + up[0] * along + f[0] * across, base[1] + up[1] * along + f[1] * across)


def torso(st, j, pal, pose):
    hip, neck = j.hip, j.neck
    shape = [at(j, hip, -1, -5), at(j, hip, -1, 5.5), at(j, hip, 5, 7.5), at(j, neck, 0, 4.2), at(j, neck, 0.5, -4), at(j, hip, 5, -5.5)]
    out = path(smooth_closed(shape), pal["skin"])
    out += path(f"M{n(at(j, hip, 6, 4.5)[0])},{n(at(j, hip, 6, 4.5)[1])} Q{n(at(j, hip, 4, 7)[0])},{n(at(j, hip, 4, 7)[1])} {n(at(j, hip, 1.5, 5.5)[0])},{n(at(j, hip, 1.5, 5.5)[1])}", None, width=0.8)
    kind = pal["kind"]
    if kind == "sword":
        vest = [at(j, hip, 1, -5.2), at(j, hip, 1, 5.6), at(j, neck, 0.5, 4.3), at(j, neck, 0.8, -4.1)]
        out += poly(vest, "#7a4a24", width=1.0)
        out += line([at(j, neck, 0.5, -3.8), at(j, hip, 1.5, 5.4)], "#c9a060", 1.4)
    if kind == "bazooka":
        out += line([at(j, neck, 0.4, 3.8), at(j, hip, 1.5, -5.2)], "#5a4a22", 2.2)
    # loincloth with a belt
    cloth = [at(j, hip, 2.2, -5.4), at(j, hip, 2.2, 5.9), at(j, hip, -3.6, 5.4), at(j, hip, -5.8, 2.2), at(j, hip, -3.4, -1), at(j, hip, -4.5, -4.8)]
    out += poly(cloth, pal["cloth"], width=1.0)
    out += line([at(j, hip, 2.0, -5.2), at(j, hip, 2.0, 5.7)], mix(pal["cloth"], "#000000", 0.4), 1.4)
    return out


def eye(cx, cy, face, pal):
    if face == "dead":
        return (line([(cx - 1.8, cy - 1.8), (cx + 1.8, cy + 1.8)], OUT, 1.1)
                + line([(cx - 1.8, cy + 1.8), (cx + 1.8, cy - 1.8)], OUT, 1.1))
    if face == "hurt":
        return line([(cx - 1.8, cy - 1.6), (cx + 1.2, cy), (cx - 1.8, cy + 1.6)], OUT, 1.1)
    out = ellipse(cx, cy, 2.3, 2.6, pal["eye"], width=0.9)
    out += circle(cx + 0.8, cy + 0.3, 1.1, OUT, stroke=None)
    return out


def head(st, j, pal, pose):
    cx, cy = j.head
    r = st["head_r"]
    face = pose.get("face", "normal")
    kind = pal["kind"]
    out = ""
    # big pointed ear swept back
    ear = [(cx - 4, cy - 2.5), (cx - 17, cy - 6.5), (cx - 12.5, cy - 1.5), (cx - 5, cy + 3.5)]
    droop = pose.get("ear_droop", 0)
    if droop:
        ear[1] = (cx - 16, cy - 6.5 + droop)
        ear[2] = (cx - 12, cy - 1.5 + droop * 0.7)
    out += poly(ear, pal["skin"])
    out += line([(cx - 6, cy - 0.5), (cx - 13.5, cy - 4.2 + droop * 0.8)], mix(pal["skin"], "#7a2040", 0.45), 1.2)
    out += path(smooth_closed([polar(cx, cy, r * k, a) for a, k in
                               ((0, 1.0), (60, 0.92), (120, 0.95), (180, 1.0), (240, 1.02), (300, 1.0))]), pal["skin"])
    # hats go under the face details
    out += HATS.get(kind, lambda *a: "")(cx, cy, r, pal, pose)
    ex, ey = cx + 4.2, cy - 2.2
    out += eye(ex, ey, face, pal)
    brow = 1.6 if face in ("angry", "yell") else 0.3
    if kind != "knife":
        out += line([(ex - 2.6, ey - 3.3 - brow), (ex + 2.4, ey - 3.0 + brow)], OUT, 1.3)
    # long nose and a toothy mouth
    out += ellipse(cx + r + 0.8, cy + 0.6, 4.2, 2.6, mix(pal["skin"], "#ffffff", 0.12), rot=18)
    mx, my = cx + 4.5, cy + 5.2
    if face in ("yell", "hurt", "dead"):
        out += ellipse(mx + 0.6, my + 0.4, 2.6, 1.9 if face != "dead" else 1.2, "#7a1f2b", width=1.0)
        out += poly([(mx - 1.4, my - 1.2), (mx - 0.2, my - 1.3), (mx - 0.8, my + 0.2)], "#ffffff", width=0.5)
        if face == "dead":
            out += ellipse(mx + 1.6, my + 1.8, 1.2, 1.6, "#f07a9a", width=0.8)
    else:
        out += path(f"M{n(mx - 3)},{n(my - 0.6)} Q{n(mx + 0.5)},{n(my + 2.2)} {n(mx + 3.4)},{n(my - 1)}", None, width=1.1)
        out += poly([(mx - 1.2, my + 0.3), (mx + 0.2, my + 0.6), (mx - 0.6, my + 1.9)], "#ffffff", width=0.6)
    return out


def hat_red(cx, cy, r, pal, pose):
    tuft = [polar(cx - 1, cy, r + (4 if i % 2 else 0.2), a) for i, a in enumerate(range(200, 330, 13))]
    return poly(tuft + [polar(cx, cy, r * 0.6, 280)], "#2b2440", width=1.0)


def hat_green(cx, cy, r, pal, pose):
    return (line([polar(cx, cy, r - 0.5, 262), polar(cx - 1, cy, r + 4, 250), polar(cx + 2, cy, r + 5, 262)], OUT, 1.1))


def hat_sand(cx, cy, r, pal, pose):
    wrap = [polar(cx, cy, r + 1.4, a) for a in range(165, 350, 15)] + [polar(cx, cy, r * 0.3, 330), polar(cx, cy, r * 0.4, 200)]
    out = poly(wrap, "#f4ecd8")
    out += line([polar(cx, cy, r + 0.5, 330), polar(cx, cy, r * 0.5, 250), polar(cx, cy, r + 0.8, 180)], "#d9c9a8", 1.2)
    tail = [polar(cx, cy, r, 175), (cx - r - 6, cy + 5), (cx - r - 3, cy + 7), polar(cx, cy, r * 0.8, 150)]
    return poly(tail, "#f4ecd8", width=1.0) + out


def hat_sword(cx, cy, r, pal, pose):
    dome = [polar(cx, cy + 0.5, r + 1.3, a) for a in range(170, 371, 10)]
    out = poly(dome, "#b9c5d6")
    out += line([polar(cx, cy + 0.5, r + 1.2, 175), polar(cx, cy + 0.5, r + 1.2, 365)], "#7d8aa0", 1.6)
    out += poly([polar(cx, cy, r + 1, 262), polar(cx, cy, r + 6, 270), polar(cx, cy, r + 1, 282)], "#e84a3c", width=1.0)
    out += circle(polar(cx, cy, r * 0.55, 230)[0], polar(cx, cy, r * 0.55, 230)[1], 0.9, "#ffffff", stroke=None)
    return out


def hat_knife(cx, cy, r, pal, pose):
    band = [polar(cx, cy, r + 0.8, a) for a in (195, 230, 265, 300, 335, 352)]
    band += [polar(cx, cy, r * 0.45, 330), polar(cx, cy, r * 0.5, 210)]
    out = poly(band, "#b3262b")
    out += poly([polar(cx, cy, r, 195), (cx - r - 6, cy - 1), (cx - r - 5, cy + 3), polar(cx, cy, r, 170)], "#b3262b", width=1.0)
    # bandit mask over the eyes
    out += path(f"M{n(cx - 2)},{n(cy - 4.6)} L{n(cx + r + 1)},{n(cy - 5)} L{n(cx + r + 0.5)},{n(cy - 0.6)} L{n(cx - 2)},{n(cy - 0.2)} Z", "#2b2440", width=0.9)
    return out


def hat_bazooka(cx, cy, r, pal, pose):
    dome = [polar(cx, cy, r + 1.6, a) for a in range(175, 366, 10)]
    out = poly(dome, "#5d7a32")
    out += line([polar(cx, cy, r + 2.6, 172), polar(cx, cy, r + 2.6, 368)], "#4a6228", 2.0)
    out += circle(cx - 1, cy - r + 0.5, 1.2, "#8aa552", stroke=None)
    return out


HATS = {"green": hat_green, "red": hat_red, "sand": hat_sand, "sword": hat_sword, "knife": hat_knife, "bazooka": hat_bazooka}


def sword(h, fore, pose):
    a = fore + pose.get("sword_tilt", 60)
    tip = (h[0] + math.sin(math.radians(a)) * 15, h[1] + math.cos(math.radians(a)) * 15)
    pom = (h[0] - math.sin(math.radians(a)) * 3, h[1] - math.cos(math.radians(a)) * 3)
    guard = (math.cos(math.radians(a)) * 3, -math.sin(math.radians(a)) * 3)
    out = limb([h, tip], 2.6, "#dfe7f2")
    out += line([(h[0] + guard[0], h[1] + guard[1]), (h[0] - guard[0], h[1] - guard[1])], "#c99a2e", 2.2)
    out += line([h, pom], "#6b3a1e", 2.0)
    return out


def shield(h, fore, pose):
    cx, cy = h[0] + 1.5, h[1] - 1
    r = 7.2
    out = circle(cx, cy, r, "#a0642a", width=1.3)
    out += circle(cx, cy, r - 1.6, "#c07a36", stroke="#7a4a24", width=0.8)
    out += circle(cx, cy, 2.0, "#d9dee8", width=0.9)
    return out


def knife(h, fore, pose):
    a = fore + pose.get("knife_tilt", 80)
    tip = (h[0] + math.sin(math.radians(a)) * 8, h[1] + math.cos(math.radians(a)) * 8)
    back = (h[0] - math.sin(math.radians(a)) * 2.5, h[1] - math.cos(math.radians(a)) * 2.5)
    return line([back, h], "#6b3a1e", 2.2) + poly([h, tip, (h[0] + (tip[0] - h[0]) * 0.3 + 1.2, h[1] + (tip[1] - h[1]) * 0.3 - 1.4)], "#e6ecf4", width=0.9)


def bazooka(st, j, pal, pose):
    if pose.get("no_tube"):
        return ""
    s = at(j, j.shoulder, -1.5, 0)
    a = pose.get("tube_angle", 0) + j.lean * 0.3
    dx, dy = math.cos(math.radians(a)), math.sin(math.radians(a))
    back = (s[0] - dx * 11, s[1] - dy * 11)
    front = (s[0] + dx * 13, s[1] + dy * 13)
    out = limb([back, front], 5.5, "#4b6a2a")
    out += line([(back[0] + dx * 1.5, back[1] + dy * 1.5 - 2.8), (back[0] + dx * 1.5, back[1] + dy * 1.5 + 2.8)], OUT, 1.0)
    out += limb([(front[0] - dx * 2, front[1] - dy * 2), front], 6.5, "#3b3f36", line_w=1.0)
    out += limb([(back[0] + dx * 3, back[1] + dy * 3), (back[0] + dx * 5, back[1] + dy * 5)], 6.0, "#e2452f", line_w=0.9)
    out += limb([(s[0] + dx * 2, s[1] + dy * 2 + 3), (s[0] + dx * 2.5, s[1] + dy * 2 + 6)], 2.0, "#3a3a3a", line_w=0.8)
    return out


def style(kind):
    st = {"thigh": 7.0, "shin": 7.0, "leg_w": 4.6, "foot": 6.2, "foot_h": 3.4, "torso": 10.5, "head_lift": 7.4,
          "head_r": 9.2, "upper": 6.2, "fore": 6.0, "arm_w": 3.8, "hand_r": 2.4, "pal": palette(kind),
          "torso_fn": torso, "head_fn": head}
    return st


def base(**kw):
    p = {"lean": 10, "legs": {"near": (8, 6), "far": (-6, 4)}, "arms": {"near": (10, 25), "far": (-10, 25)}}
    p.update(kw)
    return p


def walk(i, **kw):
    p = walk_pose(i, 4, stride=26, arm=28, bend=44, lean=12, arm_bend=30)
    p.update(kw)
    return p


CROUCH = dict(lean=30, face="angry", legs={"near": (65, 105, 8), "far": (50, 100, 10)}, arms={"near": (-55, 30), "far": (-40, 30)})
LEAP = dict(lean=18, face="yell", ground=False, lift=3, legs={"near": (55, 75), "far": (-30, 45)},
            arms={"near": (92, 8), "far": (78, 18)})
DIE = [
    dict(lean=-26, face="hurt", legs={"near": (18, 12), "far": (-14, 10)}, arms={"near": (150, 20), "far": (130, 30)}, ear_droop=3),
    dict(lean=-10, face="dead", legs={"near": (30, 20), "far": (5, 10)}, arms={"near": (150, 10), "far": (120, 20)}, rot=-38, rot_about=(-3, 0), ear_droop=5, post=(12, 0)),
    dict(lean=0, face="dead", legs={"near": (35, 40), "far": (15, 20)}, arms={"near": (140, 10), "far": (120, 10)}, rot=-68, rot_about=(-6, 0), ear_droop=6, post=(25, 0)),
    dict(lean=0, face="dead", legs={"near": (20, 30), "far": (8, 15)}, arms={"near": (165, 0), "far": (150, 0)}, rot=-90, rot_about=(-11, 3), ear_droop=7, post=(37, 3)),
]


def cell(kind, w, h, poses, extra=None):
    st = style(kind)
    if extra:
        st.update(extra)
    return [on_ground(w, h, figure(st, p), mirror=True) if p is not None else "" for p in poses]


def plain(kind):
    def draw(row):
        w, h = row["cell"]
        return cell(kind, w, h, [walk(i) for i in range(4)] + [CROUCH, LEAP] + DIE)
    return draw


def sand_mound(width, height, seed=3):
    d = (f"M{n(-width)},0 C{n(-width * 0.7)},{n(-height * 1.25)} {n(width * 0.7)},{n(-height * 1.25)} {n(width)},0 Z")
    out = path(d, "#e9c36c")
    for k, (x, y) in enumerate(((-width * 0.45, -height * 0.35), (width * 0.15, -height * 0.6), (width * 0.5, -height * 0.25))):
        out += circle(x, y, 0.9, "#c99a3f", stroke=None)
    return out


def rising(st, depth, mound_w, mound_h, idx, spray):
    """The sand goblin pushed `depth` units into the sand, clipped at the ground line."""
    body = figure(st, dict(walk(0), face="angry", arms={"near": (130, 20), "far": (110, 25)}))
    cid = f"sandclip{idx}"
    clip = f'<clipPath id="{cid}"><rect x="-30" y="-60" width="60" height="{n(60 - mound_h * 0.4)}"/></clipPath>'
    out = clip + group(group(body, f"translate(0 {n(depth)})"), extra=f'clip-path="url(#{cid})"')
    out += sand_mound(mound_w, mound_h)
    for k in range(spray):
        a = -150 + k * 120 / max(1, spray - 1)
        x, y = polar(0, -mound_h, 8 + (k % 3) * 3, a)
        out += circle(x, y, 1.3, "#e9c36c", width=0.7)
    return out


def sand(row):
    w, h = row["cell"]
    st = style("sand")
    frames = cell("sand", w, h, [walk(i) for i in range(4)] + [CROUCH, LEAP] + DIE)
    mound = sand_mound(16, 8)
    ears = poly([(-3, -7), (-9, -13), (-6, -6)], st["pal"]["skin"], width=1.0) + poly([(3, -7), (9, -13), (6, -6)], st["pal"]["skin"], width=1.0)
    frames.append(on_ground(w, h, mound, mirror=True))                           # 11 hidden
    peek = ears + mound + ellipse(-2.5, -7.2, 1.6, 1.2, "#ffffff", width=0.7) + ellipse(2.5, -7.2, 1.6, 1.2, "#ffffff", width=0.7)
    frames.append(on_ground(w, h, peek, mirror=True))                             # 12 spare: peeking
    for i, (depth, mw, mh, spray) in enumerate(((30, 16, 8, 3), (20, 17, 7, 5), (10, 18, 5, 6), (0, 20, 3, 4))):
        frames.append(on_ground(w, h, rising(st, depth, mw, mh, 13 + i, spray), mirror=True))  # 13-16 rising
    return frames


def sword_goblin(row):
    w, h = row["cell"]
    sword_near = {"hold_near": sword, "hold_far": shield}
    shield_near = {"hold_near": shield, "hold_far": sword}
    right = [walk(i, arms={"near": (60 + 10 * math.sin(i * math.pi / 2), 50), "far": (40, 40)}) for i in range(4)]
    left = [walk(i, arms={"near": (55, 40), "far": (70 + 10 * math.sin(i * math.pi / 2), 40)}, sword_tilt=40) for i in range(3)]
    frames = cell("sword", w, h, right, sword_near)                                # 1-4 walking right (shield far)
    frames += cell("sword", w, h, [CROUCH, dict(LEAP, face="hurt")], sword_near)   # 5 spare, 6 hurt
    frames += cell("sword", w, h, DIE, sword_near)                                 # 7-10
    frames += cell("sword", w, h, [dict(LEAP, arms={"near": (175, 30), "far": (60, 40)}, sword_tilt=50)], sword_near)  # 11 leap, sword up
    block = dict(lean=8, face="angry", legs={"near": (40, 60), "far": (-25, 30)}, arms={"near": (95, -20), "far": (40, 60)})
    frames += cell("sword", w, h, [block], shield_near)                            # 12 shield block
    frames += cell("sword", w, h, left, shield_near)                               # 13-15 walking left (shield near)
    return frames


def knife_goblin(row):
    w, h = row["cell"]
    hold = {"hold_near": knife}
    frames = cell("knife", w, h, [walk(i) for i in range(4)] + [CROUCH, dict(LEAP, face="hurt")] + DIE, hold)
    windup = dict(lean=-6, face="angry", legs={"near": (22, 12), "far": (-18, 12)}, arms={"near": (-130, -40), "far": (70, 20)}, knife_tilt=170)
    frames += cell("knife", w, h, [windup, dict(windup, arms={"near": (175, 20), "far": (50, 20)})], hold)  # 11-12 spare wind-up
    throw = dict(lean=16, face="yell", legs={"near": (30, 16), "far": (-24, 22)}, arms={"near": (100, 0), "far": (-40, 25)})
    frames += cell("knife", w, h, [throw])                                         # 13 throw (knife gone)
    return frames


def bazooka_goblin(row):
    w, h = row["cell"]
    st = {"hold_near": None}
    arms = {"near": (75, 55), "far": (60, 70)}
    order = ["arm_far", "leg_far", "torso", "leg_near", "head", "extra", "arm_near"]
    walking = [walk(i, arms=arms, order=order, extra_fn=bazooka) for i in range(4)]
    hurt = dict(LEAP, face="hurt", order=order, extra_fn=bazooka, tube_angle=-25, arms={"near": (80, 40), "far": (60, 60)})
    spare = dict(base(), order=order, extra_fn=bazooka, arms=arms, face="angry", tube_angle=-8)
    dying = [dict(d, extra_fn=None) for d in DIE]
    frames = cell("bazooka", w, h, walking + [hurt, spare] + dying, st)
    # the dropped bazooka lies at the feet of the last dying pictures
    tube = group(limb([(-4, -3.5), (18, -3.5)], 5.5, "#4b6a2a") + limb([(16, -3.5), (19, -3.5)], 6.5, "#3b3f36", line_w=1.0))
    for k in (8, 9):
        frames[k] += on_ground(w, h, tube, mirror=True)
    return frames


DRAWERS = {
    "goblin_green": plain("green"),
    "goblin_red": plain("red"),
    "goblin_sand": sand,
    "goblin_sword": sword_goblin,
    "goblin_knife": knife_goblin,
    "goblin_bazooka": bazooka_goblin,
}
