#!/usr/bin/env python3
"""Writes the level props: crates, barrels, walls with trims, doors and lamps
(content/prefabs/props/), their materials and the Hangar's floor material.

Each prop is built from the engine's primitive meshes and carries no collider: the level keeps
its own collider objects (what the player, the enemies and the navigation bake meet) and gets a
prop as a child for the look. So a crate sized 1 m a side is scaled by its crate object, a wall
is written per size (its trims and pilasters must not stretch), and a door leaf rides inside the
object its door moves. A lamp carries its light switched off: a scene switches on the few it
wants and picks point or spot, because every light costs each lit pixel.
The output is deterministic; `--check` fails when the committed files differ.

  python3 tools/gen_props.py           # rewrite the files
  python3 tools/gen_props.py --check   # compare only
"""

import json
import sys

import content_files  # shared output: one object per line, write or --check


def tex(name):
    return "textures/%s.png" % name


def standard(color, gloss, texture=None, bump=True, scale=None, offset=None):
    m = {"shader": "Standard", "color": list(color) + [1]}
    if texture:
        m["mainTexture"] = tex(texture)
        if bump:
            m["textures"] = {"_BumpMap": tex(texture + "_n")}
        if scale:
            m["mainTextureScale"] = scale
        if offset:
            m["mainTextureOffset"] = offset
    m["floats"] = {"_Glossiness": gloss}
    return m


MATERIALS = {
    # A slice of the crate texture's plank grain, darker: the battens on a crate's edges.
    "prop_crate_edge": standard((0.5, 0.38, 0.3), 0.15, "wood_crate", bump=False, scale=[0.3, 0.12], offset=[0.35, 0.42]),
    "prop_barrel_red": standard((0.72, 0.16, 0.12), 0.45, "metal", scale=[1, 0.5]),
    "prop_barrel_blue": standard((0.2, 0.34, 0.62), 0.45, "metal", scale=[1, 0.5]),
    "prop_barrel_rim": standard((0.3, 0.3, 0.32), 0.6),
    "prop_barrel_lid": standard((0.24, 0.24, 0.26), 0.5),
    "prop_trim_concrete": standard((0.7, 0.69, 0.66), 0.1),
    "prop_trim_steel": standard((0.28, 0.3, 0.33), 0.55),
    "prop_door_leaf": standard((0.42, 0.52, 0.66), 0.4, "metal", bump=False, scale=[1, 1.5]),
    "prop_gate_leaf": standard((0.5, 0.55, 0.42), 0.35, "metal", bump=False, scale=[1.5, 1.5]),
    "prop_door_frame": standard((0.2, 0.21, 0.23), 0.5),
    "prop_door_handle": standard((0.8, 0.78, 0.72), 0.85),
    "prop_door_kick": standard((0.55, 0.56, 0.58), 0.7),
    "prop_hazard": standard((0.9, 0.68, 0.12), 0.3),
    "prop_lamp_body": standard((0.16, 0.2, 0.18), 0.5),
    "prop_lamp_glow": {"shader": "Unlit/Color", "color": [1.0, 0.9, 0.62, 1]},
    # The Hangar's floor: riveted plates of 1.5 m. Big surfaces stay below the gloss at which the
    # lit program adds a highlight (0.6 x gloss > 0.1): the floor and the walls fill most of a frame.
    "hangar_floor": standard((0.78, 0.8, 0.82), 0.16, "metal", scale=[40, 40]),
}

# Wall panels, by the wall's look: texture, colour, gloss, metres a tile covers (along, up; None:
# one tile a wall high), the material of the trims and pilasters.
WALL_STYLES = {
    "Brick": {"texture": "brick", "color": (0.95, 0.92, 0.9), "gloss": 0.1, "tile": (2.0, 2.0),
              "trim": "prop_trim_concrete"},
    # The painted texture's darker band is the foot of the wall: one tile a wall high.
    "Painted": {"texture": "painted_wall", "color": (1.0, 1.0, 1.0), "gloss": 0.16, "tile": (4.0, None),
                "trim": "prop_trim_steel"},
}

# Every wall the levels stand: style, length (local x), height, thickness.
WALLS = [
    ("Brick", 122, 4, 1), ("Brick", 120, 4, 1), ("Brick", 4.2, 3, 0.2), ("Brick", 4, 3, 0.2), ("Brick", 1, 3, 0.2),
    ("Painted", 122, 4, 1), ("Painted", 120, 4, 1), ("Painted", 4.2, 3, 0.2), ("Painted", 4, 3, 0.2),
    ("Painted", 1, 3, 0.2),
    # The kit's yard (KitLevel): 60 x 80 m inside its walls.
    ("Brick", 62, 4, 1), ("Brick", 80, 4, 1),
]
PILASTER_SPACING = 30.0  # metres between the pilasters of a long wall


