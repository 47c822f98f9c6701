#!/usr/bin/env python3
"""Writes the soldier: its figure (content/prefabs/enemies/Soldier.json), its materials, its
animation clips (content/anim/soldier/) and its animator controller (content/anim/Soldier.controller.json).

The figure is built from the engine's primitive meshes on humanoid-named bones (Hips, Chest,
Head, arms, legs) and carries a rifle on the chest with a muzzle, a muzzle flash and the shot's
sound. Every clip is a function of time sampled into Hermite keys and poses every bone channel
and the rifle, so no clip leaves a limb where the one before it put it. The output is
deterministic; `--check` fails when the committed files differ from what this script makes.

  python3 tools/gen_soldier.py           # rewrite the files
  python3 tools/gen_soldier.py --check   # compare only
"""

import json
import math
import os
import sys

import content_files  # shared output: one object per line, write or --check
from figure_clips import sample, short, smooth  # shared clip sampling


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
TAU = 2.0 * math.pi

# ---------------------------------------------------------------- skeleton

BONES = [
    "Hips",
    "Hips/Chest",
    "Hips/Chest/Head",
    "Hips/Chest/LeftUpperArm",
    "Hips/Chest/LeftUpperArm/LeftLowerArm",
    "Hips/Chest/RightUpperArm",
    "Hips/Chest/RightUpperArm/RightLowerArm",
    "Hips/LeftUpperLeg",
    "Hips/LeftUpperLeg/LeftLowerLeg",
    "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot",
    "Hips/RightUpperLeg",
    "Hips/RightUpperLeg/RightLowerLeg",
    "Hips/RightUpperLeg/RightLowerLeg/RightFoot",
]
RIFLE = "Hips/Chest/Rifle"
HIPS_HEIGHT = 0.95


# ---------------------------------------------------------------- poses

class Pose:
    """Euler angles per bone (by short name), the hips' local position, and the rifle's local
    position and angles on the chest."""

    def __init__(self):
        self.rot = {short(b): [0.0, 0.0, 0.0] for b in BONES}
        self.hips = [0.0, HIPS_HEIGHT, 0.0]
        self.rifle_pos = [0.0, 0.0, 0.0]
        self.rifle_rot = [0.0, 0.0, 0.0]

    def copy(self):
        p = Pose()
        p.rot = {k: list(v) for k, v in self.rot.items()}
        p.hips = list(self.hips)
        p.rifle_pos = list(self.rifle_pos)
        p.rifle_rot = list(self.rifle_rot)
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
            for axis, v in zip("xyz", self.rot[short(b)]):
                out[(b, "localEulerAngles." + axis)] = v
        for axis, v in zip("xyz", self.hips):
            out[("Hips", "localPosition." + axis)] = v
        for axis, v in zip("xyz", self.rifle_pos):
            out[(RIFLE, "localPosition." + axis)] = v
        for axis, v in zip("xyz", self.rifle_rot):
            out[(RIFLE, "localEulerAngles." + axis)] = v
        return out


def lerp_pose(a, b, t):
    def mix(u, v):
        return [u[i] + (v[i] - u[i]) * t for i in range(3)]

    p = Pose()
    for k in p.rot:
        p.rot[k] = mix(a.rot[k], b.rot[k])
    p.hips = mix(a.hips, b.hips)
    p.rifle_pos = mix(a.rifle_pos, b.rifle_pos)
    p.rifle_rot = mix(a.rifle_rot, b.rifle_rot)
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


# The rifle rests on the chest across the body (low ready) or at the shoulder (aimed). Both arms
# are posed to hold it where it is.
LOW_READY_POS = [0.04, 0.2, 0.2]
LOW_READY_ROT = [22.0, -28.0, 0.0]
SHOULDER_POS = [0.12, 0.4, 0.16]
SHOULDER_ROT = [0.0, 0.0, 0.0]


def low_ready():
    """Standing straight, rifle held across the body pointing down and left."""
    p = Pose()
    p.add("Chest", x=3)
    p.add("RightUpperArm", x=-22, z=-10).add("RightLowerArm", x=-72, y=-34)
    p.add("LeftUpperArm", x=-40, z=14).add("LeftLowerArm", x=-56, y=38)
    p.add("LeftUpperLeg", z=-2).add("RightUpperLeg", z=2)
    p.rifle_pos = list(LOW_READY_POS)
    p.rifle_rot = list(LOW_READY_ROT)
    return p


