#!/usr/bin/env python3
"""Writes the look of the player's weapons and the ammunition pickup: the model objects of
content/prefabs/weapons/*.json and content/prefabs/items/AmmoPickup.json, composed from the
engine's primitives, and the weapon materials they use (content/materials/weapon_*.json).

The gameplay objects of each prefab (the weapon root with its components, the muzzle point, the
knife's animated pivot: every object without a mesh) are taken as they stand from the committed
prefab and kept first, ids unchanged; the generator replaces only the objects that carry a mesh.
So tuning a weapon in its prefab needs no run of this script, and a model never moves a muzzle.
The output is deterministic; `--check` fails when the committed files differ.

Each model is laid out in its weapon's own frame: x to the right, y up, z along the barrel, in
metres, the muzzle point at the barrel's end. Cylinders along z are the engine's Cylinder (2 high,
1 across) turned 90 degrees about x. Every part is a draw call, so a model has the parts that show
from behind and above (where the player sees a held weapon) and from the left (the shop's side
view), and none the player never faces, such as a bore at the muzzle.

  python3 tools/gen_weapons.py           # rewrite the files
  python3 tools/gen_weapons.py --check   # compare only

The upgrade shop shows the same models as display prefabs (prefabs/weapons/display/*.json): the
model alone under a bare root, so none of a weapon's components runs in the shop.
"""

import json
import math
import os
import sys

import content_files  # shared output: one object per line, write or --check

CONTENT = content_files.CONTENT

# ---------------------------------------------------------------- materials

# The textures are lit as linear colour (squared), so a tint on the mid-grey metal texture is
# about twice as bright as the colour it shows. The tiling picks a part of a texture with no
# panel seam or crate border in it: small parts and big ones show the same brushed grain. Only
# the steel and the wood carry one: the software renderer pays for a texture on every pixel, and
# the dark parts would show no grain.
METAL = {"mainTexture": "textures/metal.png", "mainTextureScale": [0.36, 0.36], "mainTextureOffset": [0.07, 0.07]}
PLANK = {"mainTexture": "textures/wood_crate.png", "mainTextureScale": [0.4, 0.17], "mainTextureOffset": [0.1, 0.21]}

MATERIALS = {
    "weapon_steel": dict(color=[0.6, 0.62, 0.66, 1], gloss=0.75, **METAL),
    "weapon_dark": dict(color=[0.2, 0.203, 0.215, 1], gloss=0.45),
    "weapon_grip": dict(color=[0.1, 0.1, 0.105, 1], gloss=0.15),
    "weapon_wood": dict(color=[0.95, 0.8, 0.68, 1], gloss=0.35, **PLANK),
    "weapon_olive": dict(color=[0.25, 0.33, 0.18, 1], gloss=0.3),
    "weapon_blade": dict(color=[0.72, 0.74, 0.77, 1], gloss=0.9),
    "weapon_brass": dict(color=[0.9, 0.72, 0.32, 1], gloss=0.8),
    "weapon_stencil": dict(color=[0.86, 0.7, 0.16, 1], gloss=0.2),
    "weapon_glass": dict(color=[0.16, 0.3, 0.42, 1], gloss=1.0),
    "weapon_bore": dict(color=[0.02, 0.02, 0.02, 1], gloss=0.0),
    # the sights' dots glow, so the sight picture reads against a dark slide
    "weapon_sight_dot": dict(shader="Unlit/Color", color=[0.75, 1, 0.45, 1]),
}


def material_text(spec):
    doc = {"shader": spec.get("shader", "Standard"), "color": spec["color"]}
    if "mainTexture" in spec:
        doc["mainTexture"] = spec["mainTexture"]
        doc["mainTextureScale"] = spec["mainTextureScale"]
        doc["mainTextureOffset"] = spec["mainTextureOffset"]
    if "gloss" in spec:
        doc["floats"] = {"_Glossiness": spec["gloss"]}
    return json.dumps(doc, separators=(", ", ": ")) + "\n"


# ---------------------------------------------------------------- parts


def num(x):
    v = round(x, 4)
    if v == int(v):
        return int(v)
    return v


def vec(v):
    return [num(c) for c in v]


