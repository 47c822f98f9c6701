#!/usr/bin/env python3
"""Writes the power-up icons (content/textures/icons/powerup_*.png): white shapes on a clear
ground, 64 x 64, tinted by the image that shows them. A cross for the health kit, a shield for
invincibility, a double chevron for the speed boost, "x2" for the damage multiplier and an
infinity loop for endless rounds.
The output is deterministic; `--check` fails when the committed files differ.

  python3 tools/gen_powerup_icons.py           # rewrite the files
  python3 tools/gen_powerup_icons.py --check   # compare only
"""

import math
import os
import struct
import sys
import zlib

import content_files  # shared output: one object per line, write or --check

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
S = 64
SUB = 4  # samples per pixel and axis, for soft edges


def cross(x, y):
    return (24 <= x <= 40 and 8 <= y <= 56) or (8 <= x <= 56 and 24 <= y <= 40)


def shield(x, y):
    # flat top, straight sides, a rounded point at the bottom (y grows downward)
    if y < 8 or y > 58 or abs(x - 32) > 24:
        return False
    if y <= 30:
        return True
    half = 24 * math.sqrt(max(0.0, 1 - ((y - 30) / 28.0) ** 2))
    return abs(x - 32) <= half


def chevrons(x, y):
    def chevron(x0):
        # a ">" of thickness 9 from (x0, 10) to (x0 + 18, 32) to (x0, 54)
        d = abs(y - 32) * 18 / 22.0
        return x0 + 18 - d - 9 <= x <= x0 + 18 - d + 2 and 10 <= y <= 54
    return chevron(8) or chevron(30)


def times_two(x, y):
    # a small "x" on the left, a "2" on the right
    if 6 <= x <= 26 and 30 <= y <= 50 and (abs((x - 16) - (y - 40)) <= 3 or abs((x - 16) + (y - 40)) <= 3):
        return True
    if 30 <= x <= 58 and 10 <= y <= 56:
        cx, cy, r = 44, 22, 12
        ring = abs(math.hypot(x - cx, y - cy) - r) <= 3.5 and (y <= cy or x >= cx)
        diagonal = abs((x - 32) - (56 - y) * (24 / 26.0)) <= 4 and 28 <= y <= 52 and x <= 56
        base = 50 <= y <= 56 and 32 <= x <= 58
        return ring or diagonal or base
    return False


def infinity(x, y):
    # two rings side by side
    return (abs(math.hypot(x - 20, y - 32) - 11) <= 3.5) or (abs(math.hypot(x - 44, y - 32) - 11) <= 3.5)


ICONS = {"health": cross, "invincibility": shield, "speed": chevrons, "damage": times_two,
         "infiniteammo": infinity}


def png(shape):
    rows = []
    for y in range(S):
        row = bytearray([0])
        for x in range(S):
            hits = sum(1 for i in range(SUB) for j in range(SUB) if shape(x + (i + 0.5) / SUB, y + (j + 0.5) / SUB))
            a = (255 * hits + (SUB * SUB) // 2) // (SUB * SUB)
            row += bytes([255, 255, 255, a])
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", S, S, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def files():
    return {"textures/icons/powerup_%s.png" % name: png(shape) for name, shape in ICONS.items()}


def main():
    return content_files.main(__doc__.splitlines()[0], files, "power-up icons")


if __name__ == "__main__":
    sys.exit(main())
