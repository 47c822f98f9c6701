#!/usr/bin/env python3
"""Writes the kit's soldier and zombie: figures (content/prefabs/enemies/KitSoldier.json,
KitZombie.json), their materials, animation clips (content/anim/kit_soldier/, kit_zombie/),
and animator controllers. The zombie's moan and blow (content/sounds/kit_zombie_*.wav) come from
tools/gen_sounds.py with the game's other sounds.

Both figures stand on the soldier generator's humanoid skeleton and poses (tools/gen_soldier.py);
the kit soldier adds side steps for its strafing attack, the zombie its own shamble, lunge and
fall. The zombie's attack clip calls OnAttack at the moment of the blow. The output is
deterministic; `--check` fails when the committed files differ from what this script makes.

  python3 tools/gen_kit_enemies.py           # rewrite the files
  python3 tools/gen_kit_enemies.py --check   # compare only
"""

import json
import math
import os
import sys

import content_files  # shared output: one object per line, write or --check

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_soldier as base  # noqa: E402  the shared skeleton, poses and clip sampling

CONTENT = base.CONTENT
TAU = base.TAU

# ---------------------------------------------------------------- soldier clips


def strafe(sign):
    """Side steps at the shoulder: the legs cross the body, the rifle stays on the target."""

    def f(t, length):
        ph = TAU * t / length
        p = base.shouldered()
        swing = 24.0 * math.sin(ph)
        p.add("LeftUpperLeg", z=-sign * swing * 0.6, x=-6 * abs(math.sin(ph)))
        p.add("RightUpperLeg", z=sign * swing * 0.6, x=-6 * abs(math.cos(ph)))
        p.add("LeftLowerLeg", x=14 * max(0.0, math.sin(ph)))
        p.add("RightLowerLeg", x=14 * max(0.0, -math.sin(ph)))
        p.hips[1] -= 0.02 * abs(math.sin(ph))
        p.add("Hips", z=sign * 3.0)
        return p

    return f


def soldier_clips():
    return {
        "idle": (2.6, True, base.idle),
        "run": (0.7, True, base.run),
        "aim": (2.0, True, base.aim),
        "strafe_left": (0.8, True, strafe(-1)),
        "strafe_right": (0.8, True, strafe(1)),
        "death": (1.8, False, lambda t, length, f=base.death(): f(t)),
    }


# ---------------------------------------------------------------- zombie clips


def hunched():
    p = base.Pose()
    p.hips[1] = base.HIPS_HEIGHT - 0.05
    p.add("Chest", x=22).add("Head", x=-12, z=8)
    p.add("LeftUpperArm", x=-75, z=12).add("RightUpperArm", x=-70, z=-12)
    p.add("LeftLowerArm", x=-10).add("RightLowerArm", x=-16)
    p.add("LeftUpperLeg", x=-6).add("LeftLowerLeg", x=10).add("RightLowerLeg", x=6)
    p.rifle_pos = [0.0, -5.0, 0.0]  # the zombie has no rifle bone; kept out of sight
    return p


def shamble(speed):
    def f(t, length):
        ph = TAU * t / length
        p = hunched()
        stride = 18.0 * speed
        p.add("LeftUpperLeg", x=-stride * math.sin(ph)).add("RightUpperLeg", x=stride * math.sin(ph))
        p.add("LeftLowerLeg", x=20 * speed * max(0.0, math.sin(ph + 1.2)))
        p.add("RightLowerLeg", x=20 * speed * max(0.0, -math.sin(ph + 1.2)))
        p.add("Chest", z=6.0 * math.sin(ph), y=5.0 * math.sin(ph))
        p.add("LeftUpperArm", x=6 * math.sin(ph + 0.5)).add("RightUpperArm", x=-6 * math.sin(ph + 0.5))
        p.hips[1] -= 0.03 * speed * abs(math.cos(ph))
        return p

    return f


def zombie_idle(t, length):
    ph = TAU * t / length
    p = hunched()
    p.add("Chest", z=4.0 * math.sin(ph)).add("Head", z=10.0 * math.sin(ph + 0.6))
    return p


def zombie_attack():
    raised = hunched().add("LeftUpperArm", x=-70).add("RightUpperArm", x=-70).add("Chest", x=-14)
    struck = hunched().add("LeftUpperArm", x=30).add("RightUpperArm", x=30).add("Chest", x=18)
    return base.keyed([(0.0, hunched()), (0.35, raised), (0.5, struck), (0.9, hunched())])