def shouldered():
    """Feet apart, leaning in, rifle at the shoulder pointing where the body faces."""
    p = Pose()
    p.hips[1] = HIPS_HEIGHT - 0.03
    p.add("Hips", y=-8)
    p.add("Chest", x=6, y=8).add("Head", x=4, y=-4)
    p.add("RightUpperArm", x=-70, z=-30).add("RightLowerArm", x=-50, y=-36)
    p.add("LeftUpperArm", x=-80, z=20).add("LeftLowerArm", x=-24, y=24)
    p.add("LeftUpperLeg", x=-14, z=-5).add("LeftLowerLeg", x=14).add("LeftFoot", x=0)
    p.add("RightUpperLeg", x=10, z=5).add("RightLowerLeg", x=8).add("RightFoot", x=-6)
    p.rifle_pos = list(SHOULDER_POS)
    p.rifle_rot = list(SHOULDER_ROT)
    return p


# ---------------------------------------------------------------- clips

def idle(t, length):
    ph = TAU * t / length
    p = low_ready()
    p.hips[1] = HIPS_HEIGHT - 0.006 - 0.006 * math.cos(2 * ph)
    p.add("Chest", x=1.5 * math.sin(2 * ph))
    p.add("Head", y=10.0 * math.sin(ph), x=2.0 * math.sin(2 * ph + 0.7))
    p.rifle_rot[0] += 1.5 * math.sin(2 * ph)
    return p


def walk(t, length):
    """The patrol walk: upright, even steps, the rifle bobbing at low ready."""
    ph = TAU * t / length
    s, c = math.sin(ph), math.cos(ph)
    p = low_ready()
    p.hips[0] = 0.015 * s
    p.hips[1] = HIPS_HEIGHT - 0.015 + 0.015 * math.cos(2 * ph)
    p.add("Hips", y=5.0 * s)
    p.add("Chest", y=-6.0 * s, x=2.0 * math.cos(2 * ph))
    p.add("Head", y=3.0 * s)
    p.add("LeftUpperLeg", x=-26.0 * s)
    p.add("LeftLowerLeg", x=36.0 * max(0.0, c) ** 1.5)
    p.add("LeftFoot", x=-12.0 * max(0.0, c) + 8.0 * s)
    p.add("RightUpperLeg", x=26.0 * s)
    p.add("RightLowerLeg", x=36.0 * max(0.0, -c) ** 1.5)
    p.add("RightFoot", x=-12.0 * max(0.0, -c) - 8.0 * s)
    p.rifle_pos[1] += 0.01 * math.cos(2 * ph)
    return p


def run(t, length):
    """The chase run: leaning forward, long strides, rifle held high across the chest."""
    ph = TAU * t / length
    s, c = math.sin(ph), math.cos(ph)
    p = low_ready()
    p.hips[1] = HIPS_HEIGHT - 0.05 + 0.04 * math.cos(2 * ph)
    p.add("Hips", x=8.0, y=8.0 * s)
    p.add("Chest", x=10.0 + 3.0 * math.cos(2 * ph), y=-10.0 * s)
    p.add("Head", x=-12.0)
    p.add("LeftUpperLeg", x=-10.0 - 42.0 * s)
    p.add("LeftLowerLeg", x=12.0 + 70.0 * max(0.0, c) ** 1.2)
    p.add("LeftFoot", x=-14.0 * max(0.0, c))
    p.add("RightUpperLeg", x=-10.0 + 42.0 * s)
    p.add("RightLowerLeg", x=12.0 + 70.0 * max(0.0, -c) ** 1.2)
    p.add("RightFoot", x=-14.0 * max(0.0, -c))
    p.add("RightUpperArm", x=-10.0 * s).add("LeftUpperArm", x=-10.0 * s)
    p.rifle_pos[1] += 0.06 + 0.02 * math.cos(2 * ph)
    p.rifle_rot[0] -= 10.0
    return p


