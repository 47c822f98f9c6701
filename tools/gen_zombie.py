#!/usr/bin/env python3
"""Writes the zombie: its figure (content/prefabs/enemies/Zombie.json), its materials, its
animation clips (content/anim/zombie/) and its animator controller (content/anim/Zombie.controller.json).

The figure is built from the engine's primitive meshes on a bone hierarchy (Hips, Chest, Head,
arms, legs, named as the animator's humanoid bones). Every clip is a function of time sampled
into Hermite keys; every clip poses every bone channel, so no clip leaves a limb where the one
before it put it. Mirrored clips swap the sides. The output is deterministic; `--check` fails
when the committed files differ from what this script makes.

  python3 tools/gen_zombie.py           # rewrite the files
  python3 tools/gen_zombie.py --check   # compare only
"""

import json
import math
import os
import sys

import content_files  # shared output: one object per line, write or --check
from figure_clips import KEYS_PER_SECOND, r2, r3, short, smooth  # shared clip helpers


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
TAU = 2.0 * math.pi

# ---------------------------------------------------------------- skeleton

# Bone paths below the zombie's root, parents first.
BONES = [
    "Hips",
    "Hips/Chest",
    "Hips/Chest/Head",
    "Hips/Chest/LeftUpperArm",
    "Hips/Chest/LeftUpperArm/LeftLowerArm",
    "Hips/Chest/LeftUpperArm/LeftLowerArm/LeftHand",
    "Hips/Chest/RightUpperArm",
    "Hips/Chest/RightUpperArm/RightLowerArm",
    "Hips/Chest/RightUpperArm/RightLowerArm/RightHand",
    "Hips/LeftUpperLeg",
    "Hips/LeftUpperLeg/LeftLowerLeg",
    "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot",
    "Hips/RightUpperLeg",
    "Hips/RightUpperLeg/RightLowerLeg",
    "Hips/RightUpperLeg/RightLowerLeg/RightFoot",
]
JAW = "Hips/Chest/Head/Head Mesh/Jaw"
HIPS_HEIGHT = 0.93


# ---------------------------------------------------------------- poses

class Pose:
    """Euler angles per bone (by short name), the hips' local position and the jaw's opening."""

    def __init__(self):
        self.rot = {short(b): [0.0, 0.0, 0.0] for b in BONES}
        self.hips = [0.0, HIPS_HEIGHT, 0.0]
        self.jaw = 12.0

    def copy(self):
        p = Pose()
        p.rot = {k: list(v) for k, v in self.rot.items()}
        p.hips = list(self.hips)
        p.jaw = self.jaw
        return p

    def add(self, bone, x=0.0, y=0.0, z=0.0):
        r = self.rot[bone]
        r[0] += x
        r[1] += y
        r[2] += z
        return self

    def channels(self):
        out = {}
        for b in BONES:
            r = self.rot[short(b)]
            for axis, v in zip("xyz", r):
                out[(b, "localEulerAngles." + axis)] = v
        for axis, v in zip("xyz", self.hips):
            out[("Hips", "localPosition." + axis)] = v
        out[(JAW, "localEulerAngles.x")] = self.jaw
        return out


def mirrored(pose):
    """The same pose with the sides swapped: yaw and roll change sign, the hips move to the other side."""
    m = Pose()
    for name, (x, y, z) in pose.rot.items():
        other = name.replace("Left", "#").replace("Right", "Left").replace("#", "Right")
        m.rot[other] = [x, -y, -z]
    m.hips = [-pose.hips[0], pose.hips[1], pose.hips[2]]
    m.jaw = pose.jaw
    return m


def lerp_pose(a, b, t):
    p = Pose()
    for k in p.rot:
        p.rot[k] = [a.rot[k][i] + (b.rot[k][i] - a.rot[k][i]) * t for i in range(3)]
    p.hips = [a.hips[i] + (b.hips[i] - a.hips[i]) * t for i in range(3)]
    p.jaw = a.jaw + (b.jaw - a.jaw) * t
    return p


def keyed(keys):
    """A pose function from (time, pose) keys, eased between neighbours."""

    def f(t):
        if t <= keys[0][0]:
            return keys[0][1]
        for (t0, p0), (t1, p1) in zip(keys, keys[1:]):
            if t <= t1:
                return lerp_pose(p0, p1, smooth((t - t0) / (t1 - t0)))
        return keys[-1][1]

    return f


def stoop():
    """The zombie's stance: hunched, head cocked, both arms reaching forward with limp wrists."""
    p = Pose()
    p.add("Chest", x=20)
    p.add("Head", x=-16, z=12)
    p.add("LeftUpperArm", x=-78, z=6)
    p.add("RightUpperArm", x=-74, z=-8)
    p.add("LeftLowerArm", x=-14)
    p.add("RightLowerArm", x=-8)
    p.add("LeftHand", x=28)
    p.add("RightHand", x=34)
    p.add("LeftUpperLeg", x=-4, z=-3)
    p.add("RightUpperLeg", x=-2, z=4)
    p.add("LeftLowerLeg", x=8)
    p.add("RightLowerLeg", x=6)
    p.add("LeftFoot", x=-4)
    p.add("RightFoot", x=-4)
    return p


# ---------------------------------------------------------------- clips