def tilt(angle, v):
    """v turned by `angle` degrees about x (positive takes +y toward +z, as the engine's Euler)."""
    a = math.radians(angle)
    c, s = math.cos(a), math.sin(a)
    return (v[0], v[1] * c - v[2] * s, v[1] * s + v[2] * c)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


class Model:
    """The parts of one model: (name, mesh, material, position, rotation, scale, parent), in
    order; parent is the index of another part (its transform then is in that part's scaled
    frame) or None for the model's own frame."""

    def __init__(self):
        self.parts = []

    def part(self, name, mesh, mat, pos, scale, rot=(0, 0, 0), parent=None):
        self.parts.append((name, mesh, mat, pos, rot, scale, parent))
        return len(self.parts) - 1

    def box(self, name, mat, pos, size, pitch=0.0):
        return self.part(name, "Cube", mat, pos, size, (pitch, 0, 0))

    def rod(self, name, mat, pos, diameter, length, pitch=0.0, height=None):
        """A cylinder along z (pitched about x by `pitch`); `height` flattens it across y."""
        h = diameter if height is None else height
        self.part(name, "Cylinder", mat, pos, (diameter, length / 2.0, h), (90 + pitch, 0, 0))

    def post(self, name, mat, pos, diameter, length):
        """A cylinder standing along y."""
        self.part(name, "Cylinder", mat, pos, (diameter, length / 2.0, diameter))

    def ball(self, name, mat, pos, size):
        self.part(name, "Sphere", mat, pos, size)

    def tilted(self, pivot, pitch, boxes):
        """Boxes given in a frame turned by `pitch` about x at `pivot`: (name, mat, offset, size)."""
        for name, mat, offset, size in boxes:
            self.box(name, mat, add(pivot, tilt(pitch, offset)), size, pitch)

    def chain(self, name, mat, top, segments):
        """A bent part (a curved magazine) of boxes hung one under the other from `top`:
        segments are (size, pitch); each box's top edge meets the bottom edge of the one before."""
        at = top
        for i, (size, pitch) in enumerate(segments):
            half = tilt(pitch, (0, -size[1] / 2.0, 0))
            centre = add(at, half)
            self.box("%s%s" % (name, "" if i == 0 else " (%d)" % (i + 1)), mat, centre, size, pitch)
            at = add(centre, half)


def three_dot_sights(m, front, rear, gap):
    """A front post and a notched rear sight, a glowing dot on each face toward the eye."""
    fx, fy, fz = front
    m.box("FrontSight", "weapon_dark", front, (0.007, 0.011, 0.01))
    m.box("FrontSightDot", "weapon_sight_dot", (fx, fy + 0.001, fz - 0.0052), (0.004, 0.004, 0.001))
    rx, ry, rz = rear
    for side, sign in (("Left", -1), ("Right", 1)):
        x = rx + sign * (gap / 2.0 + 0.005)
        m.box("RearSight" + side, "weapon_dark", (x, ry, rz), (0.01, 0.011, 0.01))
        m.box("RearSightDot" + side, "weapon_sight_dot", (x, ry + 0.001, rz - 0.0052), (0.004, 0.004, 0.001))


def trigger(m, y, z, guard_length):
    """A trigger in its guard, hanging under the frame at height y, the trigger at z."""
    m.box("TriggerGuard", "weapon_dark", (0, y - 0.026, z + 0.005), (0.01, 0.005, guard_length))
    m.box("TriggerGuardFront", "weapon_dark", (0, y - 0.014, z + 0.005 + guard_length / 2.0 - 0.003),
          (0.01, 0.026, 0.005))
    m.box("Trigger", "weapon_steel", (0, y - 0.012, z), (0.005, 0.02, 0.006), 14)


