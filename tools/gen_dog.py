#!/usr/bin/env python3
"""Writes the zombie dog: its figure (content/prefabs/enemies/ZombieDog.json), its materials, its
animation clips (content/anim/dog/) and its animator controller (content/anim/Dog.controller.json).

The figure is a four-legged body of the engine's primitive meshes on a bone hierarchy (Body,
Chest, Neck, Head, Jaw, four two-part legs, Tail). Every clip is a function of time sampled into
Hermite keys and poses every bone channel, so no clip leaves a limb where the one before put it.
The prefab root only holds the dog: the dog's body is its child, so the death that removes the
dog's parent removes the prefab and nothing of the level around it. The output is
deterministic; `--check` fails when the committed files differ from what this script makes.

  python3 tools/gen_dog.py           # rewrite the files
  python3 tools/gen_dog.py --check   # compare only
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

# Bone paths below the dog's body object (the one with the animator), parents first.
BONES = [
    "Body",
    "Body/Chest",
    "Body/Chest/Neck",
    "Body/Chest/Neck/Head",
    "Body/Chest/FrontLeftLeg",
    "Body/Chest/FrontLeftLeg/FrontLeftShin",
    "Body/Chest/FrontRightLeg",
    "Body/Chest/FrontRightLeg/FrontRightShin",
    "Body/BackLeftLeg",
    "Body/BackLeftLeg/BackLeftShin",
    "Body/BackRightLeg",
    "Body/BackRightLeg/BackRightShin",
    "Body/Tail",
]
JAW = "Body/Chest/Neck/Head/Head Mesh/Jaw"
BODY_HEIGHT = 0.52
BODY_Z = -0.15
LEGS = ["FrontLeft", "FrontRight", "BackLeft", "BackRight"]


class Pose:
    """Euler angles per bone (by short name), the body's local position and the jaw's opening."""

    def __init__(self):
        self.rot = {short(b): [0.0, 0.0, 0.0] for b in BONES}
        self.body = [0.0, BODY_HEIGHT, BODY_Z]
        self.jaw = 8.0

    def copy(self):
        p = Pose()
        p.rot = {k: list(v) for k, v in self.rot.items()}
        p.body = list(self.body)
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
            for axis, v in zip("xyz", self.rot[short(b)]):
                out[(b, "localEulerAngles." + axis)] = v
        for axis, v in zip("xyz", self.body):
            out[("Body", "localPosition." + axis)] = v
        out[(JAW, "localEulerAngles.x")] = self.jaw
        return out


def lerp_pose(a, b, t):
    p = Pose()
    for k in p.rot:
        p.rot[k] = [a.rot[k][i] + (b.rot[k][i] - a.rot[k][i]) * t for i in range(3)]
    p.body = [a.body[i] + (b.body[i] - a.body[i]) * t for i in range(3)]
    p.jaw = a.jaw + (b.jaw - a.jaw) * t
    return p


def keyed(keys):
    """A pose function of t from (time, pose) keys, eased between neighbours."""

    def f(t, length):
        if t <= keys[0][0]:
            return keys[0][1]
        for (t0, p0), (t1, p1) in zip(keys, keys[1:]):
            if t <= t1:
                return lerp_pose(p0, p1, smooth((t - t0) / (t1 - t0)))
        return keys[-1][1]

    return f


def stance():
    """The dog's stance: head low and forward, hackles up, tail down."""
    p = Pose()
    p.add("Chest", x=4)
    p.add("Neck", x=18)
    p.add("Head", x=-14)
    p.add("Tail", x=28)
    return p


# ---------------------------------------------------------------- clips

def idle(t, length):
    ph = TAU * t / length
    p = stance()
    p.body[1] = BODY_HEIGHT - 0.006 * (1 - math.cos(2 * ph))
    p.add("Chest", x=1.5 * math.sin(2 * ph))
    p.add("Neck", y=6.0 * math.sin(ph), x=3.0 * math.sin(2 * ph + 0.5))
    p.add("Head", z=5.0 * math.sin(ph + 0.8))
    p.add("Tail", y=10.0 * math.sin(ph))
    for leg in LEGS:
        p.add(leg + "Leg", x=-1.5 * math.sin(2 * ph))
        p.add(leg + "Shin", x=3.0 * math.sin(2 * ph))
    p.jaw = 10.0 + 6.0 * max(0.0, math.sin(4 * ph))  # panting
    return p


