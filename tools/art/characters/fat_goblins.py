"""The fat goblins: a round-bellied goblin drawn from a few pose numbers.

Drawn facing right around the feet origin and mirrored into the sheet.
"""
import math

from svg import OUT, circle, ellipse, poly, path, line, limb, star, n, mix, smooth_closed, group
from sheet import on_ground

KINDS = {
    "green": {"skin": "#6fc24a", "belt": "#6b4420", "eye": "#ffe45c", "ball": None},
    "red": {"skin": "#e9573a", "belt": "#3f3370", "eye": "#fff6c0", "ball": "#9b5de5"},
}


def fat(kind, p):
    k = KINDS[kind]
    skin = k["skin"]
    dark = mix(skin, "#1a2a10", 0.3)
    bob = p.get("bob", 0)
    rx, ry = 15 * p.get("sx", 1), 11.5 * p.get("sy", 1)
    cy = -4 - ry + bob
    lean = p.get("lean", 0)
    face = p.get("face", "normal")
    out = ""
    # legs: short stubs from the bottom of the belly to the feet
    for side, (fx, lift), col in (("far", p.get("far", (-6, 0)), dark), ("near", p.get("near", (6, 0)), skin)):
        hip = (fx * 0.5 + (-2 if side == "far" else 2), cy + ry * 0.6)
        foot = (fx, -2 - lift)
        body_leg = limb([hip, foot], 5.5, col)
        boot = limb([(foot[0] - 2, foot[1]), (foot[0] + 3.8, foot[1])], 3.6, col)
        if side == "far":
            out += body_leg + boot
            far_arm = p.get("arm_far", 40)
            sh = (-8, cy)
            out += arm(sh, far_arm, dark)
        else:
            near_leg = body_leg + boot
    body = ""
    body += poly([(-6, cy - ry * 0.6), (-23, cy - ry * 1.15 + p.get("ear", 0)), (-13, cy - ry * 0.25)], skin)
    body += line([(-8, cy - ry * 0.5), (-19, cy - ry * 1.0 + p.get("ear", 0) * 0.8)], mix(skin, "#7a2040", 0.45), 1.2)
    body += ellipse(0, cy, rx, ry, skin)
    body += path(f"M{n(-rx * 0.2)},{n(cy + ry * 0.1)} Q{n(rx * 0.5)},{n(cy + ry * 0.85)} {n(rx * 0.9)},{n(cy + ry * 0.2)}", None, width=0.9)
    body += path(f"M{n(-rx * 0.98)},{n(cy + ry * 0.35)} Q{n(0)},{n(cy + ry * 0.75)} {n(rx * 0.93)},{n(cy + ry * 0.4)} "
                 f"L{n(rx * 0.8)},{n(cy + ry * 0.7)} Q{n(0)},{n(cy + ry * 1.1)} {n(-rx * 0.8)},{n(cy + ry * 0.75)} Z", k["belt"], width=1.0)
    ex, ey = rx * 0.45, cy - ry * 0.45
    if face == "dead":
        body += line([(ex - 2, ey - 2), (ex + 2, ey + 2)], OUT, 1.2) + line([(ex - 2, ey + 2), (ex + 2, ey - 2)], OUT, 1.2)
    elif face == "hurt":
        body += line([(ex - 2, ey - 1.8), (ex + 1.4, ey), (ex - 2, ey + 1.8)], OUT, 1.2)
    else:
        body += ellipse(ex, ey, 2.6, 2.9, k["eye"], width=0.9) + circle(ex + 0.9, ey + 0.4, 1.2, OUT, stroke=None)
        brow = 1.8 if face in ("angry", "yell") else 0.4
        body += line([(ex - 3, ey - 3.6 - brow), (ex + 2.6, ey - 3.3 + brow)], OUT, 1.4)
    body += ellipse(rx * 0.95, cy - ry * 0.15, 4.4, 3.0, mix(skin, "#ffffff", 0.12), rot=12)
    mx, my = rx * 0.5, cy + ry * 0.12
    if face in ("yell", "hurt", "dead"):
        body += ellipse(mx, my, 3.0, 2.0, "#7a1f2b", width=1.0)
        body += poly([(mx - 2, my - 1.4), (mx - 0.6, my - 1.6), (mx - 1.3, my)], "#ffffff", width=0.5)
    else:
        body += path(f"M{n(mx - 3.5)},{n(my - 0.8)} Q{n(mx + 0.5)},{n(my + 2.4)} {n(mx + 3.6)},{n(my - 1.2)}", None, width=1.2)
        body += poly([(mx - 2, my + 0.2), (mx - 0.5, my + 0.6), (mx - 1.3, my + 2.1)], "#ffffff", width=0.6)
        body += poly([(mx + 1.6, my), (mx + 2.8, my - 0.3), (mx + 2.3, my + 1.5)], "#ffffff", width=0.6)
    if lean:
        body = group(body, f"rotate({n(lean)} 0 {n(cy + ry)})")
    out += body + near_leg
    sh = (-4, cy + 1)
    out += arm(sh, p.get("arm_near", -30), skin, hold=k["ball"] if p.get("ball") else None)
    return out + p.get("extra", "")


