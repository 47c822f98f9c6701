#!/usr/bin/env python3
"""Writes the knife's swing clips (content/anim/knife/) and its weapon icon
(content/textures/icons/knife.png).

The clips move the knife's "Pivot" child, so the weapon's own sway, bob and rest rotation keep
the root. The icon is a white silhouette on a clear ground, 96 x 48 like the other weapon icons.
The output is deterministic; `--check` fails when the committed files differ.

  python3 tools/gen_knife.py           # rewrite the files
  python3 tools/gen_knife.py --check   # compare only
"""

import json
import os
import struct
import sys
import zlib

import content_files  # shared output: one object per line, write or --check

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")

AXES = [("localPosition", "x"), ("localPosition", "y"), ("localPosition", "z"),
        ("localEulerAngles", "x"), ("localEulerAngles", "y"), ("localEulerAngles", "z")]

# Clip: (length, [(time, (px, py, pz, rx, ry, rz))]); the blow lands between the second and third key.
CLIPS = {
    # from up right, wound back, across to the left
    "knife_slash": (0.55, [(0.0, (0, 0, 0, 0, 0, 0)),
                           (0.12, (0.12, 0.06, -0.04, -10, 35, -30)),
                           (0.26, (-0.2, -0.04, 0.12, 15, -55, 40)),
                           (0.55, (0, 0, 0, 0, 0, 0))]),
    # drawn back, thrust straight ahead, held a moment, back
    "knife_stab": (0.5, [(0.0, (0, 0, 0, 0, 0, 0)),
                         (0.1, (0.02, -0.03, -0.1, 12, 0, 0)),
                         (0.2, (-0.08, 0.06, 0.3, -8, -12, 0)),
                         (0.32, (-0.07, 0.05, 0.26, -6, -10, 0)),
                         (0.5, (0, 0, 0, 0, 0, 0))]),
}


def clip_doc(length, keys):
    curves = []
    for i, (prop, axis) in enumerate(AXES):
        curves.append({"path": "Pivot", "property": "%s.%s" % (prop, axis),
                       "keys": [[t, v[i]] for t, v in keys]})
    return {"length": length, "loop": False, "frameRate": 30, "curves": curves}


# ---------------------------------------------------------------- icon

W, H = 96, 48


def inside(x, y):
    """The knife lying flat, tip to the right: a round-ended handle, a guard, a tapering blade."""
    if 8 <= x <= 34 and 19 <= y <= 28:
        return True  # handle
    if 35 <= x <= 39 and 13 <= y <= 34:
        return True  # guard
    if 40 <= x <= 88:
        # back edge straight at y = 18, the cutting edge rising to the tip
        u = (x - 40) / 48.0
        bottom = 30 - 12 * u * u
        return 18 <= y <= bottom
    return False


def png():
    rows = []
    for y in range(H):
        row = bytearray([0])
        for x in range(W):
            row += bytes([255, 255, 255, 255]) if inside(x, y) else bytes([0, 0, 0, 0])
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def files():
    out = {}
    for name, (length, keys) in CLIPS.items():
        out["anim/knife/%s.json" % name] = (json.dumps(clip_doc(length, keys), separators=(",", ":")) + "\n").encode()
    out["textures/icons/knife.png"] = png()
    return out


def main():
    return content_files.main(__doc__.splitlines()[0], files, "knife files")


if __name__ == "__main__":
    sys.exit(main())