def pistol():
    m = Model()
    # slide over a polymer frame, the barrel's end standing proud at the muzzle
    m.box("Slide", "weapon_steel", (0, 0.024, 0.025), (0.044, 0.044, 0.2))
    for i, z in enumerate((-0.062, -0.052, -0.042)):
        m.box("Serration" if i == 0 else "Serration (%d)" % (i + 1), "weapon_dark", (0, 0.028, z), (0.046, 0.03, 0.004))
    m.box("EjectionPort", "weapon_bore", (0.012, 0.0465, 0.04), (0.016, 0.002, 0.04))
    m.rod("Barrel", "weapon_steel", (0, 0.02, 0.1245), 0.02, 0.011)
    m.box("Frame", "weapon_dark", (0, -0.012, 0.03), (0.04, 0.028, 0.17))
    m.box("Hammer", "weapon_dark", (0, 0.038, -0.08), (0.012, 0.02, 0.012), -25)
    three_dot_sights(m, (0, 0.052, 0.11), (0, 0.052, -0.066), 0.007)
    trigger(m, -0.026, 0.02, 0.05)
    # the grip rakes back under the slide's rear; wood panels, the magazine's base at the bottom
    m.tilted((0, -0.004, -0.036), 14, [
        ("Grip", "weapon_dark", (0, -0.064, 0), (0.038, 0.128, 0.05)),
        ("GripPanels", "weapon_wood", (0, -0.072, 0.002), (0.043, 0.084, 0.038)),
        ("Magazine", "weapon_steel", (0, -0.132, 0.003), (0.036, 0.012, 0.054)),
    ])
    return m


def rifle():
    m = Model()
    m.box("UpperReceiver", "weapon_steel", (0, 0.02, -0.02), (0.046, 0.046, 0.26))
    m.box("LowerReceiver", "weapon_dark", (0, -0.018, -0.03), (0.042, 0.034, 0.18))
    m.box("ChargingHandle", "weapon_dark", (-0.026, 0.03, 0.05), (0.012, 0.012, 0.03))
    m.box("Handguard", "weapon_wood", (0, 0.012, 0.2), (0.054, 0.052, 0.18))
    for i, z in enumerate((0.15, 0.2, 0.25)):
        m.box("Vent" if i == 0 else "Vent (%d)" % (i + 1), "weapon_grip", (0, 0.018, z), (0.056, 0.012, 0.018))
    m.box("GasBlock", "weapon_steel", (0, 0.018, 0.305), (0.03, 0.03, 0.02))
    m.box("FrontSight", "weapon_dark", (0, 0.056, 0.305), (0.008, 0.048, 0.01), -10)
    m.box("FrontSightDot", "weapon_sight_dot", (0, 0.08, 0.299), (0.004, 0.004, 0.001))
    m.rod("Barrel", "weapon_steel", (0, 0.01, 0.365), 0.018, 0.11)
    m.rod("FlashHider", "weapon_dark", (0, 0.01, 0.4275), 0.026, 0.025)
    # a carry handle along the top with the rear sight at its back
    m.box("HandlePostFront", "weapon_dark", (0, 0.058, 0.04), (0.016, 0.03, 0.02))
    m.box("HandlePostRear", "weapon_dark", (0, 0.058, -0.11), (0.02, 0.03, 0.03))
    m.box("CarryHandle", "weapon_steel", (0, 0.078, -0.035), (0.018, 0.012, 0.18))
    m.box("RearSightLeft", "weapon_dark", (-0.007, 0.09, -0.115), (0.006, 0.014, 0.012))
    m.box("RearSightRight", "weapon_dark", (0.007, 0.09, -0.115), (0.006, 0.014, 0.012))
    # a curved magazine, bending forward as it drops
    m.chain("Magazine", "weapon_dark", (0, -0.034, 0.065), [((0.032, 0.06, 0.058), -6), ((0.031, 0.05, 0.056), -18),
                                                            ((0.03, 0.04, 0.054), -30)])
    trigger(m, -0.035, -0.035, 0.058)
    m.tilted((0, -0.035, -0.075), 18, [
        ("Grip", "weapon_grip", (0, -0.044, 0), (0.032, 0.088, 0.042)),
    ])
    # the stock drops a little toward the shoulder
    m.tilted((0, 0.004, -0.15), -6, [
        ("Stock", "weapon_wood", (0, -0.014, -0.085), (0.032, 0.052, 0.17)),
        ("ButtPlate", "weapon_grip", (0, -0.014, -0.176), (0.034, 0.058, 0.012)),
    ])
    return m