def idle(t, length):
    ph = TAU * t / length
    p = stoop()
    p.hips[0] = 0.02 * math.sin(ph)
    p.hips[1] = HIPS_HEIGHT - 0.01 - 0.008 * math.cos(2 * ph)
    p.add("Hips", z=2.0 * math.sin(ph))
    p.add("Chest", x=2.5 * math.sin(2 * ph), z=-3.0 * math.sin(ph))
    p.add("Head", x=3.0 * math.sin(2 * ph + 0.6), z=5.0 * math.sin(ph + 1.0))
    p.add("LeftUpperArm", x=4.0 * math.sin(ph), z=2.0 * math.sin(ph + 0.4))
    p.add("RightUpperArm", x=-4.0 * math.sin(ph + 0.8), z=-2.0 * math.sin(ph))
    p.add("LeftHand", x=6.0 * math.sin(2 * ph))
    p.add("RightHand", x=6.0 * math.sin(2 * ph + 1.3))
    p.jaw = 12.0 + 4.0 * math.sin(2 * ph)
    return p


def idle_loll(t, length):
    """Added on top of the idle by the second layer: the head rolls round and the body sways with it."""
    ph = TAU * t / length
    p = Pose()
    p.hips = [0.0, 0.0, 0.0]
    p.jaw = 0.0
    p.add("Head", x=8.0 * math.sin(2 * ph), y=12.0 * math.sin(ph), z=18.0 * math.sin(ph))
    p.add("Chest", y=-5.0 * math.sin(ph), z=6.0 * math.sin(ph))
    p.add("LeftUpperArm", x=10.0 * math.sin(ph))
    p.add("RightUpperArm", x=-10.0 * math.sin(ph))
    return p


def walk(t, length):
    """A shamble: the left leg steps, the right one drags with its toes down; arms bob forward."""
    ph = TAU * t / length
    s, c = math.sin(ph), math.cos(ph)
    p = stoop()
    p.hips[0] = 0.035 * s
    p.hips[1] = HIPS_HEIGHT - 0.02 + 0.022 * math.cos(2 * ph)
    p.add("Hips", y=7.0 * s, z=5.0 * s)
    p.add("Chest", x=3.0 + 3.0 * math.cos(2 * ph), y=-9.0 * s, z=-7.0 * s)
    p.add("Head", x=4.0 * math.cos(2 * ph + 0.5), y=6.0 * c, z=6.0 * s)
    p.add("LeftUpperLeg", x=-24.0 * s)
    p.add("LeftLowerLeg", x=34.0 * max(0.0, c) ** 1.5)
    p.add("LeftFoot", x=-10.0 * max(0.0, c) + 6.0 * s)
    p.add("RightUpperLeg", x=17.0 * s, z=3.0)
    p.add("RightLowerLeg", x=10.0 * max(0.0, -c))
    p.add("RightFoot", x=22.0 + 6.0 * max(0.0, -c))
    p.add("LeftUpperArm", x=7.0 * math.sin(ph + 0.5), z=3.0 * c)
    p.add("RightUpperArm", x=-7.0 * math.sin(ph + 0.5), z=3.0 * c)
    p.add("LeftLowerArm", x=-5.0 * math.sin(ph))
    p.add("RightLowerArm", x=5.0 * math.sin(ph))
    p.add("LeftHand", x=8.0 * math.sin(2 * ph))
    p.add("RightHand", x=8.0 * math.sin(2 * ph + 1.0))
    p.jaw = 14.0 + 5.0 * math.sin(2 * ph)
    return p


def run(t, length):
    """A lurching run: deep lean, long strides, arms flailing forward in turn."""
    ph = TAU * t / length
    s, c = math.sin(ph), math.cos(ph)
    p = stoop()
    p.hips[0] = 0.03 * s
    p.hips[1] = HIPS_HEIGHT - 0.05 + 0.04 * math.cos(2 * ph)
    p.add("Hips", x=6.0, y=9.0 * s, z=4.0 * s)
    p.add("Chest", x=16.0 + 4.0 * math.cos(2 * ph), y=-12.0 * s, z=-5.0 * s)
    p.add("Head", x=-14.0, z=-6.0 + 4.0 * s)
    p.add("LeftUpperLeg", x=-8.0 - 36.0 * s)
    p.add("LeftLowerLeg", x=10.0 + 60.0 * max(0.0, c) ** 1.2)
    p.add("LeftFoot", x=-12.0 * max(0.0, c))
    p.add("RightUpperLeg", x=-8.0 + 32.0 * s)
    p.add("RightLowerLeg", x=10.0 + 50.0 * max(0.0, -c) ** 1.2)
    p.add("RightFoot", x=8.0 - 12.0 * max(0.0, -c))
    p.add("LeftUpperArm", x=-16.0 + 20.0 * s, z=6.0 * c)
    p.add("RightUpperArm", x=-16.0 - 20.0 * s, z=6.0 * c)
    p.add("LeftLowerArm", x=-10.0 - 12.0 * math.sin(ph + 1.0))
    p.add("RightLowerArm", x=-10.0 + 12.0 * math.sin(ph + 1.0))
    p.jaw = 24.0 + 6.0 * math.sin(2 * ph)
    return p


