"""Tezrin, the hero: one parametrised drawing, posed for every picture of his sheet."""
import math

from svg import OUT, LINE, circle, ellipse, poly, path, line, limb, polar, star, n, mix, smooth_closed
from rig import figure, walk_pose
from sheet import on_ground

PAL = {
    "skin": "#f6c08e", "skin_far": "#e3a574", "hair": "#6b3a1e", "band": "#e8382e",
    "vest": "#1fa58f", "vest_dark": "#167a6a", "shirt": "#fff3d6", "sash": "#ffc93c",
    "leg": "#4a72e6", "leg_far": "#3b5cc0", "boot": "#7a4620", "sleeve": "#fff3d6",
    "sleeve_far": "#e9dcbc", "eye": "#ffffff", "pupil": "#231a2e", "mouth": "#9c2f2a",
}

BURNT = {k: mix(v, "#2e2626", 0.78) for k, v in PAL.items()}
BURNT.update({"eye": "#ffffff", "pupil": "#231a2e", "mouth": "#5a1f1f"})


def torso(st, j, pal, pose):
    hip, neck, up = j.hip, j.neck, j.up
    f = (-up[1], up[0])

    def at(base, along, across):
        return (base[0] + up[0] * along + f[0] * across, base[1] + up[1] * along + f[1] * across)

    shape = [at(hip, 0, -6), at(hip, 0, 6.5), at(hip, 9, 7), at(neck, 0, 5), at(neck, 0.5, -5.5), at(hip, 9, -6.5)]
    out = path(smooth_closed(shape), pal["vest"])
    # the open front of the vest shows the shirt
    out += poly([at(neck, 0, 4.6), at(neck, -0.2, 0.5), at(hip, 6, 5.8)], pal["shirt"], width=0.9)
    out += poly([at(hip, -0.6, -6.2), at(hip, -0.6, 6.7), at(hip, 3.4, 6.9), at(hip, 3.4, -6.4)], pal["sash"], width=1.0)
    out += line([at(hip, 1.4, 6.6), (at(hip, 1.4, 6.6)[0] + 2.5, at(hip, 1.4, 6.6)[1] + 3)], pal["sash"], 2.0)
    return out


