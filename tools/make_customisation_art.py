#!/usr/bin/env python3
"""Draws the hat and medal sprites (data/sprites/customisation/**.png) in the game's flat look:
filled shapes with the dark outline, painted back to front. Pure Python (zlib only), so it runs
wherever the build does. Tinted hats are drawn in light greys: the catalogue's colour multiplies
them. Run from the repository root: python3 tools/make_customisation_art.py"""
import math
import os
import struct
import zlib

OUTLINE = (0x1D, 0x1B, 0x2E)
SAMPLES = 3  # per axis, for smooth edges


def hexrgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


# --- signed distances (negative inside), in pixels -------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    def d(x, y):
        nx, ny = (x - cx) / rx, (y - cy) / ry
        k = math.hypot(nx, ny)
        return (k - 1.0) * min(rx, ry)
    return d


def rbox(cx, cy, hw, hh, r=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def polygon(points, r=0.0):
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return (-best if inside else best) - r
    return d


def ring(shape, thickness):
    return lambda x, y: abs(shape(x, y)) - thickness


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def star(cx, cy, outer, inner, points=5):
    pts = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / points
        pts.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return polygon(pts)


# --- painting -------------------------------------------------------------------------------

def paint(width, height, layers, outline=5.0):
    """layers: (distance, fill rgb, outlined) back to front. Returns RGBA rows."""
    rows = []
    step = 1.0 / SAMPLES
    for py in range(height):
        row = bytearray()
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x, y = px + (sx + 0.5) * step, py + (sy + 0.5) * step
                    colour = None
                    for shape, fill, outlined in layers:
                        dist = shape(x, y)
                        if dist < 0:
                            colour = OUTLINE if outlined and dist > -outline else fill
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = SAMPLES * SAMPLES
            if acc[3]:
                row += bytes((int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]), int(255 * acc[3] / n)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(png)


W, H = 180, 135  # hats: the brim sits on the bottom edge, the head's top
WHITE, LIGHT, MID = (0xFF, 0xFF, 0xFF), (0xE4, 0xE4, 0xEA), (0xC8, 0xC8, 0xD2)
GOLD, GOLD_DARK = hexrgb("FFD23F"), hexrgb("E8A317")


def hats():
    yield "cap", [
        (rbox(126, 120, 52, 9, 9), LIGHT, True),                          # the peak, out to the right
        (intersect(ellipse(72, 126, 62, 76), lambda x, y: y - 126), WHITE, True),  # the crown of the cap
        (rbox(72, 119, 62, 7, 7), MID, True),                             # the band
        (intersect(ellipse(72, 126, 62, 76), lambda x, y: max(abs(x - 72) - 3, y - 111)), MID, False),  # the seam
        (circle(72, 52, 9), MID, True),                                   # the button
    ]
    yield "crown", [
        (polygon([(26, 124), (20, 40), (58, 80), (90, 22), (122, 80), (160, 40), (154, 124)]), GOLD, True),
        (rbox(90, 112, 66, 14, 6), GOLD_DARK, True),
        (circle(20, 40, 10), GOLD, True), (circle(90, 22, 11), GOLD, True), (circle(160, 40, 10), GOLD, True),
        (circle(90, 84, 12), hexrgb("E63946"), True),
        (circle(50, 102, 8), hexrgb("2EC4B6"), True), (circle(130, 102, 8), hexrgb("2EC4B6"), True),
    ]
    yield "beanie", [
        (circle(90, 24, 20), WHITE, True),                                # the pompom
        (intersect(ellipse(90, 116, 72, 88), lambda x, y: y - 120), LIGHT, True),
        (rbox(90, 114, 80, 18, 14), WHITE, True),                         # the folded band
        (rbox(60, 114, 3, 10, 2), MID, False), (rbox(90, 114, 3, 10, 2), MID, False), (rbox(120, 114, 3, 10, 2), MID, False),
    ]
    black, band = hexrgb("3A3350"), hexrgb("E63946")
    yield "top_hat", [
        (rbox(90, 124, 84, 9, 9), black, True),                           # the brim
        (rbox(90, 66, 50, 58, 10), black, True),                          # the tall crown
        (rbox(90, 100, 50, 12, 4), band, True),                           # the band
        (rbox(70, 58, 6, 34, 6), hexrgb("5A5275"), False),                # a sheen
    ]
    cone = [(90, 14), (34, 126), (146, 126)]
    yield "party_hat", [
        (polygon(cone, 3), WHITE, True),
        (intersect(polygon(cone), lambda x, y: abs(((y - 40) % 34) - 17) - 7), MID, False),  # stripes
        (circle(90, 16, 14), LIGHT, True),                                # the pompom
        (rbox(90, 122, 60, 8, 8), LIGHT, True),
    ]
    steel, horn = hexrgb("B8C0CC"), hexrgb("FFF4E0")
    yield "viking", [
        (polygon([(40, 100), (8, 70), (4, 20), (26, 56), (52, 78)], 4), horn, True),     # left horn
        (polygon([(140, 100), (172, 70), (176, 20), (154, 56), (128, 78)], 4), horn, True),  # right horn
        (intersect(ellipse(90, 124, 62, 80), lambda x, y: y - 124), steel, True),
        (rbox(90, 116, 66, 12, 6), hexrgb("8E97A6"), True),
        (rbox(90, 80, 6, 40, 3), hexrgb("8E97A6"), True),                # the ridge
        (circle(50, 116, 4), steel, False), (circle(90, 116, 4), steel, False), (circle(130, 116, 4), steel, False),
    ]
    yield "halo", [
        (ring(ellipse(90, 90, 70, 22), 8), GOLD, True),
        (ring(ellipse(90, 90, 70, 22), 2.5), hexrgb("FFF0A8"), False),   # the shine inside the ring
    ]


def medals():
    for name, metal, rim in (("bronze", "D98C4A", "A8612A"), ("silver", "D7DEE6", "A3AEBB"), ("gold", "FFD23F", "E8A317")):
        yield name, [
            (polygon([(18, 4), (34, 4), (46, 46), (30, 46)], 2), hexrgb("2EC4B6"), True),   # the ribbon
            (polygon([(62, 4), (46, 4), (34, 46), (50, 46)], 2), hexrgb("E63946"), True),
            (circle(40, 72, 26), hexrgb(rim), True),
            (circle(40, 72, 18), hexrgb(metal), False),
            (star(40, 73, 14, 6), hexrgb(rim), False),
        ]


def main():
    root = os.path.join("data", "sprites", "customisation")
    for name, layers in hats():
        write_png(os.path.join(root, "hats", name + ".png"), W, H, paint(W, H, layers))
    for name, layers in medals():
        write_png(os.path.join(root, "medals", name + ".png"), 80, 100, paint(80, 100, layers, outline=4.0))


if __name__ == "__main__":
    main()