def attack():
    """A right-handed claw: wind up with the arm raised, a downward swipe, recover."""
    base = stoop()
    wind = base.copy()
    wind.add("Chest", x=-10, y=24, z=4).add("Head", x=-8, y=-14)
    wind.add("RightUpperArm", x=-80, z=-30).add("RightLowerArm", x=-36).add("RightHand", x=-20)
    wind.add("LeftUpperArm", x=10, z=6)
    wind.hips[1] -= 0.02
    wind.jaw = 28
    strike = base.copy()
    strike.add("Chest", x=20, y=-30).add("Head", x=-14, y=10)
    strike.add("RightUpperArm", x=22, z=24).add("RightLowerArm", x=-4).add("RightHand", x=-10)
    strike.add("LeftUpperArm", x=18, z=4)
    strike.add("LeftUpperLeg", x=-20).add("LeftLowerLeg", x=22).add("RightUpperLeg", x=14)
    strike.hips[2] += 0.14
    strike.hips[1] -= 0.06
    strike.jaw = 30
    follow = strike.copy()
    follow.add("RightUpperArm", x=14, z=6).add("Chest", x=-4, y=10)
    follow.jaw = 20
    return keyed([(0.0, base), (0.42, wind), (0.62, strike), (0.8, follow), (1.2, base)])


def hit_front():
    base = stoop()
    knocked = base.copy()
    knocked.add("Chest", x=-26).add("Head", x=-28, z=-8)
    knocked.add("LeftUpperArm", x=24, z=14).add("RightUpperArm", x=20, z=-16)
    knocked.add("LeftUpperLeg", x=-10).add("LeftLowerLeg", x=14)
    knocked.hips[2] -= 0.08
    knocked.jaw = 30
    return keyed([(0.0, base), (0.12, knocked), (0.32, knocked.copy().add("Chest", x=8)), (0.7, base)])


def hit_side():
    base = stoop()
    twisted = base.copy()
    twisted.add("Chest", y=32, z=-16).add("Head", y=24, z=-22).add("Hips", y=10)
    twisted.add("LeftUpperArm", x=36, z=30).add("RightUpperArm", x=-10, z=-10)
    twisted.add("RightUpperLeg", z=8)
    twisted.hips[0] += 0.06
    twisted.jaw = 26
    return keyed([(0.0, base), (0.14, twisted), (0.34, twisted.copy().add("Chest", y=-8)), (0.7, base)])


def hit_gut():
    base = stoop()
    doubled = base.copy()
    doubled.add("Chest", x=38).add("Head", x=18)
    doubled.add("LeftUpperArm", x=48, z=16).add("RightUpperArm", x=44, z=-16)
    doubled.add("LeftLowerArm", x=-50).add("RightLowerArm", x=-50)
    doubled.add("LeftUpperLeg", x=-24).add("RightUpperLeg", x=-20)
    doubled.add("LeftLowerLeg", x=40).add("RightLowerLeg", x=36)
    doubled.add("LeftFoot", x=-16).add("RightFoot", x=-16)
    doubled.hips[1] -= 0.09
    doubled.hips[2] -= 0.05
    doubled.jaw = 32
    return keyed([(0.0, base), (0.16, doubled), (0.42, doubled.copy().add("Chest", x=-10)), (0.8, base)])


def eat(t, length):
    """Down on one knee over the food, head dipping to bite, hands tearing at it."""
    ph = TAU * t / length
    p = Pose()
    p.hips = [0.0, 0.52, 0.05]
    p.add("Hips", x=8)
    p.add("RightUpperLeg", x=-8, z=3).add("RightLowerLeg", x=96).add("RightFoot", x=20)
    p.add("LeftUpperLeg", x=-82, z=-6).add("LeftLowerLeg", x=84).add("LeftFoot", x=-4)
    p.add("Chest", x=52 + 8.0 * math.sin(2 * ph), y=6.0 * math.sin(ph))
    p.add("Head", x=12 + 12.0 * math.sin(2 * ph + 0.8), z=8.0 * math.sin(ph))
    p.add("LeftUpperArm", x=-30 + 12.0 * math.sin(ph), z=10)
    p.add("RightUpperArm", x=-30 - 12.0 * math.sin(ph), z=-10)
    p.add("LeftLowerArm", x=-40 + 10.0 * math.sin(ph + 1.2))
    p.add("RightLowerArm", x=-40 - 10.0 * math.sin(ph + 1.2))
    p.add("LeftHand", x=20).add("RightHand", x=20)
    p.jaw = 6.0 + 14.0 * max(0.0, math.sin(4 * ph))
    return p


def turn_right(t, length):
    """Shuffling round on the spot: the chest leads, the feet step after it."""
    u = t / length
    ph = TAU * u
    p = stoop()
    lead = math.sin(math.pi * u)
    p.add("Chest", y=16.0 * lead, z=-4.0 * lead)
    p.add("Head", y=14.0 * lead)
    p.add("Hips", y=8.0 * lead)
    p.add("LeftUpperLeg", x=-16.0 * max(0.0, math.sin(2 * ph)), z=-4.0 * lead)
    p.add("LeftLowerLeg", x=24.0 * max(0.0, math.sin(2 * ph)))
    p.add("RightUpperLeg", x=-14.0 * max(0.0, -math.sin(2 * ph)), z=6.0 * lead)
    p.add("RightLowerLeg", x=20.0 * max(0.0, -math.sin(2 * ph)))
    p.hips[1] = HIPS_HEIGHT - 0.02 + 0.015 * math.cos(4 * ph)
    p.add("LeftUpperArm", z=-10.0 * lead).add("RightUpperArm", z=-10.0 * lead)
    return p