def launcher():
    m = Model()
    m.rod("Tube", "weapon_olive", (0, 0, 0.06), 0.09, 0.56)
    m.rod("MuzzleRing", "weapon_dark", (0, 0, 0.345), 0.104, 0.03)
    m.rod("Venturi", "weapon_steel", (0, 0, -0.245), 0.112, 0.06)
    m.rod("RearBore", "weapon_bore", (0, 0, -0.2755), 0.07, 0.002)
    m.rod("Band", "weapon_stencil", (0, 0, 0.22), 0.094, 0.016)
    m.rod("Band (2)", "weapon_stencil", (0, 0, -0.13), 0.094, 0.016)
    # an optical sight on a mount over the tube, its lens toward the eye
    m.box("SightMount", "weapon_dark", (0, 0.055, 0.05), (0.02, 0.024, 0.05))
    m.box("Sight", "weapon_dark", (0, 0.077, 0.05), (0.028, 0.034, 0.08))
    m.box("SightHood", "weapon_grip", (0, 0.077, 0.0), (0.032, 0.038, 0.02))
    m.box("SightLens", "weapon_glass", (0, 0.077, -0.0105), (0.02, 0.022, 0.001))
    m.box("FrontSight", "weapon_dark", (0, 0.056, 0.3), (0.01, 0.022, 0.01))
    m.box("TriggerHousing", "weapon_dark", (0, -0.05, 0.0), (0.03, 0.026, 0.1))
    trigger(m, -0.063, 0.01, 0.05)
    m.tilted((0, -0.06, -0.03), 15, [
        ("Grip", "weapon_grip", (0, -0.045, 0), (0.032, 0.09, 0.044)),
    ])
    m.box("ForeGrip", "weapon_grip", (0, -0.08, 0.16), (0.028, 0.075, 0.034))
    m.box("ShoulderPad", "weapon_grip", (0, -0.052, -0.13), (0.05, 0.024, 0.11))
    return m


def heavy_machine_gun():
    m = Model()
    m.box("Receiver", "weapon_steel", (0, -0.006, 0), (0.076, 0.088, 0.34))
    m.box("TopCover", "weapon_dark", (0, 0.046, -0.01), (0.07, 0.016, 0.2))
    m.box("FeedHinge", "weapon_grip", (0, 0.05, 0.095), (0.076, 0.012, 0.012))
    m.box("ChargingHandle", "weapon_steel", (-0.052, 0.015, 0.12), (0.026, 0.012, 0.016))
    # a perforated jacket around the barrel: a row of slots along each side
    m.rod("Jacket", "weapon_steel", (0, 0.01, 0.33), 0.066, 0.32)
    for i, z in enumerate((0.21, 0.27, 0.33, 0.39, 0.45)):
        suffix = "" if i == 0 else " (%d)" % (i + 1)
        m.box("JacketSlot" + suffix, "weapon_bore", (0, 0.01, z), (0.068, 0.014, 0.03))
    m.rod("Barrel", "weapon_dark", (0, 0.01, 0.52), 0.026, 0.06)
    m.rod("FlashHider", "weapon_dark", (0, 0.01, 0.56), 0.038, 0.04)
    m.box("FrontSight", "weapon_dark", (0, 0.058, 0.47), (0.008, 0.05, 0.012))
    m.box("FrontSightDot", "weapon_sight_dot", (0, 0.08, 0.4636), (0.004, 0.004, 0.001))
    m.box("RearSight", "weapon_dark", (0, 0.062, -0.13), (0.034, 0.018, 0.02))
    # carry handle over the receiver
    m.box("HandlePost", "weapon_dark", (0, 0.072, 0.09), (0.014, 0.04, 0.014))
    m.box("HandlePost (2)", "weapon_dark", (0, 0.072, -0.03), (0.014, 0.04, 0.014))
    m.box("CarryHandle", "weapon_grip", (0, 0.098, 0.03), (0.02, 0.018, 0.16))
    # the ammunition box on the left, its belt of rounds climbing into the feed
    m.box("AmmoBox", "weapon_olive", (-0.08, -0.06, 0.02), (0.07, 0.1, 0.13))
    m.box("AmmoBoxLid", "weapon_dark", (-0.08, -0.006, 0.02), (0.074, 0.012, 0.134))
    m.box("AmmoBoxStripe", "weapon_stencil", (-0.08, -0.05, 0.02), (0.072, 0.012, 0.132))
    for i, (x, y) in enumerate(((-0.098, 0.006), (-0.084, 0.018), (-0.07, 0.028), (-0.056, 0.036))):
        suffix = "" if i == 0 else " (%d)" % (i + 1)
        m.rod("Round" + suffix, "weapon_brass", (x, y, 0.026), 0.012, 0.064)
    trigger(m, -0.05, -0.06, 0.06)
    m.tilted((0, -0.05, -0.1), 15, [
        ("Grip", "weapon_grip", (0, -0.046, 0), (0.034, 0.092, 0.046)),
    ])
    # a skeleton stock: a rail from the receiver's top, a strut from under it, the butt plate
    m.box("StockRail", "weapon_dark", (0, 0.016, -0.25), (0.03, 0.024, 0.17))
    m.box("StockStrut", "weapon_dark", (0, -0.035, -0.245), (0.026, 0.02, 0.17), -14)
    m.box("ButtPlate", "weapon_grip", (0, -0.012, -0.338), (0.05, 0.1, 0.016))
    # the bipod folded under the jacket
    m.box("BipodLeg", "weapon_dark", (-0.018, -0.032, 0.36), (0.01, 0.01, 0.22))
    m.box("BipodLeg (2)", "weapon_dark", (0.018, -0.032, 0.36), (0.01, 0.01, 0.22))
    return m