ZOMBIE_BLOW = 0.48  # seconds into the attack clip when the arms land


def zombie_death():
    down = hunched().add("Chest", x=50).add("LeftUpperLeg", x=-70).add("RightUpperLeg", x=-70)
    down.hips[1] = 0.2
    return base.keyed([(0.0, hunched()), (1.0, down)])


def zombie_clips():
    return {
        "idle": (3.0, True, zombie_idle),
        "walk": (1.4, True, shamble(0.7)),
        "run": (0.8, True, shamble(1.2)),
        "attack": (0.9, False, lambda t, length, f=zombie_attack(): f(t)),
        "death": (1.2, False, lambda t, length, f=zombie_death(): f(t)),
    }


def clip_files():
    out = {}
    for folder, clips in (("kit_soldier", soldier_clips()), ("kit_zombie", zombie_clips())):
        for name, (length, loop, fn) in clips.items():
            doc = {"length": length, "loop": loop, "frameRate": 30, "curves": base.sample(length, loop, fn)}
            if folder == "kit_zombie" and name == "attack":
                doc["events"] = [{"time": ZOMBIE_BLOW, "function": "OnAttack"}]
            if name == "death":
                doc["events"] = [{"time": 0.02, "function": "Play"}]  # the root's death sound
            out["anim/%s/%s.json" % (folder, name)] = doc
    return out


# ---------------------------------------------------------------- controllers


def soldier_controller():
    clip = lambda n: "anim/kit_soldier/%s.json" % n  # noqa: E731
    move = {"name": "Move", "loop": True,
            "blendTree": {"parameter": "Strafe", "parameterY": "Forward", "children": [
                {"position": [0, 0], "clip": clip("aim")}, {"position": [0, 1], "clip": clip("run")},
                {"position": [-1, 0], "clip": clip("strafe_left")},
                {"position": [1, 0], "clip": clip("strafe_right")}]}}
    states = [move, {"name": "Death", "clip": clip("death")}]
    any_state = [{"to": "Death", "duration": 0.1, "fixedDuration": True, "conditions": [{"parameter": "Die"}]}]
    params = [{"name": "Forward", "type": "float", "default": 0}, {"name": "Strafe", "type": "float", "default": 0},
              {"name": "Die", "type": "trigger"}]
    return {"parameters": params, "layers": [{"name": "Base Layer", "weight": 1, "blending": "override",
                                              "defaultState": "Move", "states": states, "anyState": any_state}]}


def zombie_controller():
    clip = lambda n: "anim/kit_zombie/%s.json" % n  # noqa: E731

    def to(state, *conds):
        return {"to": state, "duration": 0.15, "fixedDuration": True,
                "conditions": [{"parameter": p, "mode": m} for p, m in conds]}

    states = [
        {"name": "Idle", "clip": clip("idle"), "transitions": [
            to("Attack", ("Attack", "If")), to("Run", ("Run", "If")), to("Walk", ("Walk", "If"))]},
        {"name": "Walk", "clip": clip("walk"), "transitions": [
            to("Attack", ("Attack", "If")), to("Run", ("Run", "If")), to("Idle", ("Walk", "IfNot"))]},
        {"name": "Run", "clip": clip("run"), "transitions": [
            to("Attack", ("Attack", "If")), to("Idle", ("Run", "IfNot"))]},
        # The blow repeats while the flag holds: each pass of the clip strikes once.
        {"name": "Attack", "clip": clip("attack"), "transitions": [
            {"to": "Attack", "exitTime": 0.98, "duration": 0.02, "fixedDuration": True,
             "conditions": [{"parameter": "Attack", "mode": "If"}]},
            to("Idle", ("Attack", "IfNot"))]},
        {"name": "Death", "clip": clip("death")},
    ]
    any_state = [{"to": "Death", "duration": 0.1, "fixedDuration": True, "conditions": [{"parameter": "Death"}]}]
    params = [{"name": "Walk", "type": "bool"}, {"name": "Run", "type": "bool"}, {"name": "Attack", "type": "bool"},
              {"name": "Death", "type": "trigger"}]
    return {"parameters": params, "layers": [{"name": "Base Layer", "weight": 1, "blending": "override",
                                              "defaultState": "Idle", "states": states, "anyState": any_state}]}