def death_back():
    """Shot down: jolts back, the knees give, falls flat on the back with the arms flung up."""
    base = stoop()
    jolt = base.copy().add("Chest", x=-20).add("Head", x=-24)
    jolt.add("LeftUpperArm", x=20).add("RightUpperArm", x=26)
    jolt.jaw = 34
    buckle = base.copy().add("Chest", x=-6).add("Head", x=-20, z=10)
    buckle.add("LeftUpperLeg", x=-44).add("RightUpperLeg", x=-36).add("LeftLowerLeg", x=70).add("RightLowerLeg", x=60)
    buckle.add("LeftUpperArm", x=10, z=10).add("RightUpperArm", x=0, z=-14)
    buckle.hips[1] = 0.62
    buckle.hips[2] = -0.1
    buckle.jaw = 30
    down = Pose()
    down.add("Hips", x=-84, y=14, z=6)
    down.add("Chest", x=4, z=4).add("Head", x=-12, y=30, z=18)
    down.add("LeftUpperArm", x=-150, z=34).add("RightUpperArm", x=-120, z=-46)
    down.add("LeftLowerArm", x=-20).add("RightLowerArm", x=-40)
    down.add("LeftUpperLeg", x=-18, z=-10).add("RightUpperLeg", x=-6, z=12)
    down.add("LeftLowerLeg", x=30).add("RightLowerLeg", x=12)
    down.add("LeftFoot", x=30).add("RightFoot", x=26)
    down.hips = [0.05, 0.17, -0.62]
    down.jaw = 34
    bounce = down.copy().add("Hips", x=6).add("Head", x=10)
    bounce.hips[1] = 0.22
    return keyed([(0.0, base), (0.22, jolt), (0.62, buckle), (1.12, down), (1.32, bounce), (1.6, down), (2.2, down)])


def death_front():
    """Crumples forward onto the face, arms out in front, head turned aside."""
    base = stoop()
    slump = base.copy().add("Chest", x=28).add("Head", x=20)
    slump.add("LeftUpperLeg", x=-40).add("RightUpperLeg", x=-30).add("LeftLowerLeg", x=64).add("RightLowerLeg", x=56)
    slump.add("LeftUpperArm", x=30).add("RightUpperArm", x=40)
    slump.hips[1] = 0.66
    slump.jaw = 30
    down = Pose()
    down.add("Hips", x=82, y=-10, z=-4)
    down.add("Chest", x=6).add("Head", x=-36, y=-70)
    down.add("LeftUpperArm", x=-160, z=28).add("RightUpperArm", x=-60, z=-40)
    down.add("LeftLowerArm", x=-10).add("RightLowerArm", x=-70)
    down.add("LeftUpperLeg", x=6, z=-8).add("RightUpperLeg", x=-10, z=10)
    down.add("LeftLowerLeg", x=16).add("RightLowerLeg", x=40)
    down.add("LeftFoot", x=40).add("RightFoot", x=30)
    down.hips = [0.0, 0.17, 0.55]
    down.jaw = 28
    bounce = down.copy().add("Hips", x=-5)
    bounce.hips[1] = 0.21
    return keyed([(0.0, base), (0.4, slump), (0.95, down), (1.12, bounce), (1.4, down), (2.0, down)])


# Clip name: (length, loop, pose function of (t, length) or keyed function of t, root velocity z, turn rate).
def clips():
    def k(f):
        return lambda t, length: f(t)

    return {
        "idle": (2.5, True, idle, 0.0, 0.0),
        "idle_loll": (4.0, True, idle_loll, 0.0, 0.0),
        "walk": (1.25, True, walk, 1.0, 0.0),
        "run": (0.72, True, run, 2.8, 0.0),
        "attack": (1.2, False, k(attack()), 0.0, 0.0),
        "hit_1": (0.7, False, k(hit_front()), 0.0, 0.0),
        "hit_2": (0.7, False, k(hit_side()), 0.0, 0.0),
        "hit_3": (0.8, False, k(hit_gut()), 0.0, 0.0),
        "eat": (2.0, True, eat, 0.0, 0.0),
        "turn_right": (1.0, False, turn_right, 0.0, 90.0),
        "death_1": (2.2, False, k(death_back()), 0.0, 0.0),
        "death_2": (2.0, False, k(death_front()), 0.0, 0.0),
    }


MIRRORED = ["walk", "run", "attack", "death_1", "death_2"]