def aim(t, length):
    """Holding the aim: the breath moves the muzzle a little."""
    ph = TAU * t / length
    p = shouldered()
    p.hips[1] -= 0.004 * math.cos(ph)
    p.add("Chest", x=1.0 * math.sin(ph), y=1.0 * math.sin(2 * ph))
    p.rifle_rot[0] += 0.8 * math.sin(ph)
    return p


def fire():
    """One shot: the rifle kicks back and up, the shoulders give, then settle on the aim."""
    base = shouldered()
    kick = base.copy()
    kick.rifle_pos[2] -= 0.06
    kick.rifle_pos[1] += 0.015
    kick.rifle_rot[0] -= 9.0
    kick.add("Chest", x=-5, y=3).add("Head", x=-3)
    kick.add("RightUpperArm", x=6).add("LeftUpperArm", x=6)
    return keyed([(0.0, base), (0.04, kick), (0.22, base)])


def hit():
    """Struck: twists back from the blow, the rifle swings off the aim, recovers."""
    base = low_ready()
    struck = base.copy()
    struck.add("Chest", x=-22, y=24, z=-8).add("Head", x=-20, y=14)
    struck.add("LeftUpperArm", x=24, z=16).add("RightUpperArm", x=14)
    struck.add("LeftUpperLeg", x=-12).add("LeftLowerLeg", x=16)
    struck.hips[2] -= 0.06
    struck.rifle_rot[0] += 20.0
    struck.rifle_rot[1] += 16.0
    return keyed([(0.0, base), (0.1, struck), (0.26, struck.copy().add("Chest", x=8)), (0.55, base)])


def death():
    """Shot down: jolts back, knees give, falls flat on the back; the rifle drops across him."""
    base = low_ready()
    jolt = base.copy().add("Chest", x=-22).add("Head", x=-24)
    jolt.add("LeftUpperArm", x=30, z=20).add("RightUpperArm", x=26, z=-20)
    jolt.rifle_rot[0] += 25.0
    buckle = base.copy().add("Chest", x=-8).add("Head", x=-18, z=10)
    buckle.add("LeftUpperLeg", x=-46).add("RightUpperLeg", x=-38).add("LeftLowerLeg", x=74).add("RightLowerLeg", x=62)
    buckle.add("LeftUpperArm", x=40, z=36).add("RightUpperArm", x=30, z=-40)
    buckle.hips[1] = 0.6
    buckle.hips[2] = -0.12
    buckle.rifle_rot[0] += 50.0
    buckle.rifle_pos[1] -= 0.1
    down = Pose()
    down.add("Hips", x=-86, y=10, z=4)
    down.add("Chest", x=4, z=4).add("Head", x=-10, y=34, z=14)
    down.add("LeftUpperArm", x=-30, z=70).add("RightUpperArm", x=-20, z=-76)
    down.add("LeftLowerArm", x=-20).add("RightLowerArm", x=-30)
    down.add("LeftUpperLeg", x=-16, z=-12).add("RightUpperLeg", x=-4, z=10)
    down.add("LeftLowerLeg", x=26).add("RightLowerLeg", x=10)
    down.add("LeftFoot", x=30).add("RightFoot", x=24)
    down.hips = [0.04, 0.17, -0.64]
    down.rifle_pos = [0.1, 0.16, 0.26]
    down.rifle_rot = [8.0, -70.0, 0.0]
    bounce = down.copy().add("Hips", x=5).add("Head", x=8)
    bounce.hips[1] = 0.21
    return keyed([(0.0, base), (0.2, jolt), (0.58, buckle), (1.05, down), (1.22, bounce), (1.5, down), (1.8, down)])


# Clip name: (length, loop, pose function of (t, length)).
def clips():
    def k(f):
        return lambda t, length: f(t)

    return {
        "idle": (2.6, True, idle),
        "walk": (1.1, True, walk),
        "run": (0.7, True, run),
        "aim": (2.0, True, aim),
        "fire": (0.22, False, k(fire())),
        "hit": (0.55, False, k(hit())),
        "death": (1.8, False, k(death())),
    }


def clip_files():
    out = {}
    for name, (length, loop, fn) in clips().items():
        doc = {"length": length, "loop": loop, "frameRate": 30, "curves": sample(length, loop, fn)}
        if name == "death":
            doc["events"] = [{"time": 0.02, "function": "Play"}]  # the root's death cry
        out["anim/soldier/%s.json" % name] = doc
    return out