# ---------------------------------------------------------------- materials and figures

MATERIALS = {
    "kit_soldier_uniform": content_files.cloth_material([0.3, 0.33, 0.38]),
    "kit_soldier_dark": content_files.cloth_material([0.18, 0.2, 0.24]),
    "kit_soldier_beret": content_files.cloth_material([0.45, 0.08, 0.08]),
    "kit_zombie_skin": content_files.skin_material([0.48, 0.56, 0.42]),
    "kit_zombie_shirt": content_files.cloth_material([0.5, 0.42, 0.3]),
    "kit_zombie_trousers": content_files.cloth_material([0.22, 0.24, 0.32]),
    "kit_zombie_blood": {"shader": "Unlit/Color", "color": [0.4, 0.02, 0.02, 1]},
}
VISION = ["Default", "Player", "Obstacle"]


def body(f, root, cloth, dark, skin, head_extra):
    """Hips, chest, head, arms and legs on the shared bones; returns (chest, head)."""
    hips = f.add("Hips", root, position=[0, base.HIPS_HEIGHT, 0])
    f.mesh("Hips Mesh", hips, "Cube", dark, [0, 0, 0], [0.34, 0.2, 0.22])
    chest = f.add("Chest", hips, position=[0, 0.1, 0])
    f.mesh("Torso Mesh", chest, "Cube", cloth, [0, 0.27, 0], [0.4, 0.52, 0.23])
    head = f.add("Head", chest, position=[0, 0.58, 0.0], layer="EnemyDamagable")
    f.mesh("Face", head, "Sphere", skin, [0, 0.12, 0.01], [0.21, 0.25, 0.23])
    head_extra(head)
    for side, sx in (("Left", -1), ("Right", 1)):
        upper = f.add(side + "UpperArm", chest, position=[0.25 * sx, 0.48, 0])
        f.mesh("Sleeve", upper, "Capsule", cloth, [0, -0.15, 0], [0.11, 0.16, 0.11])
        lower = f.add(side + "LowerArm", upper, position=[0, -0.3, 0])
        f.mesh("Forearm", lower, "Capsule", skin, [0, -0.12, 0], [0.09, 0.14, 0.09])
        thigh = f.add(side + "UpperLeg", hips, position=[0.1 * sx, -0.05, 0])
        f.mesh("Thigh", thigh, "Capsule", dark, [0, -0.22, 0], [0.15, 0.23, 0.15])
        shin = f.add(side + "LowerLeg", thigh, position=[0, -0.44, 0])
        f.mesh("Shin", shin, "Capsule", dark, [0, -0.2, 0], [0.125, 0.21, 0.125])
        foot = f.add(side + "Foot", shin, position=[0, -0.42, 0])
        f.mesh("Boot", foot, "Cube", dark, [0, -0.02, 0.04], [0.12, 0.1, 0.26])
    return chest, head


def kit_soldier_prefab():
    f = base.Figure()
    root = f.add("KitSoldier", layer="EnemyDamagable")

    def beret(head):
        f.mesh("Beret", head, "Cylinder", "kit_soldier_beret", [0.02, 0.24, 0], [0.24, 0.03, 0.25], [0, 0, -8])

    chest, head = body(f, root, "kit_soldier_uniform", "kit_soldier_dark", "soldier_skin", beret)
    f.component(head, {"type": "SphereCollider", "center": [0, 0.13, 0.01], "radius": 0.15})
    f.component(head, {"type": "EnemyDamagableHead", "_damageMultiplier": 2})
    eye = f.add("Eye", head, position=[0, 0.15, 0.1])
    gun, muzzle, flash = base.rifle(f, chest)
    f.objects[0]["components"] = [
        {"type": "CharacterController", "center": [0, 0.74, 0], "radius": 0.3, "height": 1.48},
        # The body is the root's own capsule.
        {"type": "EnemyDamagable", "_damageMultiplier": 1},
        {"type": "NavMeshAgent", "speed": 5, "angularSpeed": 240, "acceleration": 20, "stoppingDistance": 0.3,
         "radius": 0.35, "height": 1.8},
        {"type": "Animator", "controller": "anim/KitSoldier.controller.json"},
        {"type": "AudioSource", "clip": "sounds/soldier_death.wav", "playOnAwake": False, "spatialBlend": 1,
         "minDistance": 2, "maxDistance": 25},
        {"type": "EnemyWeapon", "BulletPosition": {"ref": muzzle}, "ShootFrequency": 0.6,
         "FireSound": {"ref": gun}, "FireParticleSystem": {"ref": flash}},
        {"type": "EnemyBehaviour", "VisionSettings": {"fov": 80, "VisionPosition": {"ref": eye}, "VisionLayers": VISION},
         "WeaponSettings": {"Weapon": {"ref": root}, "TimeBeforeShot": 0.2},
         "AI_Behaviour": {"AttackMotion": "Strafe", "SearchSettings": "Search"},
         "InnerAttackRadius": 18, "OuterAttackRadius": 22, "MaxPlayerDetectionRadius": 150, "DeathSettings": {"EnemyDieTime": 6}},
        {"type": "EnemyRadarableObject"},
    ]
    return {"objects": f.objects}