def sample(length, loop, fn, mirror, additive):
    n = max(2, int(round(length * KEYS_PER_SECOND)))
    times = [length * i / n for i in range(n + 1)]
    eps = 1e-3

    def at(t):
        if loop:
            t = t % length
        else:
            t = min(max(t, 0.0), length)
        p = fn(t, length)
        return (mirrored(p) if mirror else p).channels()

    values = [at(t) for t in times]
    if loop:
        values[-1] = values[0]
    curves = []
    for key in values[0]:
        series = [v[key] for v in values]
        if additive and max(abs(x - series[0]) for x in series) < 1e-6:
            continue
        if max(series) - min(series) < 1e-4:
            keys = [[0, r2(series[0])], [r3(length), r2(series[0])]]
        else:
            keys = []
            for t, v in zip(times, series):
                slope = (at(t + eps)[key] - at(t - eps)[key]) / (2 * eps)
                if not loop and (t <= 0.0 or t >= length):
                    slope = 0.0
                keys.append([r3(t), r2(v), r2(slope), r2(slope)])
        curves.append({"path": key[0], "property": key[1], "keys": keys})
    return curves


def clip_files():
    out = {}
    for name, (length, loop, fn, vz, turn) in clips().items():
        variants = [(name, False)]
        if name in MIRRORED:
            variants.append((name + "_mirror", True))
        if name == "turn_right":
            variants = [("turn_right", False), ("turn_left", True)]
        for file_name, mirror in variants:
            doc = {"length": length, "loop": loop, "frameRate": 30}
            rate = -turn if mirror else turn
            if vz or rate:
                doc["rootMotion"] = {"velocity": [0, 0, vz], "turnRate": rate}
            doc["curves"] = sample(length, loop, fn, mirror, additive=(name == "idle_loll"))
            if name.startswith("death"):
                doc["events"] = [{"time": 0.02, "function": "Play"}]  # the root's death cry
                doc["curves"].append({"path": "Voice", "property": "localPosition.y",
                                      "keys": [[0, -100], [length, -100]]})
            out["anim/zombie/%s.json" % file_name] = doc
    return out


# ---------------------------------------------------------------- controller

def clip(name):
    return "anim/zombie/%s.json" % name


def back_to_locomotion(exit_time, duration):
    """Transitions back to the walking state of this zombie's side."""
    return [
        {"to": "Locomotion", "exitTime": exit_time, "duration": duration, "fixedDuration": True,
         "conditions": [{"parameter": "LocomotionMirror", "mode": "IfNot"}]},
        {"to": "Locomotion Mirror", "exitTime": exit_time, "duration": duration, "fixedDuration": True,
         "conditions": [{"parameter": "LocomotionMirror", "mode": "If"}]},
    ]


def locomotion_state(name, mirror):
    suffix = "_mirror" if mirror else ""
    other = "Locomotion" if mirror else "Locomotion Mirror"
    attack = [
        {"to": "Attack", "duration": 0.15, "fixedDuration": True,
         "conditions": [{"parameter": "Attack"}, {"parameter": "AttackMirror", "mode": "IfNot"}]},
        {"to": "Attack Mirror", "duration": 0.15, "fixedDuration": True,
         "conditions": [{"parameter": "Attack"}, {"parameter": "AttackMirror", "mode": "If"}]},
    ]
    return {
        "name": name, "loop": True,
        "blendTree": {"parameter": "Vertical", "children": [
            {"threshold": 0, "clip": clip("idle")},
            {"threshold": 1, "clip": clip("walk" + suffix)},
            {"threshold": 2, "clip": clip("run" + suffix)}]},
        "transitions": attack + [
            {"to": "Turn Right", "duration": 0.2, "fixedDuration": True,
             "conditions": [{"parameter": "ZombieTurn", "mode": "Equals", "threshold": 1}]},
            {"to": "Turn Left", "duration": 0.2, "fixedDuration": True,
             "conditions": [{"parameter": "ZombieTurn", "mode": "Equals", "threshold": -1}]},
            {"to": "Eat", "duration": 0.5, "fixedDuration": True, "conditions": [{"parameter": "Eating"}]},
            {"to": other, "duration": 0, "fixedDuration": True,
             "conditions": [{"parameter": "LocomotionMirror", "mode": "IfNot" if mirror else "If"}]},
        ],
    }


