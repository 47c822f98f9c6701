#!/usr/bin/env python3
"""Writes the weapon shop's icons (content/textures/shop/*.png): side views of the weapons'
models as tools/gen_weapons.py composes them, so the shop shows the gun the player will hold;
and the guns' HUD icons (content/textures/icons/*.png), white silhouettes of the same views.
Each part is drawn as the outline of its primitive seen from the weapon's left, nearest parts
last, in light colours that read on the shop's dark panel, on a transparent ground. Standard
library only and no randomness, so the same bytes come out every time.

    python3 tools/gen_shop_icons.py           # write the PNGs
    python3 tools/gen_shop_icons.py --check   # exit 1 when a committed PNG differs
"""
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_weapons  # noqa: E402  the models

W, H = 256, 128
SS = 2  # drawn at twice the size and averaged down: smooth edges
MARGIN = 8
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures", "shop")
HUD_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "textures", "icons")

# Material -> icon colour: the models' colours lifted so dark steel still shows on a dark panel.
PALETTE = {
    "weapon_steel": (176, 182, 194),
    "weapon_dark": (112, 118, 130),
    "weapon_grip": (78, 82, 92),
    "weapon_wood": (176, 112, 60),
    "weapon_olive": (108, 140, 74),
    "weapon_blade": (220, 226, 236),
    "weapon_brass": (226, 184, 84),
    "weapon_stencil": (230, 188, 52),
    "weapon_glass": (112, 184, 230),
    "weapon_bore": (34, 36, 42),
    "weapon_sight_dot": (190, 255, 120),
}
RIM = (24, 26, 32)


# ---------------------------------------------------------------- geometry


def rotation(euler):
    """The engine's Euler order: z first, then x, then y."""
    ax, ay, az = (math.radians(a) for a in euler)
    cx, sx, cy, sy, cz, sz = math.cos(ax), math.sin(ax), math.cos(ay), math.sin(ay), math.cos(az), math.sin(az)
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))

    def mul(a, b):
        return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))

    return mul(ry, mul(rx, rz))


def unit_points(mesh):
    """Points whose hull is the primitive (the engine's: a unit cube, a 2-high cylinder of
    diameter 1, a sphere of diameter 1)."""
    if mesh == "Cube":
        return [(x, y, z) for x in (-0.5, 0.5) for y in (-0.5, 0.5) for z in (-0.5, 0.5)]
    ring = [(0.5 * math.cos(2 * math.pi * i / 32), 0.5 * math.sin(2 * math.pi * i / 32)) for i in range(32)]
    if mesh == "Cylinder":
        return [(x, y, z) for y in (-1.0, 1.0) for x, z in ring]
    if mesh == "Sphere":
        pts = []
        for j in range(1, 12):
            t = math.pi * j / 12
            pts += [(x * math.sin(t), 0.5 * math.cos(t), z * math.sin(t)) for x, z in ring]
        return pts + [(0, 0.5, 0), (0, -0.5, 0)]
    raise ValueError("no outline for mesh " + mesh)