# ---------------------------------------------------------------- controller

def clip(name):
    return "anim/soldier/%s.json" % name


def controller():
    alive = {"parameter": "Dead", "mode": "IfNot"}
    fire_t = {"to": "Fire", "duration": 0.03, "fixedDuration": True, "canTransitionToSelf": True,
              "conditions": [{"parameter": "Fire"}, alive]}
    states = [
        {"name": "Patrol", "loop": True,
         "blendTree": {"parameter": "Forward", "children": [
             {"threshold": 0, "clip": clip("idle")}, {"threshold": 1, "clip": clip("walk")}]},
         "transitions": [{"to": "Chase", "duration": 0.2, "fixedDuration": True,
                          "conditions": [{"parameter": "Chase"}, alive]}]},
        {"name": "Chase", "loop": True,
         "blendTree": {"parameter": "Forward", "children": [
             {"threshold": 0, "clip": clip("aim")}, {"threshold": 1, "clip": clip("run")}]},
         "transitions": [{"to": "Aim", "duration": 0.2, "fixedDuration": True,
                          "conditions": [{"parameter": "Aim"}, alive]},
                         dict(fire_t)]},
        {"name": "Aim", "clip": clip("aim"),
         "transitions": [{"to": "Chase", "duration": 0.25, "fixedDuration": True,
                          "conditions": [{"parameter": "Aim", "mode": "IfNot"}, alive]},
                         dict(fire_t)]},
        {"name": "Fire", "clip": clip("fire"),
         "transitions": [{"to": "Aim", "exitTime": 0.9, "duration": 0.05, "fixedDuration": True,
                          "conditions": [{"parameter": "Aim"}]},
                         {"to": "Chase", "exitTime": 0.9, "duration": 0.1, "fixedDuration": True,
                          "conditions": [{"parameter": "Aim", "mode": "IfNot"}]}]},
        {"name": "Hit", "clip": clip("hit"),
         "transitions": [{"to": "Chase", "exitTime": 0.9, "duration": 0.15, "fixedDuration": True,
                          "conditions": [alive]}]},
        {"name": "Death", "clip": clip("death")},
    ]
    any_state = [{"to": "Hit", "duration": 0.06, "fixedDuration": True, "canTransitionToSelf": True,
                  "conditions": [{"parameter": "Hit"}, alive]}]
    params = [
        {"name": "Forward", "type": "float", "default": 0},
        {"name": "Turn", "type": "float", "default": 0},
        {"name": "Chase", "type": "bool"},
        {"name": "Aim", "type": "bool"},
        {"name": "Dead", "type": "bool"},
        {"name": "Fire", "type": "trigger"},
        {"name": "Hit", "type": "trigger"},
    ]
    base = {"name": "Base Layer", "weight": 1, "blending": "override", "defaultState": "Patrol",
            "states": states, "anyState": any_state}
    return {"parameters": params, "layers": [base]}


# ---------------------------------------------------------------- materials

MATERIALS = {
    "soldier_uniform": content_files.cloth_material([0.36, 0.4, 0.26]),
    "soldier_uniform_dark": content_files.cloth_material([0.26, 0.29, 0.19]),
    "soldier_vest": content_files.cloth_material([0.2, 0.22, 0.17]),
    "soldier_helmet": {"shader": "Standard", "color": [0.24, 0.3, 0.2, 1]},
    "soldier_skin": content_files.skin_material([0.78, 0.6, 0.47]),
    "soldier_black": {"shader": "Standard", "color": [0.07, 0.07, 0.08, 1]},
    "soldier_visor": {"shader": "Unlit/Color", "color": [0.1, 0.12, 0.14, 1]},
}


def mat(name):
    return "materials/%s.json" % name


# ---------------------------------------------------------------- prefab

Figure = content_files.Figure


DETECTION_RADIUS = 14.0  # metres: a player this close is seen, whatever the soldier faces


