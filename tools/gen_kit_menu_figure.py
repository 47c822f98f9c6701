#!/usr/bin/env python3
"""Writes the kit menu's posing figure (content/prefabs/kit/MenuFigure.json) and its animator
controller (content/anim/KitMenuFigure.controller.json).

The figure is the kit soldier's body and rifle (tools/gen_kit_enemies.py) without any of its
fighting parts: it stands in the kit soldier's idle clip, its left hand held on the rifle's
handguard, and a capsule around it lets the menu find it under the pointer so the player can
turn it by dragging (MainMenuCharIK). The output is deterministic; `--check` fails when the
committed files differ from what this script makes.

  python3 tools/gen_kit_menu_figure.py           # rewrite the files
  python3 tools/gen_kit_menu_figure.py --check   # compare only
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_files  # noqa: E402  shared output: one object per line, write or --check
import gen_kit_enemies as kit  # noqa: E402  the kit soldier's body
import gen_soldier as base  # noqa: E402  the rifle


def controller():
    idle = {"name": "Idle", "loop": True, "clip": "anim/kit_soldier/idle.json"}
    return {"parameters": [], "layers": [{"name": "Base Layer", "weight": 1, "blending": "override",
                                          "ikPass": True, "defaultState": "Idle", "states": [idle]}]}


def figure():
    f = base.Figure()
    root = f.add("MenuFigure")

    def beret(head):
        f.mesh("Beret", head, "Cylinder", "kit_soldier_beret", [0.02, 0.24, 0], [0.24, 0.03, 0.25], [0, 0, -8])

    chest, _head = kit.body(f, root, "kit_soldier_uniform", "kit_soldier_dark", "soldier_skin", beret)
    gun, _muzzle, _flash = base.rifle(f, chest)
    hand = f.add("LeftHandIK", gun, position=[0, -0.03, 0.32])
    f.objects[0]["components"] = [
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.9},
        {"type": "Animator", "controller": "anim/KitMenuFigure.controller.json"},
        {"type": "MainMenuCharIK", "LeftHandIK": {"ref": hand}, "enableIK": True},
    ]
    return {"objects": f.objects}


def files():
    return {
        "anim/KitMenuFigure.controller.json": json.dumps(controller(), indent=1) + "\n",
        "prefabs/kit/MenuFigure.json": content_files.dump_compact(figure()),
    }


def main():
    return content_files.main(__doc__.splitlines()[0], files, "kit menu figure files")


if __name__ == "__main__":
    sys.exit(main())