def head(st, j, pal, pose):
    cx, cy = j.head
    r = st["head_r"]
    face = pose.get("face", "normal")
    phase = pose.get("phase", 0.0)
    out = ""
    # headband tails flutter behind
    kx, ky = polar(cx, cy, r * 0.95, 200)
    wob = math.sin(phase) * 1.5
    out += poly([(kx, ky - 1.2), (kx - 8, ky + 0.5 + wob), (kx - 7, ky + 3 + wob), (kx, ky + 1.2)], pal["band"], width=1.0)
    out += poly([(kx, ky), (kx - 6, ky + 4.5 - wob), (kx - 4, ky + 6 - wob), (kx + 0.5, ky + 1.5)], mix(pal["band"], "#000000", 0.15), width=1.0)
    out += circle(cx, cy, r, pal["skin"])
    # hair: a spiky cap over the top and back of the head
    spikes = []
    a0, a1 = 150, 345
    steps = 9
    frizz = 1.6 if face == "burnt" else 1.0
    for i in range(steps + 1):
        a = a0 + (a1 - a0) * i / steps
        rr = r + (2.6 * frizz if i % 2 else 0.4)
        if i == steps:
            rr = r * 0.9
        spikes.append(polar(cx, cy, rr, a))
    inner = [polar(cx + 1.0, cy + 0.5, r * 0.55, a) for a in (320, 290, 250, 215, 185)]
    hair = spikes + inner + [polar(cx, cy, r * 0.85, 160)]
    out += poly(hair, pal["hair"])
    # headband across the forehead
    out += limb([polar(cx, cy, r - 0.3, 318), polar(cx, cy, r * 0.55, 270), polar(cx, cy, r - 0.2, 200)], 2.6, pal["band"], line_w=0.9)
    # ear
    out += ellipse(cx - 2.6, cy + 1.4, 1.8, 2.4, pal["skin"], width=1.0)
    out += path(f"M{n(cx - 2.2)},{n(cy + 0.3)} q-1,1 0,2", None, width=0.7)
    # eye, brow, nose, mouth (the face looks to +x)
    ex, ey = cx + 4.6, cy - 0.3
    if face in ("hurt",):
        out += line([(ex - 1.8, ey - 1.8), (ex + 1.2, ey), (ex - 1.8, ey + 1.8)], OUT, 1.1)
    elif face == "blink":
        out += line([(ex - 1.8, ey + 0.6), (ex + 1.8, ey + 0.6)], OUT, 1.1)
    else:
        big = 1.25 if face in ("burnt", "surprised") else 1.0
        out += ellipse(ex, ey, 1.9 * big, 2.6 * big, pal["eye"], stroke=None)
        px = ex + (0.2 if face == "burnt" else 0.7)
        out += ellipse(px, ey + 0.2, 1.2 if face != "burnt" else 0.7, 1.7 if face != "burnt" else 0.8, pal["pupil"], stroke=None)
        out += circle(px + 0.4, ey - 0.6, 0.45, "#ffffff", stroke=None)
    brow_y = ey - 3.6 - (0.8 if face in ("surprised", "burnt") else 0)
    tilt = 0.9 if face == "angry" else -0.4
    out += line([(ex - 2.2, brow_y - tilt), (ex + 2.0, brow_y + tilt)], OUT, 1.1)
    out += circle(cx + r - 0.2, cy + 2.0, 1.7, pal["skin"], width=1.0)
    mx, my = cx + 5.2, cy + 5.0
    if face in ("hurt", "surprised", "burnt"):
        out += ellipse(mx + 0.5, my, 1.5, 1.8 if face != "hurt" else 1.3, pal["mouth"], width=0.9)
    elif face == "happy":
        out += path(f"M{n(mx - 2)},{n(my - 1)} Q{n(mx + 0.5)},{n(my + 3)} {n(mx + 3)},{n(my - 1.4)} Z", pal["mouth"], width=0.9)
    else:
        out += line([(mx - 1.6, my - 0.4), (mx + 0.6, my + 0.6), (mx + 2.4, my - 0.6)], OUT, 1.0)
    return out


STYLE = {
    "thigh": 10.5, "shin": 10.0, "leg_w": 7.0, "foot": 6.5, "foot_h": 3.8, "boot_top": 0.45,
    "torso": 14.0, "head_lift": 7.8, "head_r": 9.2, "upper": 8.0, "fore": 7.5,
    "arm_w": 4.6, "hand_r": 2.5, "pal": PAL, "torso_fn": torso, "head_fn": head,
}


def stars_fn(st, j, pal, pose):
    cx, cy = j.head
    out = ""
    for k, (dx, dy, s) in enumerate(((-11, -8, 3.2), (-3, -15, 2.6), (-14, 2, 2.2))):
        out += poly(star(cx + dx, cy + dy, s, s * 0.45), "#ffe14d", width=0.8)
    return out


def smoke_fn(st, j, pal, pose):
    cx, cy = j.head
    out = ""
    for k, (dx, dy, r) in enumerate(((-4, -14, 2.6), (1, -17, 3.0), (5, -13, 2.2), (-7, -9, 1.8))):
        out += circle(cx + dx, cy + dy, r, "#8a8790", width=0.9)
    out += line([(cx - 9, cy + 10), (cx - 12, cy + 13)], "#ffb23d", 1.2)
    return out


def motion_fn(st, j, pal, pose):
    s, e, h, fore = j.arms["near"]
    out = ""
    for k in range(3):
        out += line([(h[0] - 4 - k, h[1] - 6 + k * 3), (h[0] - 11 - k, h[1] - 7 + k * 3)], "#ffffff", 1.1, 'opacity="0.9"')
    return out


def stone_fn(st, j, pal, pose):
    s, e, h, fore = j.arms["near"]
    return circle(h[0], h[1] - 1.5, 2.6, "#9aa0a8", width=1.0) + circle(h[0] - 0.8, h[1] - 2.3, 0.8, "#d4d8de", stroke=None)