def controller():
    def hooks(*items):
        return list(items)

    attack_hook = {"type": "ZombieAttack", "attackStartTime": 0.4, "attackEndTime": 0.6}
    turn_hook = {"type": "ZombieTurnOnSpot"}
    hit_hook = {"type": "ToggleZombieMotion", "disableMotionWhileHit": True}
    alive = {"parameter": "DeathID", "mode": "Less", "threshold": 1}

    states = [locomotion_state("Locomotion", False), locomotion_state("Locomotion Mirror", True)]
    for name, c in (("Attack", "attack"), ("Attack Mirror", "attack_mirror")):
        states.append({"name": name, "clip": clip(c), "behaviours": hooks(attack_hook),
                       "transitions": back_to_locomotion(0.95, 0.2)})
    for name, c in (("Turn Right", "turn_right"), ("Turn Left", "turn_left")):
        states.append({"name": name, "clip": clip(c), "behaviours": hooks(turn_hook),
                       "transitions": back_to_locomotion(0.9, 0.15)})
    for i in (1, 2, 3):
        states.append({"name": "Hit %d" % i, "clip": clip("hit_%d" % i), "behaviours": hooks(hit_hook),
                       "transitions": back_to_locomotion(0.9, 0.15)})
    eat_back = back_to_locomotion(0.0, 0.5)
    for t in eat_back:
        del t["exitTime"]
        t["conditions"].append({"parameter": "Eating", "mode": "IfNot"})
    states.append({"name": "Eat", "clip": clip("eat"), "transitions": eat_back})
    for d in (1, 2):
        states.append({"name": "Death %d" % d, "clip": clip("death_%d" % d)})
        states.append({"name": "Death %d Mirror" % d, "clip": clip("death_%d_mirror" % d)})

    any_state = []
    for d, mode, threshold in ((1, "Less", 2), (2, "Greater", 1)):
        for mirror in (False, True):
            any_state.append({
                "to": "Death %d%s" % (d, " Mirror" if mirror else ""), "duration": 0.15, "fixedDuration": True,
                "conditions": [{"parameter": "Death"},
                               {"parameter": "DeathID", "mode": mode, "threshold": threshold},
                               {"parameter": "DeathMirror", "mode": "If" if mirror else "IfNot"}]})
    for i in (1, 2, 3):
        any_state.append({
            "to": "Hit %d" % i, "duration": 0.08, "fixedDuration": True, "canTransitionToSelf": True,
            "conditions": [{"parameter": "HitReaction"},
                           {"parameter": "HitID", "mode": "Equals", "threshold": i}, alive]})

    # The second layer adds a lolling head to the idle of zombies whose idleAnimation is 1.
    def calm(extra):
        return [{"parameter": "idleAnimation", "mode": "Greater", "threshold": 0.5},
                {"parameter": "Vertical", "mode": "Less", "threshold": 0.1},
                {"parameter": "isAttacking", "mode": "IfNot"},
                {"parameter": "DisableMotion", "mode": "IfNot"},
                {"parameter": "ZombieIsTurning", "mode": "IfNot"},
                {"parameter": "Eating", "mode": "IfNot"}, alive] + extra

    stop = [
        [{"parameter": "Vertical", "mode": "Greater", "threshold": 0.1}],
        [{"parameter": "isAttacking", "mode": "If"}],
        [{"parameter": "DisableMotion", "mode": "If"}],
        [{"parameter": "ZombieIsTurning", "mode": "If"}],
        [{"parameter": "Eating", "mode": "If"}],
        [{"parameter": "DeathID", "mode": "Greater", "threshold": 0}],
        [{"parameter": "idleAnimation", "mode": "Less", "threshold": 0.5}],
    ]
    idle_layer = {
        "name": "Idle Variation", "weight": 1, "blending": "additive",
        "mask": ["Hips/Chest", "Hips/Chest/Head", "Hips/Chest/LeftUpperArm", "Hips/Chest/RightUpperArm"],
        "defaultState": "Still",
        "states": [
            {"name": "Still", "length": 1, "loop": True,
             "transitions": [{"to": "Loll", "duration": 0.6, "fixedDuration": True, "conditions": calm([])}]},
            {"name": "Loll", "clip": clip("idle_loll"),
             "transitions": [{"to": "Still", "duration": 0.3, "fixedDuration": True, "conditions": c} for c in stop]},
        ],
    }

    params = [
        {"name": "Vertical", "type": "float", "default": 0},
        {"name": "idleAnimation", "type": "float", "default": 0},
        {"name": "LocomotionMirror", "type": "bool"},
        {"name": "DeathMirror", "type": "bool"},
        {"name": "AttackMirror", "type": "bool"},
        {"name": "isAttacking", "type": "bool"},
        {"name": "DisableMotion", "type": "bool"},
        {"name": "ZombieIsTurning", "type": "bool"},
        {"name": "Eating", "type": "bool"},
        {"name": "ZombieTurn", "type": "int", "default": 0},
        {"name": "HitID", "type": "int", "default": 1},
        {"name": "DeathID", "type": "int", "default": 0},
        {"name": "Attack", "type": "trigger"},
        {"name": "HitReaction", "type": "trigger"},
        {"name": "Death", "type": "trigger"},
    ]
    base = {"name": "Base Layer", "weight": 1, "blending": "override", "ikPass": True,
            "defaultState": "Locomotion", "states": states, "anyState": any_state}
    return {"parameters": params, "layers": [base, idle_layer]}


# ---------------------------------------------------------------- materials

MATERIALS = {
    "zombie_skin": content_files.skin_material([0.47, 0.55, 0.42]),
    "zombie_skin_dark": content_files.skin_material([0.36, 0.42, 0.33]),
    "zombie_shirt": content_files.cloth_material([0.52, 0.47, 0.38]),
    "zombie_pants": content_files.cloth_material([0.2, 0.24, 0.33]),
    "zombie_blood": {"shader": "Standard", "color": [0.38, 0.05, 0.04, 1]},
    "zombie_eyes": {"shader": "Unlit/Color", "color": [0.95, 0.85, 0.35, 1]},
    "zombie_hair": {"shader": "Standard", "color": [0.12, 0.1, 0.08, 1]},
    "zombie_fade": {"shader": "Legacy Shaders/Transparent/Diffuse", "color": [1, 1, 1, 1]},
}


def mat(name):
    return "materials/%s.json" % name


# ---------------------------------------------------------------- prefab