def hull(points):
    """Convex hull (monotone chain), counter-clockwise."""
    pts = sorted(set(points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def to_model(parts, i, p):
    """Point p of part i's own frame in the model's frame, through the parts it hangs under."""
    while i is not None:
        _, _, _, pos, rot, scale, parent = parts[i]
        r = rotation(rot)
        q = (p[0] * scale[0], p[1] * scale[1], p[2] * scale[2])
        p = tuple(sum(r[j][k] * q[k] for k in range(3)) + pos[j] for j in range(3))
        i = parent
    return p


def side_view(parts, i):
    """Part i's outline seen from the left: (z, y) points in metres, and its depth (x)."""
    out = []
    for p in unit_points(parts[i][1]):
        w = to_model(parts, i, p)
        out.append((round(w[2], 6), round(w[1], 6)))
    return hull(out), to_model(parts, i, (0, 0, 0))[0]


# ---------------------------------------------------------------- drawing


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def poly(self, points, colour, flat=False):
        """Even-odd fill sampled at pixel centres (y up), lighter toward the part's top edge and
        a darker line along its outline, so touching parts stay apart; `flat`: one colour."""
        ys = [p[1] for p in points]
        y0, y1 = min(ys), max(ys)
        span = max(y1 - y0, 1e-6)
        edge = colour if flat else tuple(int(c * 0.62) for c in colour)
        for y in range(max(0, int(y0)), min(self.h, int(y1) + 1)):
            cy = y + 0.5
            xs = []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            shade = 1.0 if flat else 0.82 + 0.3 * (cy - y0) / span
            fill = tuple(min(255, int(c * shade)) for c in colour)
            near_edge = cy - y0 < SS or y1 - cy < SS
            for a, b in zip(xs[0::2], xs[1::2]):
                lo, hi = max(0, int(round(a))), min(self.w, int(round(b)))
                for x in range(lo, hi):
                    rim = near_edge or x - lo < SS or hi - 1 - x < SS
                    self.px[y][x] = (edge if rim else fill) + (255,)

    def outline(self, width):
        """A dark rim around the drawing, so it reads on any background."""
        src = [[p[3] for p in row] for row in self.px]
        for y in range(self.h):
            for x in range(self.w):
                if src[y][x]:
                    continue
                if any(src[yy][xx] for yy in range(max(0, y - width), min(self.h, y + width + 1))
                       for xx in range(max(0, x - width), min(self.w, x + width + 1))):
                    self.px[y][x] = RIM + (255,)

    def reduced(self, f):
        """Averaged f x f blocks (colour weighted by coverage)."""
        out = Canvas(self.w // f, self.h // f)
        for y in range(out.h):
            for x in range(out.w):
                r = g = b = a = 0
                for yy in range(y * f, y * f + f):
                    for xx in range(x * f, x * f + f):
                        p = self.px[yy][xx]
                        r += p[0] * p[3]
                        g += p[1] * p[3]
                        b += p[2] * p[3]
                        a += p[3]
                if a:
                    out.px[y][x] = (r // a, g // a, b // a, a // (f * f))
        return out

    def png(self):
        raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in reversed(self.px))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def render(build, width=W, height=H, margin=MARGIN, ss=SS, silhouette=False):
    """The side view fitted into width x height; `silhouette`: all white with no rim (the HUD's
    weapon icons, tinted by the HUD)."""
    parts = build().parts
    views = [(side_view(parts, i), i, p[2]) for i, p in enumerate(parts)]
    zs = [pt[0] for (h, _), _, _ in views for pt in h]
    ys = [pt[1] for (h, _), _, _ in views for pt in h]
    w, h = max(zs) - min(zs), max(ys) - min(ys)
    scale = min((width - 2 * margin) / w, (height - 2 * margin) / h) * ss
    ox = (width * ss - w * scale) / 2 - min(zs) * scale
    oy = (height * ss - h * scale) / 2 - min(ys) * scale
    c = Canvas(width * ss, height * ss)
    # far side first: the larger x, the farther from an eye on the left; ties in the model's order
    for (outline, depth), i, mat in sorted(views, key=lambda v: (-round(v[0][1], 6), v[1])):
        colour = (255, 255, 255) if silhouette else PALETTE[mat]
        c.poly([(z * scale + ox, y * scale + oy) for z, y in outline], colour, flat=silhouette)
    if not silhouette:
        c.outline(ss)
    return c.reduced(ss).png()


ICONS = {"pistol": gen_weapons.pistol, "rifle": gen_weapons.rifle, "launcher": gen_weapons.launcher,
         "knife": gen_weapons.knife, "hmg": gen_weapons.heavy_machine_gun, "sniper": gen_weapons.sniper_rifle}
# The HUD's and inventory's weapon icons (96 x 48, like the knife's from tools/gen_knife.py).
HUD_ICONS = ("pistol", "rifle", "launcher", "hmg", "sniper")


def outputs():
    out = {}
    for name, build in ICONS.items():
        out[os.path.join(OUT, name + ".png")] = render(build)
    for name in HUD_ICONS:
        out[os.path.join(HUD_OUT, name + ".png")] = render(ICONS[name], 96, 48, 2, 4, silhouette=True)
    return out


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, data in outputs().items():
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(path)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        print("stale shop icons (run python3 tools/gen_shop_icons.py):\n  " + "\n  ".join(stale))
        return 1
    print(("checked " if check else "wrote ") + str(len(ICONS)) + " shop icons and " + str(len(HUD_ICONS)) +
          " weapon icons")
    return 0


if __name__ == "__main__":
    sys.exit(main())