def sniper_rifle():
    m = Model()
    m.rod("Action", "weapon_steel", (0, 0.012, -0.02), 0.042, 0.24)
    m.rod("BoltShroud", "weapon_dark", (0, 0.012, -0.155), 0.032, 0.03)
    m.box("BoltHandle", "weapon_steel", (0.034, 0.008, -0.085), (0.036, 0.008, 0.008))
    m.box("BoltKnob", "weapon_dark", (0.054, 0.004, -0.085), (0.018, 0.018, 0.018))
    m.rod("Barrel", "weapon_steel", (0, 0.01, 0.36), 0.02, 0.52)
    m.box("MuzzleBrake", "weapon_dark", (0, 0.01, 0.645), (0.032, 0.026, 0.05))
    m.box("BrakePort", "weapon_bore", (0, 0.01, 0.637), (0.034, 0.012, 0.01))
    m.box("BrakePort (2)", "weapon_bore", (0, 0.01, 0.653), (0.034, 0.012, 0.01))
    # wooden stock: forend under the barrel, the body under the action, the butt
    m.box("Forend", "weapon_wood", (0, -0.014, 0.17), (0.046, 0.04, 0.3))
    m.box("ForendTip", "weapon_grip", (0, -0.014, 0.325), (0.044, 0.038, 0.012))
    m.box("StockBody", "weapon_wood", (0, -0.014, -0.05), (0.048, 0.05, 0.2))
    # the butt's top rises a little over the action's line: the comb the cheek rests on
    m.tilted((0, -0.02, -0.15), -4, [
        ("Butt", "weapon_wood", (0, -0.012, -0.12), (0.044, 0.104, 0.24)),
        ("ButtPad", "weapon_grip", (0, -0.012, -0.245), (0.046, 0.11, 0.014)),
    ])
    m.tilted((0, -0.035, -0.12), 20, [
        ("Grip", "weapon_wood", (0, -0.036, 0), (0.036, 0.074, 0.044)),
    ])
    m.box("Magazine", "weapon_dark", (0, -0.048, -0.02), (0.03, 0.024, 0.07))
    trigger(m, -0.038, -0.085, 0.05)
    # the scope on two rings: a glassy lens at each end, turrets on top and at the right
    m.rod("ScopeTube", "weapon_dark", (0, 0.076, 0.0), 0.032, 0.24)
    m.rod("ScopeBell", "weapon_dark", (0, 0.076, 0.15), 0.05, 0.06)
    m.rod("Eyepiece", "weapon_dark", (0, 0.076, -0.135), 0.044, 0.05)
    m.rod("ObjectiveLens", "weapon_glass", (0, 0.076, 0.1805), 0.042, 0.002)
    m.rod("EyepieceLens", "weapon_glass", (0, 0.076, -0.1605), 0.036, 0.002)
    m.post("ElevationTurret", "weapon_steel", (0, 0.1, 0.0), 0.02, 0.022)
    m.part("WindageTurret", "Cylinder", "weapon_steel", (0.026, 0.076, 0.0), (0.02, 0.011, 0.02), (0, 0, 90))
    for i, z in enumerate((-0.06, 0.07)):
        suffix = "" if i == 0 else " (%d)" % (i + 1)
        m.rod("ScopeRing" + suffix, "weapon_steel", (0, 0.076, z), 0.038, 0.014)
        m.box("ScopeMount" + suffix, "weapon_steel", (0, 0.046, z), (0.018, 0.03, 0.014))
    m.box("BipodLeg", "weapon_dark", (-0.014, -0.04, 0.22), (0.008, 0.008, 0.16))
    m.box("BipodLeg (2)", "weapon_dark", (0.014, -0.04, 0.22), (0.008, 0.008, 0.16))
    return m


