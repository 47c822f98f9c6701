#!/usr/bin/env python3
"""Writes the weapon shop's icons (content/textures/shop/*.png): side views of each weapon drawn
from rectangles and polygons, light metal on a transparent ground. Standard library only and no
randomness, so the same bytes come out every time.

    python3 tools/gen_shop_icons.py           # write the PNGs
    python3 tools/gen_shop_icons.py --check   # exit 1 when a committed PNG differs
"""
import os
import struct
import sys
import zlib

W, H = 256, 128
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures", "shop")

METAL = (196, 202, 212)
DARK = (120, 126, 138)
WOOD = (170, 112, 62)
GREEN = (96, 140, 72)
BLADE = (222, 228, 236)
GLASS = (120, 190, 230)


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * W for _ in range(H)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(H, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(W, x1)):
                row[x] = colour + (255,)

    def poly(self, points, colour):
        """Even-odd fill of a polygon, sampled at pixel centres."""
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(H, int(max(ys)) + 1)):
            cy = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(max(0, int(round(a))), min(W, int(round(b)))):
                    self.px[y][x] = colour + (255,)

    def outline(self):
        """A dark rim around every drawn pixel, so the shapes read on any background."""
        src = [row[:] for row in self.px]
        for y in range(H):
            for x in range(W):
                if src[y][x][3]:
                    continue
                near = any(0 <= x + dx < W and 0 <= y + dy < H and src[y + dy][x + dx][3]
                           for dx in (-1, 0, 1) for dy in (-1, 0, 1))
                if near:
                    self.px[y][x] = (24, 26, 32, 255)

    def png(self):
        raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in reversed(self.px))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


# Coordinates: x to the right, y up from the bottom edge (flipped when written).
def pistol(c):
    c.rect(70, 70, 190, 92, METAL)                            # slide
    c.rect(184, 74, 196, 88, DARK)                            # muzzle
    c.poly([(80, 70), (112, 70), (104, 24), (74, 24)], DARK)  # grip
    c.rect(112, 58, 130, 62, DARK)                            # trigger guard
    c.rect(120, 58, 124, 70, DARK)


def rifle(c):
    c.rect(60, 66, 196, 84, METAL)                            # receiver
    c.rect(196, 72, 240, 78, DARK)                            # barrel
    c.poly([(12, 60), (60, 70), (60, 84), (12, 80)], WOOD)    # stock
    c.poly([(120, 66), (138, 66), (146, 30), (130, 30)], DARK)  # magazine
    c.poly([(86, 66), (100, 66), (94, 40), (82, 40)], DARK)   # grip
    c.rect(100, 84, 150, 90, DARK)                            # sight rail


def launcher(c):
    c.rect(30, 62, 226, 90, GREEN)                            # tube
    c.rect(222, 58, 236, 94, DARK)                            # muzzle ring
    c.rect(20, 58, 34, 94, DARK)
    c.poly([(100, 62), (116, 62), (110, 30), (96, 30)], DARK)  # grip
    c.rect(130, 90, 160, 104, DARK)                           # sight


def knife(c):
    c.poly([(110, 60), (230, 66), (246, 76), (110, 80)], BLADE)  # blade
    c.rect(100, 54, 110, 86, DARK)                            # guard
    c.rect(30, 60, 100, 80, WOOD)                             # handle
    c.rect(22, 58, 32, 82, DARK)                              # pommel


def hmg(c):
    c.rect(50, 60, 170, 92, DARK)                             # receiver
    c.rect(170, 68, 236, 84, METAL)                           # barrel jacket
    for x in range(176, 232, 10):                             # cooling holes
        c.rect(x, 74, x + 5, 78, DARK)
    c.rect(236, 72, 248, 80, DARK)                            # muzzle
    c.poly([(8, 62), (50, 66), (50, 88), (8, 84)], DARK)      # stock
    c.rect(96, 30, 136, 60, GREEN)                            # ammo box
    c.poly([(150, 60), (160, 60), (176, 20), (170, 20)], METAL)  # bipod
    c.poly([(150, 60), (160, 60), (146, 20), (140, 20)], METAL)
    c.rect(70, 92, 130, 98, METAL)                            # carry handle


def sniper(c):
    c.rect(60, 64, 180, 80, DARK)                             # receiver
    c.rect(180, 69, 250, 75, METAL)                           # long barrel
    c.poly([(6, 56), (60, 64), (60, 80), (6, 78)], WOOD)      # stock
    c.poly([(84, 64), (98, 64), (92, 40), (80, 40)], DARK)    # grip
    c.rect(84, 86, 164, 100, DARK)                            # scope
    c.rect(76, 84, 88, 102, METAL)
    c.rect(160, 82, 174, 104, METAL)
    c.rect(164, 86, 172, 100, GLASS)                          # lens
    c.rect(110, 80, 118, 86, DARK)                            # scope mount
    c.rect(136, 80, 144, 86, DARK)


ICONS = {"pistol": pistol, "rifle": rifle, "launcher": launcher, "knife": knife, "hmg": hmg, "sniper": sniper}


def render(draw):
    c = Canvas()
    draw(c)
    c.outline()
    return c.png()


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    os.makedirs(OUT, exist_ok=True)
    for name, draw in ICONS.items():
        data = render(draw)
        path = os.path.join(OUT, name + ".png")
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(path)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        print("stale shop icons (run python3 tools/gen_shop_icons.py):\n  " + "\n  ".join(stale))
        return 1
    print(("checked " if check else "wrote ") + str(len(ICONS)) + " shop icons")
    return 0


if __name__ == "__main__":
    sys.exit(main())