def num(x):
    """Lengths as the files write them: whole numbers without a point, others to the millimetre."""
    r = round(x, 3)
    return int(r) if r == int(r) else r


def wall_name(style, length, height, thick):
    return "Wall%s_%sx%sx%s" % (style, num(length), num(height), num(thick))


def panel_material(style, length, height):
    s = WALL_STYLES[style]
    tile_u, tile_v = s["tile"]
    scale_v = height / tile_v if tile_v else 1
    m = standard(s["color"], s["gloss"], s["texture"], scale=[num(length / tile_u), num(scale_v)])
    if style == "Painted":
        # The texture's rows count v down the image, the cube's faces count it up: mirrored so
        # the darker band stands at the foot.
        m["mainTextureScale"][1] = -m["mainTextureScale"][1]
        m["mainTextureOffset"] = [0, 1]
    return m


def panel_material_name(style, length, height):
    return "prop_wall_%s_%sx%s" % (style.lower(), num(length), num(height))


# ---------------------------------------------------------------- builders

# The layer of a prop's details: the levels' minimap camera leaves it out, as a software
# rasteriser pays for every draw, however small, and from 40 m up a trim is not worth one.
DETAIL_LAYER = "PropDetail"


class Prop(content_files.Figure):
    def detail(self, name, parent, shape, material, position, scale, rotation=None):
        """A part whose shadow is not worth its draw in the shadow map (too small, or inside the
        shadow of the body it trims: a crate's battens, a wall's pilasters), nor its draw on the
        minimap."""
        oid = self.mesh(name, parent, shape, material, position, scale, rotation)
        self.objects[oid - 1]["layer"] = DETAIL_LAYER
        self.objects[oid - 1]["components"][1]["shadowCastingMode"] = "Off"
        return oid


def crate():
    """A crate 1 m a side about its centre: boarded faces (their texture frames each face) and a
    batten up each corner. Each part is a draw the software rasteriser pays for, so no more."""
    f = Prop()
    root = f.add("Crate Prop")
    f.mesh("Boards", root, "Cube", "crate_wood", [0, 0, 0], [0.92, 0.92, 0.92])
    e, h = 0.1, 0.5 - 0.05  # batten thickness, its centre's offset from the middle
    for i, (x, z) in enumerate(((-h, -h), (h, -h), (h, h), (-h, h))):
        f.detail("Post (%d)" % (i + 1), root, "Cube", "prop_crate_edge", [x, 0, z], [e, 1, e])
    return {"objects": f.objects}


BARREL_HEIGHT = 0.9
BARREL_RADIUS = 0.29


def barrel(paint):
    """A steel drum standing on its foot: body, two rolling hoops, the chimes at both ends and a
    lid."""
    f = Prop()
    root = f.add("Barrel Prop")
    d, hh = BARREL_RADIUS * 2, BARREL_HEIGHT / 2
    f.mesh("Body", root, "Cylinder", paint, [0, hh, 0], [d, hh, d])
    for i, y in enumerate((0.3, 0.6)):
        f.detail("Hoop (%d)" % (i + 1), root, "Cylinder", "prop_barrel_rim", [0, y, 0], [d + 0.03, 0.018, d + 0.03])
    f.detail("Chime (Bottom)", root, "Cylinder", "prop_barrel_rim", [0, 0.025, 0], [d + 0.02, 0.025, d + 0.02])
    f.detail("Chime (Top)", root, "Cylinder", "prop_barrel_rim", [0, BARREL_HEIGHT - 0.025, 0], [d + 0.02, 0.025, d + 0.02])
    f.detail("Lid", root, "Cylinder", "prop_barrel_lid", [0, BARREL_HEIGHT - 0.01, 0], [d - 0.04, 0.012, d - 0.04])
    return {"objects": f.objects}


