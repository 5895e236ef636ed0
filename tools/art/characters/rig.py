"""A jointed cartoon figure drawn from limb angles.

Every pose of a character comes from one drawing function fed with angles, so
all pictures of a cycle share exactly the same proportions, colours and parts.

Angles are in degrees, measured from straight down; positive turns towards the
direction the figure faces (+x). The figure's origin is the point between its
feet on the ground; it is drawn facing right.
"""
import math

from svg import OUT, LINE, limb, circle, group, n


def vec(deg, length):
    a = math.radians(deg)
    return math.sin(a) * length, math.cos(a) * length


def add(p, v):
    return p[0] + v[0], p[1] + v[1]


class Joints:
    """Joint positions of one pose; the drawing hooks read them."""

    def __init__(self, st, pose):
        lean = pose.get("lean", 0)
        hip = (pose.get("x", 0.0), 0.0)
        self.hip = hip
        up = (math.sin(math.radians(lean)), -math.cos(math.radians(lean)))
        self.up = up
        self.lean = lean
        self.neck = (hip[0] + up[0] * st["torso"], hip[1] + up[1] * st["torso"])
        self.shoulder = (hip[0] + up[0] * st["torso"] * 0.86, hip[1] + up[1] * st["torso"] * 0.86)
        hl = st["head_lift"]
        self.head = (self.neck[0] + up[0] * hl + pose.get("head_dx", 0),
                     self.neck[1] + up[1] * hl + pose.get("head_dy", 0))
        self.legs = {}
        for side in ("far", "near"):
            thigh, knee = pose["legs"][side][:2]
            ankle_flex = pose["legs"][side][2] if len(pose["legs"][side]) > 2 else 0
            k = add(hip, vec(thigh, st["thigh"]))
            shin = thigh - knee
            a = add(k, vec(shin, st["shin"]))
            fdir = shin + 90 + ankle_flex
            heel = add(a, vec(fdir, -st["foot"] * 0.25))
            toe = add(a, vec(fdir, st["foot"]))
            self.legs[side] = (hip, k, a, heel, toe, shin)
        self.arms = {}
        for side in ("far", "near"):
            sh, el = pose["arms"][side]
            s = self.shoulder if side == "near" else add(self.shoulder, (-up[1] * 0 - 1.0, 0))
            e = add(s, vec(sh, st["upper"]))
            fore = sh + el
            h = add(e, vec(fore, st["fore"]))
            self.arms[side] = (s, e, h, fore)

    def lowest(self, st):
        ys = []
        for side in self.legs:
            _, k, a, heel, toe, _ = self.legs[side]
            ys += [heel[1], toe[1]]
        return max(ys) + st["foot_h"] / 2 + LINE

    def shift(self, dx, dy):
        def mv(p):
            return (p[0] + dx, p[1] + dy)
        self.hip, self.neck, self.shoulder, self.head = map(mv, (self.hip, self.neck, self.shoulder, self.head))
        for side in self.legs:
            hp, k, a, heel, toe, shin = self.legs[side]
            self.legs[side] = (mv(hp), mv(k), mv(a), mv(heel), mv(toe), shin)
        for side in self.arms:
            s, e, h, fore = self.arms[side]
            self.arms[side] = (mv(s), mv(e), mv(h), fore)


def draw_leg(st, j, side, pal):
    hip, k, a, heel, toe, shin = j.legs[side]
    c = pal["leg"] if side == "near" else pal.get("leg_far", pal["leg"])
    out = limb([hip, k, a], st["leg_w"], c)
    if pal.get("boot"):
        b0 = (a[0] + (k[0] - a[0]) * st.get("boot_top", 0.4), a[1] + (k[1] - a[1]) * st.get("boot_top", 0.4))
        out += limb([b0, a], st["leg_w"] - 1, pal["boot"])
    out += limb([heel, toe], st["foot_h"], pal.get("foot", pal.get("boot", pal["leg"])))
    return out


def draw_arm(st, j, side, pal, pose):
    s, e, h, fore = j.arms[side]
    sleeve = pal["sleeve"] if side == "near" else pal.get("sleeve_far", pal["sleeve"])
    skin = pal["skin"] if side == "near" else pal.get("skin_far", pal["skin"])
    out = ""
    hook = st.get("hold_" + side)
    behind = hook and pose.get("item_behind_" + side)
    if behind:
        out += hook(h, fore, pose)
    out += limb([s, e], st["arm_w"], sleeve)
    out += limb([e, h], st["arm_w"] - 0.6, skin)
    out += circle(h[0], h[1], st["hand_r"], skin)
    if hook and not behind:
        out += hook(h, fore, pose)
    return out


def figure(st, pose):
    """SVG of the figure in its local frame (origin between the feet, facing right)."""
    pal = dict(st["pal"])
    pal.update(pose.get("pal", {}))
    j = Joints(st, pose)
    if pose.get("ground", True):
        j.shift(0, -j.lowest(st))
    else:
        j.shift(0, -j.lowest(st) - pose.get("lift", 0))
    order = pose.get("order", ["arm_far", "leg_far", "torso", "leg_near", "head", "arm_near"])
    body = ""
    for part in order:
        if part == "arm_far":
            body += draw_arm(st, j, "far", pal, pose)
        elif part == "arm_near":
            body += draw_arm(st, j, "near", pal, pose)
        elif part == "leg_far":
            body += draw_leg(st, j, "far", pal)
        elif part == "leg_near":
            body += draw_leg(st, j, "near", pal)
        elif part == "torso":
            body += st["torso_fn"](st, j, pal, pose)
        elif part == "head":
            body += st["head_fn"](st, j, pal, pose)
        elif part == "extra" and pose.get("extra_fn"):
            body += pose["extra_fn"](st, j, pal, pose)
    if pose.get("extra_fn") and "extra" not in order:
        body += pose["extra_fn"](st, j, pal, pose)
    rot = pose.get("rot", 0)
    if rot:
        px, py = pose.get("rot_about", (0, -8))
        body = group(body, f"rotate({n(rot)} {n(px)} {n(py)})")
    if pose.get("post"):
        body = group(body, f"translate({n(pose['post'][0])} {n(pose['post'][1])})")
    return body


def walk_pose(i, frames, stride=28, arm=26, bend=36, lean=4, arm_bend=25):
    """One picture of a walk cycle: legs in opposite phase, arms against legs."""
    p = 2 * math.pi * i / frames

    def leg(phase):
        t = stride * math.sin(phase)
        swing = max(0.0, math.cos(phase))
        k = 6 + bend * swing
        return (t, k, -8 * swing)

    return {
        "lean": lean,
        "legs": {"near": leg(p), "far": leg(p + math.pi)},
        "arms": {"near": (-arm * math.sin(p), arm_bend), "far": (arm * math.sin(p), arm_bend)},
        "head_dy": -0.6 * abs(math.cos(p)),
    }