def rifle(f, chest):
    """The rifle on the chest: body, barrel, magazine, stock and sight; the muzzle at its tip
    carries the flash; its sound source plays the shot."""
    gun = f.add("Rifle", chest, position=list(LOW_READY_POS), rotation=list(LOW_READY_ROT))
    f.component(gun, {"type": "AudioSource", "clip": "sounds/soldier_shot.wav", "playOnAwake": False,
                      "spatialBlend": 1, "volume": 0.8, "minDistance": 3, "maxDistance": 45})
    f.mesh("Receiver", gun, "Cube", "soldier_black", [0, 0, 0.05], [0.07, 0.1, 0.42])
    f.mesh("Barrel", gun, "Cylinder", "soldier_black", [0, 0.015, 0.42], [0.03, 0.17, 0.03], [90, 0, 0])
    f.mesh("Handguard", gun, "Cube", "soldier_vest", [0, 0.0, 0.32], [0.075, 0.08, 0.2])
    f.mesh("Magazine", gun, "Cube", "soldier_black", [0, -0.11, 0.1], [0.05, 0.16, 0.07], [-12, 0, 0])
    f.mesh("Stock", gun, "Cube", "soldier_vest", [0, -0.02, -0.24], [0.06, 0.11, 0.2])
    f.mesh("Sight", gun, "Cube", "soldier_black", [0, 0.075, 0.06], [0.03, 0.04, 0.1])
    muzzle = f.add("Muzzle", gun, position=[0, 0.015, 0.6])
    flash = f.add("Muzzle Flash", muzzle, components=[
        {"type": "ParticleSystem", "shapeAngle": 18,
         "main": {"duration": 0.05, "loop": False, "startLifetime": 0.06, "startSpeed": 3, "startSize": 0.14,
                  "startColor": [1, 0.85, 0.4, 1], "maxParticles": 16, "playOnAwake": False},
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 10}]}}])
    return gun, muzzle, flash