def gait(amp_up, amp_shin, phases, bob, pitch, lean):
    """A four-legged cycle: each leg swings at its own phase; a leg coming forward bends its shin."""

    def f(t, length):
        ph = TAU * t / length
        p = stance()
        p.add("Chest", x=lean)
        p.add("Neck", x=-lean)
        for leg, off in zip(LEGS, phases):
            s = math.sin(ph + off)
            p.add(leg + "Leg", x=-amp_up * s)
            p.add(leg + "Shin", x=amp_shin * max(0.0, math.cos(ph + off)) * (1 if leg.startswith("Front") else -1))
        p.body[1] = BODY_HEIGHT - bob * 0.5 + bob * 0.5 * math.cos(2 * ph)
        p.add("Body", x=pitch * math.sin(ph))
        p.add("Chest", x=-pitch * 0.6 * math.sin(ph))
        p.add("Head", x=pitch * 0.8 * math.sin(ph + 0.6))
        p.add("Tail", y=12.0 * math.sin(ph), x=-6.0 * math.cos(2 * ph))
        p.jaw = 14.0 + 8.0 * max(0.0, math.sin(2 * ph))
        return p

    return f


def bite(twist):
    """A lunge: crouch, the head thrown forward with the jaws wide, the snap, back."""
    base = stance()
    crouch = base.copy().add("Chest", x=10).add("Neck", x=10).add("Head", x=6)
    for leg in LEGS:
        crouch.add(leg + "Leg", x=-14 if leg.startswith("Back") else 10)
        crouch.add(leg + "Shin", x=20 if leg.startswith("Front") else -22)
    crouch.body[1] -= 0.06
    crouch.body[2] -= 0.04
    crouch.jaw = 30
    lunge = base.copy().add("Chest", x=-12).add("Neck", x=-26, y=twist).add("Head", x=8, z=twist * 0.6)
    for leg in LEGS:
        lunge.add(leg + "Leg", x=-30 if leg.startswith("Front") else 24)
    lunge.body[1] += 0.04
    lunge.body[2] += 0.16
    lunge.jaw = 44
    snap = lunge.copy().add("Head", x=10, y=-twist * 0.8)
    snap.jaw = 2
    shake = snap.copy().add("Neck", y=-twist * 1.5).add("Head", z=-twist)
    shake.jaw = 4
    return keyed([(0.0, base), (0.14, crouch), (0.26, lunge), (0.34, snap), (0.44, shake), (0.7, base)])


def hit(side):
    """A flinch: the body jolts back (or aside), the head thrown up, a yelp."""
    base = stance()
    jolt = base.copy().add("Chest", x=-14, y=18 * side, z=-10 * side).add("Neck", x=-30, y=20 * side)
    jolt.add("Head", x=-12, z=14 * side).add("Tail", x=30)
    jolt.add("FrontLeftLeg", x=-16).add("FrontRightLeg", x=-12)
    jolt.body[2] -= 0.08
    jolt.body[0] += 0.05 * side
    jolt.jaw = 36
    return keyed([(0.0, base), (0.1, jolt), (0.24, jolt.copy().add("Chest", x=6)), (0.45, base)])


def death():
    """Legs buckle, the dog rolls onto its side and lies still."""
    base = stance()
    buckle = base.copy().add("Chest", x=12).add("Neck", x=24).add("Head", x=10)
    for leg in LEGS:
        buckle.add(leg + "Leg", x=-30 if leg.startswith("Front") else 40)
        buckle.add(leg + "Shin", x=60 if leg.startswith("Front") else -60)
    buckle.body[1] = 0.34
    buckle.jaw = 30
    down = Pose()
    down.add("Body", z=84).add("Chest", z=4, x=-4).add("Neck", x=-10, y=12).add("Head", x=-20, z=10)
    for leg, spread in zip(LEGS, (-18, 10, -12, 16)):
        down.add(leg + "Leg", x=spread, z=-10)
        down.add(leg + "Shin", x=20 if leg.startswith("Front") else -20)
    down.add("Tail", x=-4, y=20)
    down.body = [0.2, 0.17, BODY_Z]
    down.jaw = 24
    settle = down.copy().add("Body", z=-6)
    settle.body[1] = 0.2
    return keyed([(0.0, base), (0.3, buckle), (0.8, down), (0.95, settle), (1.15, down), (1.5, down)])


