"""What every content generator does with its output: lay scene and prefab files out one object
per line, and either write the files under content/ or, with --check, compare them with the
committed ones (exit 1 when any differs). Python 3 standard library only."""

import argparse
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")


def dump_compact(doc):
    """One object per line for scene and prefab files, as the other content files are laid out."""
    lines = ["{ \"objects\": ["]
    objs = doc["objects"]
    for i, o in enumerate(objs):
        lines.append("  " + json.dumps(o, separators=(", ", ": ")) + ("," if i + 1 < len(objs) else ""))
    lines.append("]}")
    return "\n".join(lines) + "\n"


# The figure textures' mean colours (tools/gen_textures.py): a tint divided by them keeps a part's
# colour on average what it was untextured, so each kind of enemy keeps its colours.
SKIN_MEAN = (0.895, 0.859, 0.823)
CLOTH_MEAN = (0.825, 0.825, 0.825)


def _textured(color, texture, mean, scale, gloss):
    tint = [min(1.0, round(c / m, 3)) for c, m in zip(color[:3], mean)] + [1]
    return {"shader": "Standard", "color": tint, "mainTexture": "textures/%s.png" % texture,
            "textures": {"_BumpMap": "textures/%s_n.png" % texture}, "mainTextureScale": scale,
            "floats": {"_Glossiness": gloss}}


def skin_material(color):
    """A figure's skin (or hide): the skin texture tinted to look `color` (sRGB) on average."""
    return _textured(color, "skin", SKIN_MEAN, [1, 1], 0.25)


def cloth_material(color):
    """A figure's clothing: the cloth texture, matte, tinted to look `color` on average. Figure
    parts are a few tenths of a metre a side, so one tile a face gives threads of about a centimetre."""
    return _textured(color, "cloth", CLOTH_MEAN, [1, 1], 0.1)


class Figure:
    """Builds a prefab's objects one by one: ids from 1 in the order added, meshes on primitives."""

    def __init__(self):
        self.objects = []
        self.next_id = 1
        self.renderers = []  # ids of the objects that carry a mesh

    def add(self, name, parent=None, position=None, rotation=None, scale=None, components=None, **extra):
        oid = self.next_id
        self.next_id += 1
        o = {"id": oid, "name": name}
        o.update(extra)
        if parent is not None:
            o["parent"] = parent
        if position is not None:
            o["position"] = position
        if rotation is not None:
            o["rotation"] = rotation
        if scale is not None:
            o["scale"] = scale
        if components:
            o["components"] = components
        self.objects.append(o)
        return oid

    def mesh(self, name, parent, shape, material, position, scale, rotation=None):
        oid = self.add(name, parent, position=position, rotation=rotation, scale=scale, components=[
            {"type": "MeshFilter", "mesh": shape},
            {"type": "MeshRenderer", "materials": ["materials/%s.json" % material]}])
        self.renderers.append(oid)
        return oid

    def component(self, oid, c):
        self.objects[oid - 1].setdefault("components", []).append(c)


def main(description, files, what, content=CONTENT):
    """Writes files() (relative path -> text or bytes) under content/, or checks them with --check."""
    ap = argparse.ArgumentParser(description=description)
    ap.add_argument("--check", action="store_true", help="compare with the committed files only")
    args = ap.parse_args()
    out = files()
    bad = 0
    for rel, data in sorted(out.items()):
        path = os.path.join(content, rel)
        raw = data if isinstance(data, bytes) else data.encode("utf-8")
        if args.check:
            try:
                with open(path, "rb") as fh:
                    same = fh.read() == raw
            except OSError:
                same = False
            if not same:
                print("differs: content/" + rel)
                bad += 1
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as fh:
            fh.write(raw)
    if args.check:
        print("%d of %d %s differ" % (bad, len(out), what))
        return 1 if bad else 0
    print("wrote %d files under content/" % len(out))
    return 0