def arm(sh, deg, colour, hold=None):
    a = math.radians(deg)
    hand = (sh[0] + math.sin(a) * 8, sh[1] + math.cos(a) * 8)
    out = ""
    if hold:
        out += ball_art(hand[0], hand[1] - 1, 5.0, hold)
    out += limb([sh, hand], 4.4, colour) + circle(hand[0], hand[1], 2.8, colour)
    return out


def ball_art(cx, cy, r, colour):
    return circle(cx, cy, r, colour) + path(f"M{n(cx - r)},{n(cy)} Q{n(cx)},{n(cy - r * 0.5)} {n(cx + r)},{n(cy)}", None, width=0.9) \
        + circle(cx - r * 0.35, cy - r * 0.4, r * 0.22, "#ffffff", stroke=None)


def dust(x, y, s):
    return "".join(circle(x + dx * s, y + dy * s, r * s, "#d8c8a8", width=0.9) for dx, dy, r in ((0, -2, 2.6), (-3, -1, 2.0), (2.5, -1, 1.8)))


def stars(cy):
    return "".join(poly(star(x, cy + y, 2.6, 1.1), "#ffe14d", width=0.7) for x, y in ((-8, -3), (0, -7), (8, -3)))


def poses(kind):
    P = [
        dict(),                                                                      # 1 stand, walk and hurt
        dict(bob=-1, near=(9, 2.5), far=(-5, 0), arm_near=-45, arm_far=55),          # 2 walk
        dict(bob=0, near=(3, 0), far=(-9, 2.5), arm_near=-10, arm_far=25),           # 3 walk
        dict(face="hurt"),                                                           # 4 spare: blink
    ]
    if kind == "green":
        P.append(dict(sy=0.86, sx=1.07, lean=-8, face="angry", arm_near=150, arm_far=140, near=(8, 0), far=(-8, 0)))  # 5 wind-up
        for i in range(3):                                                           # 6-8 charge
            ph = i * 2 * math.pi / 3
            P.append(dict(lean=14, face="yell", bob=-abs(math.sin(ph)) * 1.5,
                          near=(6 + 5 * math.cos(ph), max(0, 3 * math.sin(ph))), far=(-6 - 5 * math.cos(ph), max(0, -3 * math.sin(ph))),
                          arm_near=70 - 30 * math.cos(ph), arm_far=-40 + 30 * math.cos(ph), extra=dust(-20, -1, 0.8 + 0.2 * i)))
    else:
        P.append(dict(sy=0.9, lean=-8, face="angry", arm_near=-140, ball=True))     # 5 wind-up, ball held back
        P.append(dict(lean=-2, face="angry", arm_near=175, ball=True))              # 6 ball over the head
        P.append(dict(lean=10, face="yell", arm_near=95, near=(9, 0)))              # 7 release
        P.append(dict(lean=12, face="yell", arm_near=45, near=(9, 0)))              # 8 follow-through
    P.append(dict(face="hurt", sy=1.03, arm_near=160, arm_far=-160, near=(5, 2), far=(-5, 2), ear=4, extra=stars(-31)))  # 9 fall, dying
    P.append(dict(face="dead", sy=0.5, sx=1.2, arm_near=95, arm_far=-95, near=(10, 0), far=(-10, 0), ear=7))  # 10 squashed
    return P


def sheet(kind):
    def draw(row):
        w, h = row["cell"]
        return [on_ground(w, h, fat(kind, p), mirror=True) for p in poses(kind)]
    return draw


DRAWERS = {"fat_goblin_green": sheet("green"), "fat_goblin_red": sheet("red")}
