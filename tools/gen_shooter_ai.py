#!/usr/bin/env python3
"""Writes the kit's shooter AI figures: the enemy rifleman and the companion
(content/prefabs/enemies/ShooterEnemy.json, ShooterCompanion.json), their materials, animation
clips (content/anim/shooter_ai/) and animator controller (content/anim/ShooterAI.controller.json).
Their shot, reload, hurt and death sounds (content/sounds/shooter_ai_*.wav) come from
tools/gen_sounds.py with the game's other sounds.

Both figures stand on the soldier generator's humanoid skeleton and poses (tools/gen_soldier.py)
and add a reload, three hit reactions and a mirrored fall of their own. Companions wear blue with
a cyan armband, enemies red with an orange one. The output is deterministic; `--check` fails when
the committed files differ from what this script makes.

  python3 tools/gen_shooter_ai.py           # rewrite the files
  python3 tools/gen_shooter_ai.py --check   # compare only
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_files  # noqa: E402  shared output: one object per line, write or --check
import figure_clips  # noqa: E402  clip sampling
import gen_soldier as base  # noqa: E402  the shared skeleton and poses

# ---------------------------------------------------------------- clips


def reload_pose():
    """Rifle lowered and tilted, the left hand down at the magazine well, then back up."""
    start = base.shouldered()
    low = base.low_ready().add("Head", x=14, y=-10)
    low.rifle_rot[2] += 25.0
    out = low.copy().add("LeftUpperArm", x=30, z=10).add("LeftLowerArm", x=-30)
    back_in = low.copy().add("LeftUpperArm", x=-6).add("LeftLowerArm", x=-20)
    bolt = low.copy().add("LeftUpperArm", x=-16, z=-10).add("LeftLowerArm", x=-50, y=10)
    return base.keyed([(0.0, start), (0.25, low), (0.55, out), (0.95, back_in), (1.2, bolt), (1.4, low), (1.6, start)])


def hit_back():
    return base.hit()


def hit_side():
    """Struck on the left: the shoulder spins away, the head turns, a half step to the side."""
    rest = base.low_ready()
    struck = rest.copy().add("Chest", y=-28, z=10).add("Head", y=-18, z=8)
    struck.add("RightUpperArm", x=18, z=-14).add("LeftUpperArm", x=10)
    struck.add("RightUpperLeg", z=6).add("LeftUpperLeg", z=-4)
    struck.hips[0] += 0.05
    struck.rifle_rot[1] -= 20.0
    return base.keyed([(0.0, rest), (0.1, struck), (0.28, struck.copy().add("Chest", y=8)), (0.55, rest)])


def hit_gut():
    """Struck low: doubles over with the knees bent, then straightens."""
    rest = base.low_ready()
    folded = rest.copy().add("Chest", x=34).add("Head", x=10)
    folded.add("LeftUpperLeg", x=-26).add("RightUpperLeg", x=-22).add("LeftLowerLeg", x=40).add("RightLowerLeg", x=36)
    folded.hips[1] -= 0.14
    folded.hips[2] -= 0.05
    folded.rifle_rot[0] += 30.0
    return base.keyed([(0.0, rest), (0.12, folded), (0.3, folded.copy().add("Chest", x=-6)), (0.55, rest)])


MIRROR_SIDES = (("Left", "Right"), ("Right", "Left"))


def mirrored(pose_fn):
    """The same motion reflected through the body's middle plane: left and right swapped, turns
    and sideways leans reversed."""

    def f(t):
        p = pose_fn(t)
        q = p.copy()
        for bone, r in p.rot.items():
            other = bone
            for a, b in MIRROR_SIDES:
                if bone.startswith(a):
                    other = b + bone[len(a):]
            q.rot[other] = [r[0], -r[1], -r[2]]
        q.hips = [-p.hips[0], p.hips[1], p.hips[2]]
        q.rifle_pos = list(p.rifle_pos)
        q.rifle_rot = list(p.rifle_rot)
        return q

    return f


def k(f):
    return lambda t, length: f(t)


# Clip name: (length, loop, pose function of (t, length), root speed forward in m/s).
def clips():
    death = base.death()
    return {
        "idle": (2.6, True, base.idle, 0.0),
        "walk": (1.1, True, base.walk, 1.6),
        "run": (0.7, True, base.run, 3.8),
        "aim": (2.0, True, base.aim, 0.0),
        "fire": (0.22, False, k(base.fire()), 0.0),
        "reload": (1.6, False, k(reload_pose()), 0.0),
        "hit_1": (0.55, False, k(hit_back()), 0.0),
        "hit_2": (0.55, False, k(hit_side()), 0.0),
        "hit_3": (0.55, False, k(hit_gut()), 0.0),
        "death": (1.8, False, k(death), 0.0),
        "death_mirror": (1.8, False, k(mirrored(death)), 0.0),
    }


def clip(name):
    return "anim/shooter_ai/%s.json" % name


def clip_files():
    out = {}
    for name, (length, loop, fn, speed) in clips().items():
        doc = {"length": length, "loop": loop, "frameRate": 30, "curves": figure_clips.sample(length, loop, fn)}
        if speed:
            doc["rootMotion"] = {"velocity": [0, 0, speed], "turnRate": 0}
        out[clip(name)] = doc
    return out


# ---------------------------------------------------------------- controller


def controller():
    alive = {"parameter": "DeathID", "mode": "Less", "threshold": 1}

    def to(state, seconds, *conditions, **extra):
        t = {"to": state, "duration": seconds, "fixedDuration": True, "conditions": list(conditions)}
        t.update(extra)
        return t

    def walk_tree(standing):
        return {"parameter": "Vertical", "children": [
            {"threshold": 0, "clip": clip(standing)}, {"threshold": 1, "clip": clip("walk")},
            {"threshold": 2, "clip": clip("run")}]}

    back = [{"to": "Aim", "exitTime": 0.95, "duration": 0.12, "fixedDuration": True}]
    states = [
        {"name": "Locomotion", "loop": True, "blendTree": walk_tree("idle"),
         "transitions": [to("Aim", 0.2, {"parameter": "isAiming"})]},
        # Aiming stands at the shoulder; moving while aiming (the chase) runs.
        {"name": "Aim", "loop": True, "blendTree": walk_tree("aim"),
         "transitions": [to("Fire", 0.03, {"parameter": "isFiring"}),
                         to("Locomotion", 0.25, {"parameter": "isAiming", "mode": "IfNot"})]},
        {"name": "Fire", "clip": clip("fire"), "transitions": back},
        {"name": "Reload", "clip": clip("reload"), "behaviours": [{"type": "ShooterAI_ReloadToggle"}],
         "transitions": back},
    ]
    for i in (1, 2, 3):
        states.append({"name": "Hit %d" % i, "clip": clip("hit_%d" % i),
                       "behaviours": [{"type": "ShooterAI_MotionToggle", "disableMotionWhileHit": True}],
                       "transitions": back})
    states.append({"name": "Death", "clip": clip("death")})
    states.append({"name": "Death Mirror", "clip": clip("death_mirror")})

    any_state = [
        to("Death", 0.12, {"parameter": "Death"}, {"parameter": "DeathMirror", "mode": "IfNot"}),
        to("Death Mirror", 0.12, {"parameter": "Death"}, {"parameter": "DeathMirror", "mode": "If"}),
        to("Reload", 0.15, {"parameter": "Reload"}, alive),
    ]
    for i in (1, 2, 3):
        any_state.append(to("Hit %d" % i, 0.06, {"parameter": "HitReaction"},
                            {"parameter": "HitID", "mode": "Equals", "threshold": i}, alive,
                            canTransitionToSelf=True))
    params = [
        {"name": "Vertical", "type": "float", "default": 0}, {"name": "isAiming", "type": "bool"},
        {"name": "isFiring", "type": "trigger"}, {"name": "Reload", "type": "trigger"},
        {"name": "isReloading", "type": "bool"}, {"name": "Unarmed", "type": "trigger"},
        {"name": "DisableMotion", "type": "bool"}, {"name": "HitReaction", "type": "trigger"},
        {"name": "HitID", "type": "int", "default": 1}, {"name": "Death", "type": "trigger"},
        {"name": "DeathID", "type": "int", "default": 0}, {"name": "DeathMirror", "type": "bool"},
    ]
    return {"parameters": params, "layers": [{"name": "Base Layer", "weight": 1, "blending": "override",
                                              "ikPass": True, "defaultState": "Locomotion",
                                              "states": states, "anyState": any_state}]}


# ---------------------------------------------------------------- materials and figures

SIDES = {
    "companion": {"uniform": [0.16, 0.34, 0.62], "dark": [0.1, 0.19, 0.36], "helmet": [0.22, 0.42, 0.72],
                  "band": [0.2, 0.9, 1.0], "bar": [0.25, 0.7, 1.0, 1]},
    "enemy": {"uniform": [0.55, 0.15, 0.12], "dark": [0.24, 0.08, 0.07], "helmet": [0.26, 0.24, 0.24],
              "band": [1.0, 0.42, 0.1], "bar": [0.9, 0.2, 0.15, 1]},
}


def materials():
    out = {
        "shooter_ai_skin": {"shader": "Standard", "color": [0.76, 0.58, 0.45, 1]},
        "shooter_ai_black": {"shader": "Standard", "color": [0.07, 0.07, 0.08, 1]},
        "shooter_ai_fade": {"shader": "Legacy Shaders/Transparent/Diffuse", "color": [1, 1, 1, 1]},
    }
    for side, c in SIDES.items():
        for part in ("uniform", "dark", "helmet"):
            out["shooter_%s_%s" % (side, part)] = {"shader": "Standard", "color": c[part] + [1]}
        out["shooter_%s_band" % side] = {"shader": "Unlit/Color", "color": c["band"] + [1]}
    return out


def mat(name):
    return "materials/%s.json" % name


SHARED_TARGETS = ["DravikZombie", "EnemyDamagable", "Obstacle"]  # Obstacle: cover stops the shots
MASKS = {
    # Enemies fight the player; the turret (Default layer) is on their side.
    "enemy": {"sight": ["Player", "DravikZombie", "EnemyDamagable"], "attack": ["Player"] + SHARED_TARGETS},
    # Companions never look at the player's layer, so meeting the player never cuts their search short.
    "companion": {"sight": ["Default", "DravikZombie", "EnemyDamagable"], "attack": ["Default"] + SHARED_TARGETS},
}
TUNING = {
    "enemy": {"type": "Enemy", "health": 70, "range": 28, "angle": 110, "fire_delay": 1.1, "damage": (3, 7),
              "ammo": 12, "patrol": 1.0},
    "companion": {"type": "Companion", "health": 220, "range": 28, "angle": 150, "fire_delay": 0.7,
                  "damage": (9, 15), "ammo": 20, "patrol": 1.0},
}


def rifle(f, chest, side):
    """The rifle across the chest: receiver, barrel, magazine, stock, sight; its muzzle at the tip."""
    gun = f.add("Rifle", chest, position=list(base.LOW_READY_POS), rotation=list(base.LOW_READY_ROT))
    f.mesh("Receiver", gun, "Cube", "shooter_ai_black", [0, 0, 0.05], [0.07, 0.1, 0.42])
    f.mesh("Barrel", gun, "Cylinder", "shooter_ai_black", [0, 0.015, 0.42], [0.03, 0.17, 0.03], [90, 0, 0])
    f.mesh("Handguard", gun, "Cube", "shooter_%s_dark" % side, [0, 0.0, 0.32], [0.075, 0.08, 0.2])
    f.mesh("Magazine", gun, "Cube", "shooter_ai_black", [0, -0.11, 0.1], [0.05, 0.16, 0.07], [-12, 0, 0])
    f.mesh("Stock", gun, "Cube", "shooter_%s_dark" % side, [0, -0.02, -0.24], [0.06, 0.11, 0.2])
    f.mesh("Sight", gun, "Cube", "shooter_ai_black", [0, 0.075, 0.06], [0.03, 0.04, 0.1])
    grip = f.add("Left Hand Grip", gun, position=[0, -0.04, 0.3])
    aim_grip = f.add("Left Hand Aim Grip", gun, position=[0, -0.05, 0.36])
    muzzle = f.add("Muzzle", gun, position=[0, 0.015, 0.6])
    return gun, muzzle, grip, aim_grip


def health_bar(f, root, side):
    bar = f.add("Health Bar", root, position=[0, 2.15, 0], scale=[0.01, 0.01, 0.01], components=[
        {"type": "RectTransform", "sizeDelta": [90, 10]}, {"type": "Canvas", "renderMode": "WorldSpace"},
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}, {"type": "Healthbar"}])
    slider = f.add("Slider", bar)
    area = f.add("Fill Area", slider, components=[
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}])
    fill = f.add("Fill", area, components=[
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": SIDES[side]["bar"], "raycastTarget": False}])
    f.component(slider, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    f.component(slider, {"type": "Image", "color": [0, 0, 0, 0.6], "raycastTarget": False})
    f.component(slider, {"type": "Slider", "interactable": False, "fillRect": {"ref": fill}})


def figure(side, name):
    m = lambda part: "shooter_%s_%s" % (side, part)  # noqa: E731
    f = content_files.Figure()
    root = f.add(name, tag="ShooterAI", layer="EnemyDamagable")
    hips = f.add("Hips", root, position=[0, base.HIPS_HEIGHT, 0])
    f.mesh("Hips Mesh", hips, "Cube", m("dark"), [0, 0, 0], [0.34, 0.2, 0.22])
    f.mesh("Belt", hips, "Cube", "shooter_ai_black", [0, 0.09, 0], [0.35, 0.045, 0.23])
    chest = f.add("Chest", hips, position=[0, 0.1, 0])
    f.mesh("Torso Mesh", chest, "Cube", m("uniform"), [0, 0.27, 0], [0.4, 0.52, 0.23])
    f.mesh("Vest", chest, "Cube", m("dark"), [0, 0.3, 0], [0.43, 0.38, 0.27])
    f.mesh("Chest Mark", chest, "Cube", m("band"), [0, 0.36, 0.14], [0.16, 0.06, 0.02])
    f.mesh("Neck", chest, "Cylinder", "shooter_ai_skin", [0, 0.56, 0.0], [0.11, 0.05, 0.11])
    head = f.add("Head", chest, position=[0, 0.58, 0.0])
    f.mesh("Face", head, "Sphere", "shooter_ai_skin", [0, 0.12, 0.01], [0.21, 0.25, 0.23])
    f.mesh("Helmet", head, "Sphere", m("helmet"), [0, 0.19, -0.005], [0.27, 0.2, 0.29])
    f.mesh("Visor", head, "Cube", "shooter_ai_black", [0, 0.15, 0.105], [0.18, 0.04, 0.04])
    for limb, sx in (("Left", -1), ("Right", 1)):
        upper = f.add(limb + "UpperArm", chest, position=[0.25 * sx, 0.48, 0])
        f.mesh("Sleeve", upper, "Capsule", m("uniform"), [0, -0.15, 0], [0.11, 0.16, 0.11])
        if sx < 0:
            f.mesh("Armband", upper, "Cylinder", m("band"), [0, -0.1, 0], [0.125, 0.03, 0.125])
        lower = f.add(limb + "LowerArm", upper, position=[0, -0.3, 0])
        f.mesh("Forearm", lower, "Capsule", m("uniform"), [0, -0.12, 0], [0.09, 0.14, 0.09])
        f.mesh("Glove", lower, "Cube", "shooter_ai_black", [0, -0.28, 0.01], [0.08, 0.1, 0.06])
        thigh = f.add(limb + "UpperLeg", hips, position=[0.1 * sx, -0.05, 0])
        f.mesh("Thigh", thigh, "Capsule", m("dark"), [0, -0.22, 0], [0.15, 0.23, 0.15])
        shin = f.add(limb + "LowerLeg", thigh, position=[0, -0.44, 0])
        f.mesh("Shin", shin, "Capsule", m("dark"), [0, -0.2, 0], [0.125, 0.21, 0.125])
        foot = f.add(limb + "Foot", shin, position=[0, -0.42, 0])
        f.mesh("Boot", foot, "Cube", "shooter_ai_black", [0, -0.02, 0.04], [0.12, 0.1, 0.26])
    gun, muzzle, grip, aim_grip = rifle(f, chest, side)
    health_bar(f, root, side)

    tune = TUNING[side]
    masks = MASKS[side]
    hit = lambda fx, clip_name: {"hitParticle": {"asset": "prefabs/effects/%s.json" % fx},  # noqa: E731
                                 "hitAudioClip": ["sounds/%s.wav" % clip_name]}
    sm = {
        "type": "ShooterAIStateManager",
        "_AIType": tune["type"],
        "CompanionBehaviour": {"PlayerDistance": 3.5, "FollowAnimation": 2.0, "AllowDamageFromPlayer": True},
        "IdleBehaviour": {"idleTransitionDuration": 5.0, "idleAnimation": 0},
        "PatrolBehaviour": {"PatrolAnimation": tune["patrol"], "PatrolDelay": 3.0},
        "ChaseBehaviour": {"chaseAnimation": 2.0, "useHeadTrack": True},
        "SightBehaviour": {"Range": tune["range"], "Angle": tune["angle"], "SearchIterationTime": 0.25,
                           "targetMask": masks["sight"], "obstacleMask": ["Obstacle"]},
        "AttackBehaviour": {"AttackDistance": tune["range"], "Angle": tune["angle"], "SearchIterationTime": 0.25,
                            "targetMask": masks["attack"], "obstacleMask": ["Obstacle"],
                            "FireDelay": tune["fire_delay"]},
        "WeaponBehaviour": {"weaponObject": {"ref": gun}, "muzzleLocation": {"ref": muzzle},
                            "muzzleFlash": {"asset": "prefabs/effects/MuzzleFlash.json"},
                            "FireSound": "sounds/shooter_ai_shot.wav", "ReloadSound": "sounds/shooter_ai_reload.wav",
                            "Ammo": tune["ammo"], "minDamage": tune["damage"][0], "maxDamage": tune["damage"][1],
                            # By kind of target: player, zombie, shooter AI, turret.
                            "HitParticle": [hit("BloodHit", "impact_flesh"), hit("BloodHit", "impact_flesh"),
                                            hit("BloodHit", "impact_flesh"), hit("BulletHit", "impact_metal")]},
        "Health": {"Health": tune["health"], "hitReactionsAvailable": 3, "DeathID": 1, "_cooldownTimer": 0.85,
                   "lookAtCameraOnHit": True, "DeathSound": "sounds/shooter_ai_death.wav",
                   "HitSound": ["sounds/shooter_ai_hurt_1.wav", "sounds/shooter_ai_hurt_2.wav"],
                   "FadeMesh": True, "faderMaterial": mat("shooter_ai_fade"),
                   "allRenderers": [{"ref": r} for r in f.renderers], "fadeDelay": 3.0, "fadeDuration": 1.2},
        # The aim pose's own lean and twist, kept while the spine follows the target.
        "AimIK": {"LeftHandIK": {"ref": grip}, "LeftHandAimIK": {"ref": aim_grip},
                  "AimSpineOffset_X": 6, "AimSpineOffset_Y": 8, "AimSpineOffset_Z": 0},
    }
    f.objects[0]["components"] = [
        {"type": "Rigidbody", "mass": 75, "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
        {"type": "NavMeshAgent", "speed": 1.6, "angularSpeed": 360, "acceleration": 12, "stoppingDistance": 1.0,
         "radius": 0.35, "height": 1.8},
        {"type": "Animator", "controller": "anim/ShooterAI.controller.json"},
        sm,
    ]
    return {"objects": f.objects}


# ---------------------------------------------------------------- output


def files():
    out = {}
    for name, m in materials().items():
        out["materials/%s.json" % name] = json.dumps(m) + "\n"
    for path, doc in clip_files().items():
        out[path] = json.dumps(doc, separators=(",", ":")) + "\n"
    out["anim/ShooterAI.controller.json"] = json.dumps(controller(), indent=1) + "\n"
    out["prefabs/enemies/ShooterEnemy.json"] = content_files.dump_compact(figure("enemy", "ShooterEnemy"))
    out["prefabs/enemies/ShooterCompanion.json"] = content_files.dump_compact(figure("companion", "ShooterCompanion"))
    return out


def main():
    return content_files.main(__doc__.splitlines()[0], files, "shooter AI files")


if __name__ == "__main__":
    sys.exit(main())