def beheaded():
    """The headless body staggers forward, the front legs fold, it tips over onto its side."""
    base = stance()
    stagger = base.copy().add("Chest", x=8).add("Neck", x=30)
    stagger.add("FrontLeftLeg", x=-26).add("FrontRightLeg", x=14).add("BackLeftLeg", x=12).add("BackRightLeg", x=-10)
    stagger.body[2] += 0.1
    fold = stagger.copy().add("Body", x=24).add("Chest", x=20)
    for leg in ("FrontLeft", "FrontRight"):
        fold.add(leg + "Leg", x=-40).add(leg + "Shin", x=80)
    fold.body[1] = 0.36
    fold.body[2] += 0.12
    down = Pose()
    down.add("Body", x=14, z=-80).add("Chest", x=10).add("Neck", x=40)
    for leg, spread in zip(LEGS, (20, -14, 10, -18)):
        down.add(leg + "Leg", x=spread, z=10)
        down.add(leg + "Shin", x=24 if leg.startswith("Front") else -24)
    down.add("Tail", x=-10, y=-16)
    down.body = [-0.2, 0.17, BODY_Z + 0.2]
    down.jaw = 0
    return keyed([(0.0, base), (0.2, stagger), (0.5, fold), (0.95, down), (1.3, down)])


# Clip name: (length, loop, pose function of (t, length), root velocity z)
def clips():
    diagonal = (0.0, math.pi, math.pi, 0.0)  # walk: front-left with back-right
    gallop = (0.0, 0.35, math.pi, math.pi + 0.35)  # run: the fronts together, then the backs
    return {
        "idle": (1.6, True, idle, 0.0),
        "walk": (0.8, True, gait(20.0, 28.0, diagonal, 0.02, 2.0, 0.0), 1.3),
        "run": (0.46, True, gait(38.0, 50.0, gallop, 0.06, 9.0, 6.0), 3.6),
        "bite": (0.7, False, bite(14.0), 0.0),
        "bite_2": (0.7, False, bite(-22.0), 0.0),
        "hit": (0.45, False, hit(1), 0.0),
        "hit_2": (0.45, False, hit(-1), 0.0),
        "death": (1.5, False, death(), 0.0),
        "beheaded": (1.3, False, beheaded(), 0.0),
    }


def clip_files():
    out = {}
    for name, (length, loop, fn, vz) in clips().items():
        doc = {"length": length, "loop": loop, "frameRate": 30}
        if vz:
            doc["rootMotion"] = {"velocity": [0, 0, vz], "turnRate": 0}
        doc["curves"] = sample(length, loop, fn)
        if name in ("death", "beheaded"):
            doc["events"] = [{"time": 0.02, "function": "Play"}]  # the body's death cry
            # the growl goes out of earshot with the life
            doc["curves"].append({"path": "Voice", "property": "localPosition.y", "keys": [[0, -100], [length, -100]]})
        out["anim/dog/%s.json" % name] = doc
    return out


# ---------------------------------------------------------------- controller

def clip(name):
    return "anim/dog/%s.json" % name