class Figure(content_files.Figure):
    def __init__(self):
        super().__init__()
        self.ids = {}

    def bone(self, name, parent, position, mass, collider, joint_to):
        comps = [{"type": "Rigidbody", "mass": mass, "isKinematic": True}, dict(collider, enabled=False)]
        if joint_to is not None:
            comps.append({"type": "FixedJoint", "connectedBody": {"ref": joint_to}})
        oid = self.add(name, parent, position=position, components=comps, tag="DravikZombie", layer="DravikZombie")
        self.ids[name] = oid
        return oid


def zombie_prefab():
    f = Figure()
    root = f.add("Zombie", tag="DravikZombie", layer="DravikZombie")
    hips = f.bone("Hips", root, [0, HIPS_HEIGHT, 0], 12,
                  {"type": "BoxCollider", "center": [0, 0, 0], "size": [0.34, 0.22, 0.22]}, None)
    f.mesh("Hips Mesh", hips, "Cube", "zombie_pants", [0, 0, 0], [0.34, 0.2, 0.22])
    f.mesh("Belt", hips, "Cube", "zombie_hair", [0, 0.09, 0], [0.35, 0.04, 0.23])
    chest = f.bone("Chest", hips, [0, 0.1, 0], 14,
                   {"type": "BoxCollider", "center": [0, 0.27, 0], "size": [0.42, 0.52, 0.24]}, hips)
    f.mesh("Torso Mesh", chest, "Cube", "zombie_shirt", [0, 0.27, 0], [0.42, 0.52, 0.24])
    f.mesh("Shirt Tear", chest, "Cube", "zombie_skin", [-0.09, 0.33, 0.118], [0.13, 0.17, 0.01], [0, 0, 14])
    f.mesh("Shirt Tear (2)", chest, "Cube", "zombie_skin_dark", [0.1, 0.1, -0.118], [0.16, 0.12, 0.01], [0, 0, -20])
    f.mesh("Wound", chest, "Cube", "zombie_blood", [0.1, 0.16, 0.122], [0.1, 0.14, 0.01], [0, 0, -8])
    f.mesh("Ragged Hem", chest, "Cube", "zombie_shirt", [0.06, 0.02, 0.0], [0.3, 0.07, 0.25], [0, 0, 9])
    f.mesh("Neck", chest, "Cylinder", "zombie_skin_dark", [0, 0.57, 0.02], [0.11, 0.05, 0.11])
    head = f.bone("Head", chest, [0, 0.58, 0.03], 4,
                  {"type": "SphereCollider", "center": [0, 0.13, 0.02], "radius": 0.14}, chest)
    face = f.add("Head Mesh", head)
    f.mesh("Skull", face, "Sphere", "zombie_skin", [0, 0.13, 0.02], [0.23, 0.27, 0.25])
    f.mesh("Brow", face, "Cube", "zombie_skin_dark", [0, 0.19, 0.12], [0.2, 0.04, 0.05])
    f.mesh("Left Eye", face, "Sphere", "zombie_eyes", [-0.05, 0.15, 0.125], [0.045, 0.04, 0.03])
    f.mesh("Right Eye", face, "Sphere", "zombie_eyes", [0.05, 0.15, 0.125], [0.045, 0.04, 0.03])
    f.mesh("Hair", face, "Sphere", "zombie_hair", [0.02, 0.17, -0.035], [0.215, 0.22, 0.21], [-20, 0, 8])
    jaw = f.add("Jaw", face, position=[0, 0.06, 0.03], rotation=[12, 0, 0])
    f.mesh("Jaw Mesh", jaw, "Cube", "zombie_skin_dark", [0, -0.02, 0.06], [0.15, 0.05, 0.11])
    f.mesh("Mouth", jaw, "Cube", "zombie_blood", [0, 0.01, 0.09], [0.11, 0.02, 0.05])
    # The head bone's collider is the head-shot collider: kept off with the other ragdoll colliders
    # at first, ZombieHead switches it on a moment after the zombie starts.
    f.objects[head - 1]["components"].append({"type": "ZombieHead", "Head": {"ref": face}})

    for side, sx in (("Left", -1), ("Right", 1)):
        upper = f.bone(side + "UpperArm", chest, [0.26 * sx, 0.48, 0], 2.5,
                       {"type": "CapsuleCollider", "center": [0, -0.15, 0], "radius": 0.06, "height": 0.34}, chest)
        f.mesh("Sleeve", upper, "Capsule", "zombie_shirt", [0, -0.13, 0], [0.12, 0.15, 0.12])
        f.mesh("Arm", upper, "Capsule", "zombie_skin", [0, -0.2, 0], [0.095, 0.11, 0.095])
        lower = f.bone(side + "LowerArm", upper, [0, -0.31, 0], 1.5,
                       {"type": "CapsuleCollider", "center": [0, -0.2, 0], "radius": 0.05, "height": 0.46}, upper)
        f.mesh("Forearm", lower, "Capsule", "zombie_skin" if sx < 0 else "zombie_skin_dark", [0, -0.14, 0],
               [0.085, 0.155, 0.085])
        hand = f.add(side + "Hand", lower, position=[0, -0.29, 0])
        f.mesh("Palm", hand, "Cube", "zombie_skin", [0, -0.05, 0], [0.08, 0.1, 0.04])
        f.mesh("Fingers", hand, "Cube", "zombie_skin_dark", [0, -0.12, 0.012], [0.075, 0.06, 0.03], [18, 0, 0])

        thigh = f.bone(side + "UpperLeg", hips, [0.1 * sx, -0.05, 0], 7,
                       {"type": "CapsuleCollider", "center": [0, -0.22, 0], "radius": 0.08, "height": 0.46}, hips)
        f.mesh("Thigh", thigh, "Capsule", "zombie_pants", [0, -0.22, 0], [0.15, 0.23, 0.15])
        shin = f.bone(side + "LowerLeg", thigh, [0, -0.44, 0], 4,
                      {"type": "CapsuleCollider", "center": [0, -0.23, 0], "radius": 0.065, "height": 0.5}, thigh)
        if sx < 0:
            f.mesh("Shin", shin, "Capsule", "zombie_pants", [0, -0.2, 0], [0.125, 0.21, 0.125])
        else:
            # torn trouser leg: the shin shows below the knee
            f.mesh("Trouser Rag", shin, "Capsule", "zombie_pants", [0, -0.06, 0], [0.13, 0.09, 0.13])
            f.mesh("Shin", shin, "Capsule", "zombie_skin", [0, -0.21, 0], [0.1, 0.19, 0.1])
        foot = f.add(side + "Foot", shin, position=[0, -0.4, 0])
        f.mesh("Shoe", foot, "Cube", "zombie_hair" if sx < 0 else "zombie_skin_dark", [0, -0.015, 0.05],
               [0.11, 0.07, 0.24])

    # The groan loops on a voice of its own; the death clips carry the voice out of earshot.
    f.add("Voice", root, position=[0, 1.6, 0], components=[
        {"type": "AudioSource", "clip": "sounds/zombie_groan_1.wav",
         "loop": True, "playOnAwake": True, "spatialBlend": 1, "volume": 0.6, "minDistance": 1.5, "maxDistance": 15}])

    root_components = [
        {"type": "Rigidbody", "mass": 60, "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "center": [0, 0.75, 0], "radius": 0.3, "height": 1.5},
        {"type": "NavMeshAgent", "speed": 1.0, "angularSpeed": 200, "acceleration": 6, "stoppingDistance": 1.1,
         "radius": 0.35, "height": 1.8},
        {"type": "Animator", "controller": "anim/Zombie.controller.json"},
        # Hurt and attack sounds play on it as one-shots; its own clip is the death cry the death
        # clips start.
        {"type": "AudioSource", "clip": "sounds/zombie_death.wav", "playOnAwake": False, "spatialBlend": 1,
         "minDistance": 2, "maxDistance": 25},
        # Empty: drops nothing; a level gives some zombies an item to leave behind.
        {"type": "DropItems", "dropRange": 3.0},
    ]
    health = {"Health": 60, "hitReactionsAvailable": 3, "_DeathType": "Animation", "DeathID": 1,
              "fadeZombieMesh": True, "faderMaterial": mat("zombie_fade"),
              "allRenderers": [{"ref": r} for r in f.renderers], "fadeDelay": 3.0, "fadeDuration": 1.5}
    sm = {
        "type": "DravikZombieStateManager",
        "Locomotion": {"mirrorLocomotion": False, "useTurnOnSpot": True, "PatrolAngleThreshold": 65,
                       "ChaseAngleThreshold": 150},
        "idleBehaviour": {"idleTransitionDuration": 5, "idleAnimation": 0},
        "patrolBehaviour": {"PatrolAnimation": 1.0, "PatrolDelay": 3},
        "sightBehaviour": {
            "targetsToDetect": [{"targetTag": "Player", "targetDetectionPriority": 2},
                                {"targetTag": "AwarenessTrigger", "targetDetectionPriority": 1}],
            "Range": 18, "Angle": 120, "SearchIterationTime": 0.25,
            "targetMask": ["Player", "AwarenessTrigger"], "obstacleMask": ["Obstacle"]},
        "chaseBehaviour": {"chaseAnimation": 2.0, "useHeadTrack": True},
        "attackBehaviour": {"AttackDistance": 1.9, "Angle": 90, "SearchIterationTime": 0.25,
                            "targetMask": ["Player", "EnemyDamagable"], "obstacleMask": ["Obstacle"],
                            "AttackDelay": 1.0, "maxDamage": 8, "minDamage": 5},
        "ZombieSFX": {"_hurtSFX": ["sounds/zombie_hurt_1.wav", "sounds/zombie_hurt_2.wav"],
                      "_attackSFX": ["sounds/zombie_attack_1.wav",
                                     "sounds/zombie_attack_2.wav"],
                      "_source": {"ref": root}},
        "ZombieHealthStats": health,
    }
    root_components.append(sm)
    f.objects[0]["components"] = root_components
    return {"objects": f.objects}


# ---------------------------------------------------------------- output


def files():
    out = {}
    for name, m in MATERIALS.items():
        out["materials/%s.json" % name] = json.dumps(m) + "\n"
    for path, doc in clip_files().items():
        out[path] = json.dumps(doc, separators=(",", ":")) + "\n"
    out["anim/Zombie.controller.json"] = json.dumps(controller(), indent=1) + "\n"
    out["prefabs/enemies/Zombie.json"] = content_files.dump_compact(zombie_prefab())
    return out


def main():
    return content_files.main(__doc__.splitlines()[0], files, "zombie files")


if __name__ == "__main__":
    sys.exit(main())
