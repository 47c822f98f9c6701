#!/usr/bin/env python3
"""Writes the throwable icons (content/textures/icons/throwable_*.png): white shapes on a clear
ground, 64 x 64, tinted by the image that shows them. A grenade with its lever and pin ring, and
a sound attractor: a can sending out two arcs of sound.
The output is deterministic; `--check` fails when the committed files differ.

  python3 tools/gen_throwable_icons.py           # rewrite the files
  python3 tools/gen_throwable_icons.py --check   # compare only
"""

import math
import os
import struct
import sys
import zlib

import content_files  # shared output: one object per line, write or --check

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
SIZE = 64
SAMPLES = 4  # per pixel and axis, for soft edges


def grenade(x, y):
    # y grows downward: the egg-shaped body low, the fuse cap on top, the lever down its right side
    if ((x - 30) / 17.0) ** 2 + ((y - 40) / 20.0) ** 2 <= 1.0:
        return True
    if 24 <= x <= 36 and 13 <= y <= 21:
        return True  # cap
    if 36 <= x <= 41 and 15 <= y <= 36 and x - 36 <= (y - 15) * 0.4 + 2:
        return True  # lever
    return abs(math.hypot(x - 19, y - 14) - 5) <= 1.6  # pin ring


def attractor(x, y):
    if 10 <= x <= 28 and 18 <= y <= 54:
        return True  # can
    if 14 <= x <= 24 and 12 <= y <= 18:
        return True  # speaker top
    for r in (14, 24):
        d = math.hypot(x - 26, y - 36)
        if abs(d - r) <= 2.2 and x > 30 and abs(y - 36) < (x - 26) * 0.9:
            return True  # sound arcs to the right
    return False


ICONS = {"grenade": grenade, "attractor": attractor}


def encode(shape):
    rows = []
    for y in range(SIZE):
        row = bytearray([0])
        for x in range(SIZE):
            inside = sum(1 for i in range(SAMPLES) for j in range(SAMPLES)
                         if shape(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES))
            row += bytes([255, 255, 255, (255 * inside + SAMPLES * SAMPLES // 2) // (SAMPLES * SAMPLES)])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


def files():
    return {"textures/icons/throwable_%s.png" % name: encode(shape) for name, shape in ICONS.items()}


def main():
    return content_files.main(__doc__.splitlines()[0], files, "throwable icons")


if __name__ == "__main__":
    sys.exit(main())