def soldier_prefab():
    f = Figure()
    root = f.add("Soldier", tag="DravikZombie", layer="DravikZombie")
    hips = f.add("Hips", root, position=[0, HIPS_HEIGHT, 0])
    f.mesh("Hips Mesh", hips, "Cube", "soldier_uniform_dark", [0, 0, 0], [0.34, 0.2, 0.22])
    f.mesh("Belt", hips, "Cube", "soldier_black", [0, 0.09, 0], [0.35, 0.045, 0.23])
    chest = f.add("Chest", hips, position=[0, 0.1, 0])
    f.mesh("Torso Mesh", chest, "Cube", "soldier_uniform", [0, 0.27, 0], [0.4, 0.52, 0.23])
    f.mesh("Vest", chest, "Cube", "soldier_vest", [0, 0.3, 0], [0.43, 0.4, 0.27])
    for i, x in enumerate((-0.12, 0.0, 0.12)):
        f.mesh("Pouch (%d)" % (i + 1), chest, "Cube", "soldier_uniform_dark", [x, 0.2, 0.145], [0.09, 0.11, 0.05])
    f.mesh("Neck", chest, "Cylinder", "soldier_skin", [0, 0.56, 0.0], [0.11, 0.05, 0.11])

    # The head is the head-shot hitbox: marked for the player's firearms, under the dead-enemy tag.
    head = f.add("Head", chest, position=[0, 0.58, 0.0], tag="DravikZombie", layer="DravikZombie", components=[
        {"type": "SphereCollider", "center": [0, 0.13, 0.01], "radius": 0.15},
        {"type": "AISoldierHead"}])
    f.mesh("Face", head, "Sphere", "soldier_skin", [0, 0.12, 0.01], [0.21, 0.25, 0.23])
    f.mesh("Goggles", head, "Cube", "soldier_visor", [0, 0.16, 0.105], [0.18, 0.045, 0.04])
    f.mesh("Helmet", head, "Sphere", "soldier_helmet", [0, 0.19, -0.005], [0.27, 0.2, 0.29])
    f.mesh("Helmet Rim", head, "Cylinder", "soldier_helmet", [0, 0.15, -0.005], [0.28, 0.012, 0.3])

    for side, sx in (("Left", -1), ("Right", 1)):
        upper = f.add(side + "UpperArm", chest, position=[0.25 * sx, 0.48, 0])
        f.mesh("Shoulder Pad", upper, "Cube", "soldier_vest", [0, -0.02, 0], [0.13, 0.1, 0.14])
        f.mesh("Sleeve", upper, "Capsule", "soldier_uniform", [0, -0.15, 0], [0.11, 0.16, 0.11])
        lower = f.add(side + "LowerArm", upper, position=[0, -0.3, 0])
        f.mesh("Forearm", lower, "Capsule", "soldier_uniform", [0, -0.12, 0], [0.09, 0.14, 0.09])
        f.mesh("Glove", lower, "Cube", "soldier_black", [0, -0.28, 0.01], [0.08, 0.1, 0.06])

        thigh = f.add(side + "UpperLeg", hips, position=[0.1 * sx, -0.05, 0])
        f.mesh("Thigh", thigh, "Capsule", "soldier_uniform_dark", [0, -0.22, 0], [0.15, 0.23, 0.15])
        f.mesh("Knee Pad", thigh, "Cube", "soldier_vest", [0, -0.42, 0.06], [0.1, 0.09, 0.04])
        shin = f.add(side + "LowerLeg", thigh, position=[0, -0.44, 0])
        f.mesh("Shin", shin, "Capsule", "soldier_uniform_dark", [0, -0.2, 0], [0.125, 0.21, 0.125])
        foot = f.add(side + "Foot", shin, position=[0, -0.42, 0])
        f.mesh("Boot", foot, "Cube", "soldier_black", [0, -0.02, 0.04], [0.12, 0.1, 0.26])

    gun, muzzle, flash = rifle(f, chest)

    # The player's capsule inside the sphere tells the soldier; its layer touches the player's
    # alone (no crowd of soldiers in each other's spheres) and no shot or sight ray looks for it.
    f.add("Detection", root, layer="SoldierSensor", components=[
        {"type": "SphereCollider", "isTrigger": True, "center": [0, 1, 0], "radius": DETECTION_RADIUS},
        {"type": "OnTriggerEnterExit", "ActivatorTag": "Player",
         "OnTriggerEnterEvents": [{"target": {"ref": root}, "component": "AISoldierScript", "method": "DetectPlayer"}]}])

    f.objects[0]["components"] = [
        {"type": "Rigidbody", "mass": 75, "isKinematic": True, "useGravity": False},
        # Below the head's sphere, so a shot at the head meets the head first.
        {"type": "CapsuleCollider", "center": [0, 0.74, 0], "radius": 0.3, "height": 1.48},
        {"type": "NavMeshAgent", "speed": 1.2, "angularSpeed": 240, "acceleration": 8, "stoppingDistance": 0.5,
         "radius": 0.35, "height": 1.8},
        {"type": "AICharacterMover", "turnSpeed": 300},
        {"type": "Animator", "controller": "anim/Soldier.controller.json"},
        # The death clip starts it.
        {"type": "AudioSource", "clip": "sounds/soldier_death.wav", "playOnAwake": False, "spatialBlend": 1,
         "minDistance": 2, "maxDistance": 25},
        {"type": "EnemyWeapon", "BulletPosition": {"ref": muzzle}, "ShootFrequency": 0.14,
         "FireSound": {"ref": gun}, "FireParticleSystem": {"ref": flash}},
        {"type": "AISoldierScript", "NMA": {"ref": root}, "AICC": {"ref": root}, "anim": {"ref": root},
         "EW": {"ref": root}, "PatrolSpeed": 1.2, "ChaseSpeed": 3.2, "ShootDistance": 20, "RagdollParent": {"ref": hips}},
    ]
    return {"objects": f.objects}


# ---------------------------------------------------------------- output


def files():
    out = {}
    for name, m in MATERIALS.items():
        out["materials/%s.json" % name] = json.dumps(m) + "\n"
    for path, doc in clip_files().items():
        out[path] = json.dumps(doc, separators=(",", ":")) + "\n"
    out["anim/Soldier.controller.json"] = json.dumps(controller(), indent=1) + "\n"
    out["prefabs/enemies/Soldier.json"] = content_files.dump_compact(soldier_prefab())
    return out


def main():
    return content_files.main(__doc__.splitlines()[0], files, "soldier files")


if __name__ == "__main__":
    sys.exit(main())