def controller():
    moving = {"parameter": "Forward", "mode": "Greater", "threshold": 0.1}
    still = {"parameter": "Forward", "mode": "Less", "threshold": 0.05}

    def reactions():
        # From the living states only: a death is never left for a late hit or bite.
        out = []
        for trig in ("hit0", "hit1", "attack0", "attack1"):
            out.append({"to": trig, "duration": 0.06, "fixedDuration": True, "conditions": [{"parameter": trig}]})
        return out

    states = [
        {"name": "idle", "clip": clip("idle"), "transitions": reactions() + [
            {"to": "run", "duration": 0.15, "fixedDuration": True, "conditions": [{"parameter": "run"}, moving]},
            {"to": "walk", "duration": 0.2, "fixedDuration": True,
             "conditions": [{"parameter": "walk"}, {"parameter": "run", "mode": "IfNot"}, moving]}]},
        {"name": "walk", "clip": clip("walk"), "transitions": reactions() + [
            {"to": "run", "duration": 0.15, "fixedDuration": True, "conditions": [{"parameter": "run"}]},
            {"to": "idle", "duration": 0.25, "fixedDuration": True, "conditions": [still]},
            {"to": "idle", "duration": 0.25, "fixedDuration": True,
             "conditions": [{"parameter": "walk", "mode": "IfNot"}, {"parameter": "run", "mode": "IfNot"}]}]},
        {"name": "run", "clip": clip("run"), "transitions": reactions() + [
            {"to": "idle", "duration": 0.2, "fixedDuration": True, "conditions": [still]},
            {"to": "walk", "duration": 0.2, "fixedDuration": True,
             "conditions": [{"parameter": "run", "mode": "IfNot"}, {"parameter": "walk"}]},
            {"to": "idle", "duration": 0.2, "fixedDuration": True,
             "conditions": [{"parameter": "run", "mode": "IfNot"}, {"parameter": "walk", "mode": "IfNot"}]}]},
    ]
    for name, c in (("hit0", "hit"), ("hit1", "hit_2"), ("attack0", "bite"), ("attack1", "bite_2")):
        states.append({"name": name, "clip": clip(c), "transitions": [
            {"to": "idle", "exitTime": 0.95, "duration": 0.1, "fixedDuration": True}]})
    states.append({"name": "death", "clip": clip("death")})
    states.append({"name": "beheaded", "clip": clip("beheaded")})
    # The head shot off sets "beheaded" just before the death plays: the headless fall wins.
    any_state = [{"to": "beheaded", "duration": 0.1, "fixedDuration": True, "conditions": [{"parameter": "beheaded"}]}]
    params = [
        {"name": "walk", "type": "bool"},
        {"name": "run", "type": "bool"},
        {"name": "Forward", "type": "float", "default": 0},
        {"name": "Turn", "type": "float", "default": 0},
        {"name": "hit0", "type": "trigger"},
        {"name": "hit1", "type": "trigger"},
        {"name": "attack0", "type": "trigger"},
        {"name": "attack1", "type": "trigger"},
        {"name": "beheaded", "type": "trigger"},
    ]
    base = {"name": "Base Layer", "weight": 1, "blending": "override", "defaultState": "idle", "states": states,
            "anyState": any_state}
    return {"parameters": params, "layers": [base]}


# ---------------------------------------------------------------- materials

MATERIALS = {
    "dog_fur": content_files.skin_material([0.33, 0.27, 0.22]),
    "dog_fur_dark": content_files.skin_material([0.2, 0.17, 0.15]),
    "dog_flesh": content_files.skin_material([0.55, 0.2, 0.2]),
    "dog_teeth": {"shader": "Standard", "color": [0.85, 0.82, 0.7, 1]},
    "dog_icon": {"shader": "Unlit/Color", "color": [0.9, 0.15, 0.1, 1]},
}


def mat(name):
    return "materials/%s.json" % name


# ---------------------------------------------------------------- prefab

class Figure(content_files.Figure):
    def bone(self, name, parent, position, components=None):
        return self.add(name, parent, position=position, components=components, tag="DravikZombie",
                        layer="DravikZombie")


def call(target, method, component=None, arg=None):
    c = {"target": {"ref": target}, "method": method}
    if component:
        c["component"] = component
    if arg is not None:
        c["arg"] = arg
    return c