def wall(style, length, height, thick):
    """A wall about its centre along x: the panel, a base trim, a coping and pilasters (at both
    ends of a wall of 3 m or more, and every few metres along a long one). Trims stand a few
    centimetres proud of the panel, so they read in the sun and in shade alike."""
    s = WALL_STYLES[style]
    f = Prop()
    root = f.add("Wall Prop")
    hl, hh = length / 2, height / 2
    f.mesh("Panel", root, "Cube", panel_material_name(style, length, height), [0, 0, 0], [length, height, thick])
    proud = 0.06 if thick >= 0.5 else 0.04
    base = 0.35 if height > 3 else 0.25
    f.detail("Base Trim", root, "Cube", s["trim"], [0, -hh + base / 2, 0], [length, base, thick + 2 * proud])
    f.detail("Coping", root, "Cube", s["trim"], [0, hh - 0.06, 0], [length, 0.18, thick + 1.5 * proud])
    if length >= 3:
        width = 0.5 if thick >= 0.5 else 0.3
        count = max(1, int(round(length / PILASTER_SPACING)))
        step = (length - width) / count
        for i in range(count + 1):
            x = -hl + width / 2 + step * i
            f.detail("Pilaster (%d)" % (i + 1), root, "Cube", s["trim"], [num(x), 0.03, 0],
                     [width, height + 0.06, thick + 2.5 * proud])
    return {"objects": f.objects}


def door_leaf():
    """A steel sliding leaf 2 x 3 m about its centre: panel, stiles and rails, a kick plate and
    a pull bar on both faces at the edge that closes (-x)."""
    f = Prop()
    root = f.add("Door Leaf Prop")
    w, h, t = 2.0, 3.0, 0.15
    f.mesh("Panel", root, "Cube", "prop_door_leaf", [0, 0, 0], [w - 0.1, h - 0.1, t])
    f.detail("Stile (Left)", root, "Cube", "prop_door_frame", [-w / 2 + 0.06, 0, 0], [0.12, h, t + 0.02])
    f.detail("Stile (Right)", root, "Cube", "prop_door_frame", [w / 2 - 0.06, 0, 0], [0.12, h, t + 0.02])
    f.detail("Rail (Top)", root, "Cube", "prop_door_frame", [0, h / 2 - 0.06, 0], [w, 0.12, t + 0.02])
    f.detail("Rail (Middle)", root, "Cube", "prop_door_frame", [0, 0.1, 0], [w, 0.08, t + 0.02])
    f.detail("Kick Plate", root, "Cube", "prop_door_kick", [0, -h / 2 + 0.25, 0], [w - 0.24, 0.36, t + 0.03])
    for side, z in (("Front", -1), ("Back", 1)):
        f.detail("Handle (%s)" % side, root, "Cube", "prop_door_handle", [-w / 2 + 0.25, 0.0, z * (t / 2 + 0.02)],
                 [0.04, 0.5, 0.04])
    return {"objects": f.objects}


def gate_leaf():
    """The sliding gate 3 x 3 m about its centre: sheet steel in a tube frame with ribs, a
    diagonal brace and a hazard band at the foot."""
    f = Prop()
    root = f.add("Gate Leaf Prop")
    w, h, t = 3.0, 3.0, 0.2
    f.mesh("Sheet", root, "Cube", "prop_gate_leaf", [0, 0, 0], [w - 0.1, h - 0.1, t - 0.04])
    tube = 0.14
    f.detail("Frame (Left)", root, "Cube", "prop_door_frame", [-w / 2 + tube / 2, 0, 0], [tube, h, t])
    f.detail("Frame (Right)", root, "Cube", "prop_door_frame", [w / 2 - tube / 2, 0, 0], [tube, h, t])
    f.detail("Frame (Top)", root, "Cube", "prop_door_frame", [0, h / 2 - tube / 2, 0], [w, tube, t])
    f.detail("Frame (Bottom)", root, "Cube", "prop_door_frame", [0, -h / 2 + tube / 2, 0], [w, tube, t])
    for i, y in enumerate((-0.5, 0.5)):
        f.detail("Rib (%d)" % (i + 1), root, "Cube", "prop_door_frame", [0, y, 0], [w - 2 * tube, 0.07, t + 0.02])
    # Corner to corner inside the frame: 2.72 across, 2.72 high.
    f.detail("Brace", root, "Cube", "prop_door_frame", [0, 0, 0], [3.75, 0.08, t + 0.01], [0, 0, 45])
    f.detail("Hazard Band", root, "Cube", "prop_hazard", [0, -h / 2 + 0.3, 0], [w - 2 * tube, 0.16, t + 0.03])
    return {"objects": f.objects}


