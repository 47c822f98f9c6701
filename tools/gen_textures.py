#!/usr/bin/env python3
"""Writes the game's tileable surface textures and their normal maps.

Each surface is a height field and a colour made from periodic value noise (so the left edge
meets the right and the top the bottom), written as content/textures/<name>.png (colour, sRGB)
and <name>_n.png (tangent-space normal: red along u, green up the image, blue out). Everything
comes from fixed seeds, so a run always writes the same bytes. `--check` regenerates in memory
and compares with the committed files.

  python3 tools/gen_textures.py           # write content/textures/*.png
  python3 tools/gen_textures.py --check   # compare only
"""
import argparse
import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT_DIR = os.path.join(ROOT, "content", "textures")
SIZE = 128


# --- PNG -------------------------------------------------------------------------------------

def png_bytes(width, height, rows):
    """rows: a list of bytearrays of RGB triples."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


# --- noise -----------------------------------------------------------------------------------

def hash01(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(u, v, cells, seed):
    """Smooth noise over [0,1)^2 with `cells` lattice cells a side, wrapping at the edges."""
    x, y = u * cells, v * cells
    x0, y0 = int(math.floor(x)), int(math.floor(y))
    fx, fy = x - x0, y - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    def at(i, j):
        return hash01(i % cells, j % cells, seed)
    a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx
    b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx
    return a + (b - a) * fy


def fbm(u, v, cells, seed, octaves=4):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += value_noise(u, v, cells << o, seed + o * 101) * amp
        norm += amp
        amp *= 0.5
    return total / norm


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def clamp01(x):
    return 0.0 if x < 0 else 1.0 if x > 1 else x


# --- surfaces: each gives (height 0..1, rgb 0..1) at (u, v) -------------------------------------

def concrete(u, v):
    n = fbm(u, v, 4, 11, 5)
    speck = hash01(int(u * SIZE), int(v * SIZE), 12)
    h = n * 0.8 + (0.2 if speck > 0.93 else 0.0)
    g = 0.50 + (n - 0.5) * 0.35 - (0.12 if speck > 0.96 else 0.0)
    return h, (g, g * 0.99, g * 0.96)


def asphalt(u, v):
    n = fbm(u, v, 8, 21, 3)
    grit = hash01(int(u * SIZE), int(v * SIZE), 22)
    h = n * 0.5 + grit * 0.5
    g = 0.20 + grit * 0.16 + (n - 0.5) * 0.1
    return h, (g, g, g * 1.04)


def brick(u, v):
    rows = 8
    y = v * rows
    row = int(y)
    x = u * 4 + (0.5 if row % 2 else 0.0)
    col = int(math.floor(x)) % 4
    fx, fy = x - math.floor(x), y - row
    mortar = min(fx, 1 - fx) < 0.04 or min(fy, 1 - fy) < 0.07
    tint = hash01(col, row, 31)
    n = fbm(u, v, 8, 32, 3)
    if mortar:
        return 0.15 + n * 0.1, (0.62 + n * 0.1, 0.6 + n * 0.1, 0.56 + n * 0.1)
    r = 0.52 + tint * 0.16 + (n - 0.5) * 0.15
    return 0.75 + n * 0.25, (r, r * 0.45 + 0.04, r * 0.34 + 0.03)


def metal(u, v):
    streak = fbm(u * 0.05, v, 16, 41, 3)  # brushed along u
    n = fbm(u, v, 4, 42, 4)
    panel = min(u % 0.5, 0.5 - u % 0.5) < 0.01 or min(v % 0.5, 0.5 - v % 0.5) < 0.01
    rivet = any(math.hypot(u - cx, v - cy) < 0.018 for cx in (0.04, 0.46, 0.54, 0.96) for cy in (0.04, 0.46, 0.54, 0.96))
    h = 0.5 + (streak - 0.5) * 0.2 + (0.4 if rivet else 0.0) - (0.4 if panel else 0.0)
    g = 0.52 + (streak - 0.5) * 0.18 + (n - 0.5) * 0.1 - (0.2 if panel else 0.0) + (0.08 if rivet else 0.0)
    return clamp01(h), (g * 0.96, g, g * 1.04)


def wood_crate(u, v):
    border = min(u, 1 - u, v, 1 - v) < 0.09
    diagonal = abs(u - v) < 0.06 and not border
    planks = 5
    plank = int(v * planks)
    grain = fbm(u * 0.25, v + plank * 0.13, 16, 51 + plank, 3)
    rings = 0.5 + 0.5 * math.sin((v * planks - plank) * 9 + grain * 10)
    gap = (v * planks) % 1.0 < 0.04 and not border
    tone = hash01(plank, 0, 52)
    base = mix((0.47, 0.30, 0.16), (0.62, 0.44, 0.25), rings * 0.6 + tone * 0.4)
    if border or diagonal:
        base = mix((0.40, 0.25, 0.13), (0.54, 0.37, 0.20), grain)
        return 0.85 + grain * 0.15, base
    if gap:
        return 0.1, (0.2, 0.13, 0.07)
    return 0.5 + rings * 0.15, base


def painted_wall(u, v):
    n = fbm(u, v, 4, 61, 5)
    chip = fbm(u, v, 8, 62, 3) > 0.7
    lower = v < 0.35
    paint = (0.58, 0.64, 0.60) if not lower else (0.36, 0.44, 0.42)
    if chip:
        g = 0.55 + (n - 0.5) * 0.2
        return 0.3 + n * 0.1, (g, g * 0.97, g * 0.93)
    dirt = clamp01((0.5 - v) * 0.6) * 0.2
    return 0.6 + n * 0.08, tuple(c * (0.93 + n * 0.1) - dirt * 0.5 for c in paint)


def skin(u, v):
    n = fbm(u, v, 4, 71, 4)
    pores = hash01(int(u * SIZE), int(v * SIZE), 72)
    h = 0.5 + (n - 0.5) * 0.3 - (0.15 if pores > 0.9 else 0.0)
    t = 0.9 + (n - 0.5) * 0.2
    return h, (t, t * 0.96, t * 0.92)


def cloth(u, v):
    threads = 32
    x, y = u * threads, v * threads
    weave = 0.5 + 0.25 * (math.sin(x * 2 * math.pi) * (1 if int(y) % 2 else -1) + math.sin(y * 2 * math.pi) * (1 if int(x) % 2 else -1))
    n = fbm(u, v, 4, 81, 3)
    t = 0.82 + (weave - 0.5) * 0.25 + (n - 0.5) * 0.15
    return clamp01(weave), (t, t, t)


# Scale of the bumps in the normal map (height units a texel).
SURFACES = [
    ("concrete", concrete, 2.0),
    ("asphalt", asphalt, 1.5),
    ("brick", brick, 4.0),
    ("metal", metal, 3.0),
    ("wood_crate", wood_crate, 3.0),
    ("painted_wall", painted_wall, 2.0),
    ("skin", skin, 1.2),
    ("cloth", cloth, 2.0),
]


def render(fn, strength):
    heights = [[0.0] * SIZE for _ in range(SIZE)]
    color_rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            h, rgb = fn((x + 0.5) / SIZE, (y + 0.5) / SIZE)
            heights[y][x] = h
            row.extend(int(round(clamp01(c) * 255)) for c in rgb)
        color_rows.append(row)
    normal_rows = []
    for y in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            dx = (heights[y][(x + 1) % SIZE] - heights[y][(x - 1) % SIZE]) * strength
            # Image rows run down; v runs up the image.
            dy = (heights[(y - 1) % SIZE][x] - heights[(y + 1) % SIZE][x]) * strength
            nx, ny, nz = -dx, -dy, 1.0
            inv = 1.0 / math.sqrt(nx * nx + ny * ny + nz * nz)
            row.extend(int(round((c * inv * 0.5 + 0.5) * 255)) for c in (nx, ny, nz))
        normal_rows.append(row)
    return png_bytes(SIZE, SIZE, color_rows), png_bytes(SIZE, SIZE, normal_rows)


def generate():
    for name, fn, strength in SURFACES:
        color, normal = render(fn, strength)
        yield name + ".png", color
        yield name + "_n.png", normal


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare the committed files with a fresh run")
    parser.add_argument("--out", default=OUT_DIR, help="output folder (default content/textures)")
    args = parser.parse_args()
    stale = []
    for file, data in generate():
        path = os.path.join(args.out, file)
        if args.check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(file)
        else:
            os.makedirs(args.out, exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            print("%-20s %6d bytes" % (file, len(data)))
    if stale:
        print("out of date (run tools/gen_textures.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