def kit_zombie_prefab():
    f = base.Figure()
    root = f.add("KitZombie", layer="EnemyDamagable")

    def wound(head):
        f.mesh("Wound", head, "Sphere", "kit_zombie_blood", [0.07, 0.2, 0.08], [0.06, 0.05, 0.04])

    chest, head = body(f, root, "kit_zombie_shirt", "kit_zombie_trousers", "kit_zombie_skin", wound)
    f.mesh("Torn Shirt", chest, "Cube", "kit_zombie_blood", [0.08, 0.2, 0.12], [0.12, 0.1, 0.01])
    f.component(head, {"type": "SphereCollider", "center": [0, 0.13, 0.01], "radius": 0.15})
    f.component(head, {"type": "ZombieDamagableHead", "_damageMultiplier": 3})
    eye = f.add("Eye", head, position=[0, 0.15, 0.1])
    groan = f.add("Groan", root, position=[0, 1.6, 0], components=[
        {"type": "AudioSource", "clip": "sounds/kit_zombie_groan.wav", "playOnAwake": True, "loop": True,
         "spatialBlend": 1, "volume": 0.6, "minDistance": 2, "maxDistance": 20}])
    del groan
    f.objects[0]["components"] = [
        {"type": "CharacterController", "center": [0, 0.74, 0], "radius": 0.3, "height": 1.48},
        {"type": "ZombieDamagable", "_damageMultiplier": 1},
        {"type": "NavMeshAgent", "speed": 2, "angularSpeed": 240, "acceleration": 8, "stoppingDistance": 0.6,
         "radius": 0.35, "height": 1.8},
        {"type": "Animator", "controller": "anim/KitZombie.controller.json"},
        # The death clip plays it; each blow plays the strike through the animation event's sibling.
        {"type": "AudioSource", "clip": "sounds/kit_zombie_strike.wav", "playOnAwake": False, "spatialBlend": 1,
         "minDistance": 2, "maxDistance": 20},
        {"type": "ZombieBehaviour", "fov": 60, "playerDetectionRadius": 75, "visionPosition": {"ref": eye},
         "visionLayers": VISION, "damage": 5, "AttackSphereRadius": 0.6, "AttackSphereOffset": [0, 1, 0.8],
         "dieTime": 6},
        {"type": "ZombieRadarableObject"},
    ]
    return {"objects": f.objects}


# ---------------------------------------------------------------- output

def files():
    out = {}
    for name, m in MATERIALS.items():
        out["materials/%s.json" % name] = json.dumps(m) + "\n"
    for path, doc in clip_files().items():
        out[path] = json.dumps(doc, separators=(",", ":")) + "\n"
    out["anim/KitSoldier.controller.json"] = json.dumps(soldier_controller(), indent=1) + "\n"
    out["anim/KitZombie.controller.json"] = json.dumps(zombie_controller(), indent=1) + "\n"
    out["prefabs/enemies/KitSoldier.json"] = content_files.dump_compact(kit_soldier_prefab())
    out["prefabs/enemies/KitZombie.json"] = content_files.dump_compact(kit_zombie_prefab())
    return out


def main():
    return content_files.main(__doc__.splitlines()[0], files, "kit enemy files")


if __name__ == "__main__":
    sys.exit(main())
