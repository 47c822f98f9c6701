#!/usr/bin/env python3
"""Writes the kit level selection's thumbnails (content/textures/kit/*.png): a small picture of
each kit level drawn from gradients, rectangles and polygons. Standard library only and no
randomness, so the same bytes come out every time.

    python3 tools/gen_kit_thumbnails.py           # write the PNGs
    python3 tools/gen_kit_thumbnails.py --check   # exit 1 when a committed PNG differs
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content_files  # noqa: E402  shared output: write or --check

W, H = 240, 160


class Picture:
    """Opaque RGB pixels; y up from the bottom edge (flipped when written)."""

    def __init__(self):
        self.px = [[(0, 0, 0)] * W for _ in range(H)]

    def gradient(self, y0, y1, bottom, top):
        for y in range(max(0, y0), min(H, y1)):
            t = (y - y0) / max(1, y1 - y0 - 1)
            c = tuple(int(round(b + (u - b) * t)) for b, u in zip(bottom, top))
            self.px[y] = [c] * W

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(H, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(W, x1)):
                row[x] = colour

    def poly(self, points, colour):
        """Even-odd fill, sampled at pixel centres."""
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
                    self.px[y][x] = colour

    def figure(self, x, y, h, colour, rifle=True):
        """A standing soldier's outline, feet at (x, y), h pixels tall."""
        u = h / 10.0
        self.rect(int(x - 1.1 * u), int(y), int(x - 0.2 * u), int(y + 4.5 * u), colour)  # legs
        self.rect(int(x + 0.2 * u), int(y), int(x + 1.1 * u), int(y + 4.5 * u), colour)
        self.rect(int(x - 1.5 * u), int(y + 4.3 * u), int(x + 1.5 * u), int(y + 8.0 * u), colour)  # body
        self.rect(int(x - 0.9 * u), int(y + 8.2 * u), int(x + 0.9 * u), int(y + 10 * u), colour)  # head
        if rifle:
            self.poly([(x - 2.5 * u, y + 5.2 * u), (x + 3.5 * u, y + 7.4 * u), (x + 3.6 * u, y + 6.8 * u),
                       (x - 2.4 * u, y + 4.6 * u)], colour)

    def png(self):
        raw = b"".join(b"\x00" + b"".join(struct.pack("3B", *p) for p in row) for row in reversed(self.px))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


CRATE = (120, 82, 48)
CRATE_DARK = (84, 56, 32)
SHADOW = (24, 26, 32)


def waves():
    """Open ground at dusk with crates for cover and soldiers coming in."""
    p = Picture()
    p.gradient(60, H, (236, 160, 96), (70, 92, 150))
    p.gradient(0, 60, (70, 72, 78), (104, 104, 108))
    p.rect(0, 58, W, 64, (96, 54, 44))  # the far wall
    for x0, w, h in ((20, 44, 34), (92, 30, 24), (170, 50, 40)):
        p.rect(x0, 18, x0 + w, 18 + h, CRATE)
        p.rect(x0, 18 + h - 5, x0 + w, 18 + h, CRATE_DARK)
    for x, y, h in ((74, 58, 22), (140, 60, 18), (210, 59, 20)):
        p.figure(x, y, h, SHADOW)
    return p.png()


def level():
    """A compound: a long building with a door and windows, a path to it."""
    p = Picture()
    p.gradient(70, H, (150, 184, 214), (84, 120, 176))
    p.gradient(0, 70, (88, 96, 80), (120, 128, 104))
    p.rect(30, 60, 210, 120, (150, 140, 122))
    p.rect(30, 116, 210, 124, (92, 84, 74))
    p.rect(104, 60, 136, 100, (52, 44, 38))  # the door
    for x0 in (44, 74, 150, 180):
        p.rect(x0, 84, x0 + 18, 102, (70, 96, 120))
    p.poly([(104, 60), (136, 60), (170, 0), (70, 0)], (134, 124, 100))  # the path
    p.figure(60, 30, 30, SHADOW)
    return p.png()


def squad():
    """A squad in a line at night, rifles ready."""
    p = Picture()
    p.gradient(64, H, (40, 56, 84), (12, 16, 34))
    p.gradient(0, 64, (40, 44, 44), (60, 64, 60))
    p.rect(188, 120, 200, 132, (226, 226, 210))  # the moon
    for i, x in enumerate((40, 84, 128, 172, 212)):
        p.figure(x, 26 + (i % 2) * 6, 46 - (i % 2) * 6, (16, 18, 22))
    return p.png()


def files():
    return {"textures/kit/kitwaves.png": waves(), "textures/kit/kitlevel.png": level(),
            "textures/kit/kitsquad.png": squad()}


def main():
    return content_files.main(__doc__.splitlines()[0], files, "kit thumbnails")


if __name__ == "__main__":
    sys.exit(main())
