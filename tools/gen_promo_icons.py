#!/usr/bin/env python3
"""Writes the icons of the publisher's other games that the more-apps page lists before any
download (content/textures/promo/*.png): a rounded tile of the game's colour with a simple
emblem. Standard library only and no randomness, so the same bytes come out every time.

    python3 tools/gen_promo_icons.py           # write the PNGs
    python3 tools/gen_promo_icons.py --check   # exit 1 when a committed PNG differs
"""
import math
import os
import struct
import sys
import zlib

S = 128
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures", "promo")


def inside_tile(x, y):
    r, m = 22, 4  # corner radius, margin
    cx = min(max(x, m + r), S - m - r)
    cy = min(max(y, m + r), S - m - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and m <= x < S - m and m <= y < S - m


def emblem_wheel(x, y):
    d = math.hypot(x - 64, y - 64)
    return 30 <= d <= 40 or (d < 30 and (abs(x - 64) < 4 or abs(y - 64) < 4)) or d < 8


def emblem_peak(x, y):
    # Rows run from the top: the apex is at y = 30.
    return 30 <= y <= 96 and abs(x - 64) <= (y - 30) * 0.55 and not (y < 48 and abs(x - 64) <= (y - 30) * 0.3)


def emblem_star(x, y):
    a = math.atan2(y - 64, x - 64)
    r = math.hypot(x - 64, y - 64)
    edge = 22 + 16 * (0.5 + 0.5 * math.cos(5 * a))
    return r <= edge


def emblem_drop(x, y):
    d = math.hypot(x - 64, y - 72)
    return d <= 24 or (30 <= y < 72 and abs(x - 64) <= (y - 30) * 0.65)


ICONS = {
    "racer": ((214, 68, 52), emblem_wheel),
    "climber": ((52, 132, 92), emblem_peak),
    "stars": ((70, 82, 190), emblem_star),
    "ocean": ((30, 146, 190), emblem_drop),
}


def render(colour, emblem):
    rows = []
    for y in range(S):
        row = bytearray()
        for x in range(S):
            if not inside_tile(x, y):
                row += bytes((0, 0, 0, 0))
                continue
            shade = 1.0 - 0.25 * y / S
            c = tuple(int(v * shade) for v in colour)
            if emblem(x, y):
                c = (246, 244, 236)
            row += bytes(c + (255,))
        rows.append(bytes(row))
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", S, S, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    check = "--check" in sys.argv[1:]
    os.makedirs(OUT, exist_ok=True)
    stale = []
    for name, (colour, emblem) in ICONS.items():
        path = os.path.join(OUT, name + ".png")
        data = render(colour, emblem)
        if check:
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(path)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        print("out of date (run python3 tools/gen_promo_icons.py):", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