def door_frame():
    """The frame of a 2 m x 3 m opening in a wall 0.2 m thick, about the opening's centre: two
    jambs, a lintel, and the track the leaf hangs from in front of the wall (+z), running over
    the opening and the wall to its right (+x) where the leaf slides open."""
    f = Prop()
    root = f.add("Door Frame Prop")
    # The leaf's back face stands 0.075 before the wall's middle, inside the wall's own face: the
    # jambs and lintel keep their front face behind it (and off the wall's face, which would
    # flicker) and stand proud of the wall at the back.
    f.mesh("Jamb (Left)", root, "Cube", "prop_door_frame", [-1.01, 0, -0.045], [0.22, 3.0, 0.23])
    f.mesh("Jamb (Right)", root, "Cube", "prop_door_frame", [1.01, 0, -0.045], [0.22, 3.0, 0.23])
    f.mesh("Lintel", root, "Cube", "prop_door_frame", [0, 1.43, -0.045], [2.24, 0.14, 0.23])
    f.mesh("Track", root, "Cube", "prop_door_frame", [0.95, 1.58, 0.15], [4.1, 0.1, 0.08])
    return {"objects": f.objects}


LAMP_LIGHT = {"type": "Light", "enabled": False, "lightType": "Point", "color": [1.0, 0.86, 0.62], "intensity": 1.4,
              "range": 9, "spotAngle": 70}


def lamp_post():
    """A street lamp 3.6 m tall on its foot: base, post, an arm reaching +z and the head with
    its glowing lens; the light under the head points down (a spot's cone, when the scene makes
    it one)."""
    f = Prop()
    root = f.add("Lamp Post Prop")
    f.detail("Base", root, "Cylinder", "prop_lamp_body", [0, 0.15, 0], [0.32, 0.15, 0.32])
    f.mesh("Post", root, "Cylinder", "prop_lamp_body", [0, 1.8, 0], [0.12, 1.8, 0.12])
    f.detail("Collar", root, "Cylinder", "prop_lamp_body", [0, 3.3, 0], [0.18, 0.06, 0.18])
    f.mesh("Arm", root, "Cube", "prop_lamp_body", [0, 3.52, 0.4], [0.07, 0.07, 0.9])
    head = f.add("Head", root, position=[0, 3.46, 0.85])
    f.mesh("Housing", head, "Cube", "prop_lamp_body", [0, 0.05, 0], [0.34, 0.14, 0.44])
    f.detail("Lens", head, "Cube", "prop_lamp_glow", [0, -0.035, 0], [0.28, 0.03, 0.36])
    f.add("Light", head, position=[0, -0.1, 0], rotation=[90, 0, 0], components=[dict(LAMP_LIGHT)])
    return {"objects": f.objects}


def wall_lamp():
    """A lamp for a wall's face (the wall behind -z): a plate, a bracket reaching out and down
    and a head with its glowing lens; the light under the head points down."""
    f = Prop()
    root = f.add("Wall Lamp Prop")
    f.detail("Plate", root, "Cube", "prop_lamp_body", [0, 0, 0.02], [0.2, 0.3, 0.04])
    f.mesh("Bracket", root, "Cube", "prop_lamp_body", [0, 0.08, 0.22], [0.05, 0.05, 0.4])
    head = f.add("Head", root, position=[0, 0.02, 0.45])
    f.mesh("Housing", head, "Cube", "prop_lamp_body", [0, 0, 0], [0.26, 0.12, 0.3])
    f.detail("Lens", head, "Cube", "prop_lamp_glow", [0, -0.07, 0], [0.2, 0.025, 0.22])
    f.add("Light", head, position=[0, -0.12, 0], rotation=[90, 0, 0], components=[dict(LAMP_LIGHT)])
    return {"objects": f.objects}


# ---------------------------------------------------------------- output

def files():
    out = {}
    mats = dict(MATERIALS)
    for style, length, height, thick in WALLS:
        mats[panel_material_name(style, length, height)] = panel_material(style, length, height)
    for name, m in sorted(mats.items()):
        out["materials/%s.json" % name] = json.dumps(m) + "\n"
    prefabs = {
        "Crate": crate(),
        "Barrel": barrel("prop_barrel_red"),
        "BarrelBlue": barrel("prop_barrel_blue"),
        "DoorLeaf": door_leaf(),
        "DoorFrame": door_frame(),
        "GateLeaf": gate_leaf(),
        "LampPost": lamp_post(),
        "WallLamp": wall_lamp(),
    }
    for style, length, height, thick in WALLS:
        prefabs[wall_name(style, length, height, thick)] = wall(style, length, height, thick)
    for name, doc in prefabs.items():
        out["prefabs/props/%s.json" % name] = content_files.dump_compact(doc)
    return out


def main():
    return content_files.main(__doc__.splitlines()[0], files, "prop files")


if __name__ == "__main__":
    sys.exit(main())