def knife():
    m = Model()
    m.rod("Handle", "weapon_wood", (0, -0.008, -0.042), 0.026, 0.1, height=0.032)
    for i, z in enumerate((-0.07, -0.045, -0.02)):
        m.rod("HandleBand" if i == 0 else "HandleBand (%d)" % (i + 1), "weapon_grip", (0, -0.008, z), 0.028, 0.006,
              height=0.034)
    m.rod("Pommel", "weapon_steel", (0, -0.008, -0.095), 0.03, 0.012, height=0.036)
    m.rod("Bolster", "weapon_steel", (0, -0.008, 0.01), 0.028, 0.008, height=0.034)
    m.box("Guard", "weapon_steel", (0, -0.008, 0.017), (0.016, 0.066, 0.008))
    # the blade: a straight spine to the point, the edge sweeping up to it; a fuller along the
    # flat and a bright bevel along the edge
    blade = m.box("Blade", "weapon_blade", (0, 0.0, 0.09), (0.006, 0.032, 0.13))
    # the point: a square turned 45 degrees in the blade's long, flat frame, so its scale draws
    # the square out into a narrow diamond as deep as the blade
    m.part("Point", "Cube", "weapon_blade", (0, 0, 0.446), (0.96, 0.7071, 0.7071), (45, 0, 0), parent=blade)
    m.box("Fuller", "weapon_dark", (0, 0.006, 0.085), (0.0064, 0.004, 0.1))
    m.box("Edge", "weapon_steel", (0, -0.0135, 0.09), (0.0062, 0.005, 0.13))
    return m


def ammo_can():
    m = Model()
    m.box("Model", "weapon_olive", (0, 0.64, 0), (0.5, 0.26, 0.3))
    m.box("Lid", "weapon_dark", (0, 0.785, 0), (0.52, 0.04, 0.32))
    m.box("Stripe", "weapon_stencil", (0, 0.62, 0), (0.505, 0.05, 0.305))
    # rounds standing on the lid
    for i, (x, z) in enumerate(((-0.1, 0.04), (0.0, -0.03), (0.1, 0.04))):
        suffix = "" if i == 0 else " (%d)" % (i + 1)
        m.post("Round" + suffix, "weapon_brass", (x, 0.895, z), 0.066, 0.18)
    return m


# prefab -> (model, layer of the model objects, parent of the model: the root or a named child,
#            objects kept after the model though they carry a mesh: name -> object)
PICKUP_GLOW = {"id": 0, "name": "Glow", "parent": 1, "layer": "Ignore Raycast", "position": [0, 0.7, 0],
               "scale": [0.9, 0.9, 0.9], "components": [{"type": "MeshFilter", "mesh": "Sphere"},
                                                        {"type": "MeshRenderer", "materials": ["materials/pickup_ammo_glow.json"]}]}

PREFABS = {
    "prefabs/weapons/Pistol.json": (pistol, "Weapon", None, []),
    "prefabs/weapons/Rifle.json": (rifle, "Weapon", None, []),
    "prefabs/weapons/Launcher.json": (launcher, "Weapon", None, []),
    "prefabs/weapons/HeavyMachineGun.json": (heavy_machine_gun, "Weapon", None, []),
    "prefabs/weapons/SniperRifle.json": (sniper_rifle, "Weapon", None, []),
    "prefabs/weapons/Knife.json": (knife, "Weapon", "Pivot", []),
    "prefabs/items/AmmoPickup.json": (ammo_can, "Ignore Raycast", None, [PICKUP_GLOW]),
}