def dog_prefab():
    f = Figure()
    root = f.add("Zombie Dog")
    dog = f.add("Dog", root, tag="DravikZombie", layer="DravikZombie")

    # The dog's children by index: the bones first, then the senses, the voice and (fifth) the
    # minimap icon that ResetDogMinimapIcon enlarges.
    # The body bone carries the yelp its hits play.
    body = f.bone("Body", dog, [0, BODY_HEIGHT, BODY_Z], components=[
        {"type": "AudioSource", "clip": "sounds/dog_hurt.wav", "playOnAwake": False, "spatialBlend": 1,
         "minDistance": 2, "maxDistance": 22}])
    f.mesh("Haunches", body, "Cube", "dog_fur", [0, 0.0, -0.04], [0.28, 0.26, 0.36])
    f.mesh("Spine Wound", body, "Cube", "dog_flesh", [0.05, 0.131, 0.02], [0.1, 0.01, 0.14], [0, 12, 0])
    chest = f.bone("Chest", body, [0, 0.02, 0.3])
    f.mesh("Ribcage", chest, "Cube", "dog_fur", [0, 0.0, 0.02], [0.32, 0.32, 0.34])
    f.mesh("Ribs", chest, "Cube", "dog_flesh", [-0.161, -0.02, 0.02], [0.01, 0.14, 0.2])
    f.mesh("Hackles", chest, "Cube", "dog_fur_dark", [0, 0.17, 0.0], [0.18, 0.04, 0.3])
    neck = f.bone("Neck", chest, [0, 0.08, 0.17])
    f.mesh("Neck Mesh", neck, "Cube", "dog_fur_dark", [0, 0.03, 0.07], [0.15, 0.16, 0.2], [-25, 0, 0])
    # The head is a body of its own (kinematic, following its animated bone each step), not a
    # part of the dog's compound: a query never sees it where the last rebuild left it.
    head = f.bone("Head", neck, [0, 0.08, 0.17], components=[
        {"type": "Rigidbody", "mass": 3, "isKinematic": True, "useGravity": False},
        {"type": "SphereCollider", "center": [0, 0, 0.06], "radius": 0.13, "enabled": False}])
    face = f.add("Head Mesh", head)
    f.mesh("Skull", face, "Cube", "dog_fur", [0, 0.0, 0.02], [0.19, 0.17, 0.2])
    f.mesh("Snout", face, "Cube", "dog_fur_dark", [0, -0.03, 0.16], [0.11, 0.08, 0.15])
    f.mesh("Nose", face, "Cube", "dog_fur_dark", [0, -0.005, 0.235], [0.05, 0.035, 0.02])
    for side, sx in (("Left", -1), ("Right", 1)):
        f.mesh(side + " Ear", face, "Cube", "dog_fur_dark", [0.06 * sx, 0.11, -0.03], [0.04, 0.09, 0.05],
               [-15, 0, 14 * sx])
        f.mesh(side + " Eye", face, "Sphere", "zombie_eyes", [0.055 * sx, 0.03, 0.115], [0.035, 0.03, 0.02])
    jaw = f.add("Jaw", face, position=[0, -0.07, 0.08], rotation=[8, 0, 0])
    f.mesh("Jaw Mesh", jaw, "Cube", "dog_fur_dark", [0, -0.01, 0.08], [0.09, 0.03, 0.15])
    f.mesh("Teeth", jaw, "Cube", "dog_teeth", [0, 0.01, 0.12], [0.08, 0.015, 0.06])
    f.mesh("Tongue", jaw, "Cube", "dog_flesh", [0, 0.0, 0.06], [0.05, 0.012, 0.1])
    f.objects[head - 1]["components"].append({"type": "ZombieHead", "Head": {"ref": face}, "isDogHead": True})

    for leg in LEGS:
        front = leg.startswith("Front")
        sx = -1 if "Left" in leg else 1
        parent = chest if front else body
        at = [0.11 * sx, -0.1, 0.04] if front else [0.11 * sx, -0.08, -0.1]
        upper = f.bone(leg + "Leg", parent, at)
        f.mesh("Thigh", upper, "Cube", "dog_fur" if front else "dog_fur_dark", [0, -0.1, 0],
               [0.085, 0.24, 0.11 if front else 0.14])
        shin = f.bone(leg + "Shin", upper, [0, -0.22, 0])
        f.mesh("Shin Mesh", shin, "Cube", "dog_fur_dark", [0, -0.09, 0], [0.06, 0.2, 0.065])
        f.mesh("Paw", shin, "Cube", "dog_fur_dark", [0, -0.19, 0.025], [0.075, 0.04, 0.11])
        if leg == "BackLeft":
            f.mesh("Bone Showing", shin, "Cube", "dog_teeth", [0.031, -0.08, 0], [0.008, 0.12, 0.02])
    tail = f.bone("Tail", body, [0, 0.08, -0.22])
    f.mesh("Tail Mesh", tail, "Cube", "dog_fur_dark", [0, 0, -0.12], [0.04, 0.04, 0.24], [-10, 0, 0])

    f.add("Sight", dog, layer="ZombieSensor", components=[
        {"type": "SphereCollider", "isTrigger": True, "center": [0, 0.5, 0.3], "radius": 13},
        {"type": "OnTriggerEnterExit", "ActivatorTag": "Player",
         "OnTriggerEnterEvents": [call(dog, "FoundPlayer", "ZombieDogAIController")]},
        {"type": "OnTriggerEnterExit", "ActivatorTag": "AwarenessTrigger",
         "OnTriggerEnterEvents": [call(dog, "FoundPlayer", "ZombieDogAIController")]}])
    bite_voice = f.add("Bite Range", dog, layer="ZombieSensor", components=[
        {"type": "SphereCollider", "isTrigger": True, "center": [0, 0.5, 0.55], "radius": 1.3},
        {"type": "OnTriggerEnterExit", "ActivatorTag": "Player",
         "OnTriggerEnterEvents": [call(dog, "PlayerInAttackRange", "ZombieDogAIController")],
         "OnTriggerExitEvents": [call(dog, "PlayerNotInAttackRange", "ZombieDogAIController")]},
        {"type": "AudioSource", "clip": "sounds/dog_bite.wav", "playOnAwake": False, "spatialBlend": 1,
         "minDistance": 2, "maxDistance": 20}])
    f.add("Voice", dog, position=[0, 0.7, 0.4], components=[
        {"type": "AudioSource", "clip": "sounds/dog_growl.wav", "loop": True, "playOnAwake": True, "spatialBlend": 1,
         "volume": 0.7, "minDistance": 1.5, "maxDistance": 16}])
    icon = f.add("Minimap Icon", dog, position=[0, 8, 0])
    f.mesh("Icon Mesh", icon, "Cube", "dog_icon", [0, 0, 0], [0.3, 0.02, 0.3])
    children = [o["name"] for o in f.objects if o.get("parent") == dog]
    assert children.index("Minimap Icon") == 4, children
    # The head shot switches the head off: the fall turns headless.
    f.objects[face - 1]["components"] = [{"type": "OnEnableDisableEvents", "OnDisableEvents": [
        call(dog, "SetTrigger", "Animator", "beheaded")]}]

    f.objects[dog - 1]["components"] = [
        {"type": "Rigidbody", "mass": 30, "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "center": [0, 0.55, 0.05], "size": [0.32, 0.42, 0.95]},
        {"type": "NavMeshAgent", "speed": 1.3, "angularSpeed": 360, "acceleration": 12, "stoppingDistance": 1.1,
         "radius": 0.3, "height": 0.8},
        {"type": "AICharacterMover", "turnSpeed": 420, "useGravity": False},
        {"type": "Animator", "controller": "anim/Dog.controller.json"},
        # Its own clip is the death cry the death clips start.
        {"type": "AudioSource", "clip": "sounds/dog_death.wav", "playOnAwake": False, "spatialBlend": 1,
         "minDistance": 2, "maxDistance": 25},
        {"type": "HealthScript", "Health": 40,
         "OnGetHitEvents": [call(dog, "OnGetHit", "ZombieDogAIController"), call(body, "Play", "AudioSource")],
         "OnDeathEvents": [call(dog, "OnDeath", "ZombieDogAIController")]},
        {"type": "ZombieDogAIController", "rb": {"ref": dog}, "NMA": {"ref": dog}, "AICC": {"ref": dog},
         "Anim": {"ref": dog}, "PatrolWaitTime": 10, "WalkSpeed": 1.3, "RunSpeed": 3.6,
         "OnAttackEvents": [call(bite_voice, "Play", "AudioSource")]},
        {"type": "ResetDogMinimapIcon"},
    ]
    return {"objects": f.objects}


# ---------------------------------------------------------------- output


def files():
    out = {}
    for name, m in MATERIALS.items():
        out["materials/%s.json" % name] = json.dumps(m) + "\n"
    for path, doc in clip_files().items():
        out[path] = json.dumps(doc, separators=(",", ":")) + "\n"
    out["anim/Dog.controller.json"] = json.dumps(controller(), indent=1) + "\n"
    out["prefabs/enemies/ZombieDog.json"] = content_files.dump_compact(dog_prefab())
    return out


def main():
    return content_files.main(__doc__.splitlines()[0], files, "dog files")


if __name__ == "__main__":
    sys.exit(main())