def pose(base, **kw):
    p = {"lean": 2, "legs": {"near": (6, 4), "far": (-5, 3)}, "arms": {"near": (-8, 18), "far": (10, 18)}}
    p.update(base)
    p.update(kw)
    return p


BEHIND = ["arm_far", "leg_far", "torso", "leg_near", "arm_near", "head"]


def poses():
    P = []
    P.append(pose({}))                                                    # 1 stand
    for i in range(8):                                                     # 2-9 walk
        wp = walk_pose(i, 8, stride=27, arm=30, bend=42, lean=5, arm_bend=28)
        wp["phase"] = 2 * math.pi * i / 8
        P.append(pose(wp))
    P.append(pose({"lean": 8, "ground": False, "lift": 2, "face": "happy",    # 10 jump
                   "legs": {"near": (55, 85, 5), "far": (-12, 35)},
                   "arms": {"near": (118, 10), "far": (-60, 30)}}))
    P.append(pose({"lean": 0, "ground": False, "lift": 1, "face": "surprised",  # 11 fall
                   "legs": {"near": (22, 35), "far": (-14, 20)},
                   "arms": {"near": (100, 50), "far": (-140, -20)}}))
    crouch = {"lean": 26, "head_dy": 1.5, "legs": {"near": (82, 135, 12), "far": (66, 128, 14)},
              "arms": {"near": (55, 55), "far": (35, 60)}}
    P.append(pose(crouch))                                                # 12 crouch
    P.append(pose({"face": "blink"}))                                     # 13 spare: blink
    P.append(pose({"face": "happy", "order": ["arm_far", "leg_far", "torso", "leg_near", "arm_near", "head"], "arms": {"near": (165, 10), "far": (-160, -10)}}))  # 14 spare: cheer
    P.append(pose(dict(crouch, arms={"near": (92, 4), "far": (20, 50)})))  # 15 spare: crouched throw
    P.append(pose({"lean": 6, "ground": False, "lift": 2,                   # 16 spare: jumping throw
                   "legs": {"near": (50, 80, 5), "far": (-12, 35)},
                   "arms": {"near": (95, 5), "far": (-40, 25)}}))
    P.append(pose({"face": "happy", "arms": {"near": (120, 40), "far": (12, 18)}}))  # 17 spare: wave
    P.append(pose({"lean": -4, "face": "surprised"}))                     # 18 spare: startled
    wide = {"near": (24, 12), "far": (-20, 12)}
    P.append(pose({"lean": -10, "legs": wide, "face": "angry", "order": BEHIND,  # 19 throw: wind up
                   "arms": {"near": (-100, -60), "far": (60, 30)}, "extra_fn": stone_fn}))
    P.append(pose({"lean": -2, "legs": wide, "face": "angry", "order": BEHIND,  # 20 arm over the head
                   "arms": {"near": (175, 25), "far": (45, 25)}, "extra_fn": stone_fn}))
    P.append(pose({"lean": 12, "legs": {"near": (32, 18), "far": (-26, 22)}, "face": "angry",  # 21 release
                   "arms": {"near": (98, 2), "far": (-40, 25)}, "extra_fn": motion_fn}))
    P.append(pose({"lean": 16, "legs": {"near": (34, 22), "far": (-28, 34)},  # 22 follow-through
                   "arms": {"near": (55, 8), "far": (-55, 20)}}))
    P.append(pose({"lean": -20, "face": "hurt", "legs": {"near": (32, 30), "far": (-4, 12)},   # 23 hurt
                   "arms": {"near": (118, 40), "far": (100, 45)}, "extra_fn": stars_fn}))
    P.append(pose({"lean": 0, "face": "burnt", "pal": BURNT, "legs": {"near": (5, 2), "far": (-5, 2)},  # 24 burnt
                   "arms": {"near": (28, 8), "far": (-24, 8)}, "extra_fn": smoke_fn}))
    return P


def frames(row):
    w, h = row["cell"]
    return [on_ground(w, h, figure(STYLE, p)) for p in poses()]