def refs(value):
    """Every object id a scene value names: {"ref": id} anywhere inside it, and a parent."""
    if isinstance(value, dict):
        if isinstance(value.get("ref"), int):
            yield value["ref"]
        if isinstance(value.get("parent"), int):
            yield value["parent"]
        for v in value.values():
            yield from refs(v)
    elif isinstance(value, list):
        for v in value:
            yield from refs(v)


def has_mesh(o):
    return any(c.get("type") in ("MeshFilter", "MeshRenderer") for c in o.get("components", []))


def prefab_text(rel, build, layer, parent_name, extra):
    with open(os.path.join(CONTENT, rel), encoding="utf-8") as fh:
        committed = json.load(fh)
    kept = [o for o in committed["objects"] if not has_mesh(o)]
    if not kept:
        raise SystemExit("content/%s: no gameplay objects to keep" % rel)
    # The model's objects are rewritten with new ids: nothing kept may point at one of them.
    dropped = {o["id"] for o in committed["objects"] if has_mesh(o)}
    for o in kept:
        for ref in refs(o):
            if ref in dropped:
                raise SystemExit("content/%s: \"%s\" refers to model object %d, which this script rewrites"
                                 % (rel, o["name"], ref))
    parent = kept[0]["id"]
    if parent_name is not None:
        named = [o["id"] for o in kept if o["name"] == parent_name]
        if not named:
            raise SystemExit("content/%s: no object \"%s\" to hang the model on" % (rel, parent_name))
        parent = named[0]
    objects = list(kept)
    next_id = max(o["id"] for o in kept) + 1
    ids = []
    for name, mesh, mat, pos, rot, scale, under in build().parts:
        ids.append(next_id)
        o = {"id": next_id, "name": name, "layer": layer, "parent": parent if under is None else ids[under],
             "position": vec(pos)}
        if any(abs(a) > 1e-9 for a in rot):
            o["rotation"] = vec(rot)
        o["scale"] = vec(scale)
        o["components"] = [{"type": "MeshFilter", "mesh": mesh},
                           {"type": "MeshRenderer", "materials": ["materials/%s.json" % mat]}]
        objects.append(o)
        next_id += 1
    for e in extra:
        o = dict(e)
        o["id"] = next_id
        next_id += 1
        objects.append(o)
    return content_files.dump_compact({"objects": objects})


# the shop's display prefabs: weapon name -> model; the root is "<name> Model", as the shop names it
DISPLAYS = {
    "Pistol": pistol,
    "Rifle": rifle,
    "HeavyMachineGun": heavy_machine_gun,
    "SniperRifle": sniper_rifle,
    "Knife": knife,
}


def display_text(name, build):
    objects = [{"id": 1, "name": "%s Model" % name}]
    for i, (part, mesh, mat, pos, rot, scale, under) in enumerate(build().parts):
        o = {"id": i + 2, "name": part, "parent": 1 if under is None else under + 2, "position": vec(pos)}
        if any(abs(a) > 1e-9 for a in rot):
            o["rotation"] = vec(rot)
        o["scale"] = vec(scale)
        o["components"] = [{"type": "MeshFilter", "mesh": mesh},
                           {"type": "MeshRenderer", "materials": ["materials/%s.json" % mat]}]
        objects.append(o)
    return content_files.dump_compact({"objects": objects})


def files():
    out = {}
    for name, spec in MATERIALS.items():
        out["materials/%s.json" % name] = material_text(spec)
    for rel, (build, layer, parent, extra) in PREFABS.items():
        out[rel] = prefab_text(rel, build, layer, parent, extra)
    for name, build in DISPLAYS.items():
        out["prefabs/weapons/display/%s.json" % name] = display_text(name, build)
    return out


def main():
    return content_files.main(__doc__.splitlines()[0], files, "weapon files")


if __name__ == "__main__":
    sys.exit(main())
