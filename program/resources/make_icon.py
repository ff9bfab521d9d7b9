#!/usr/bin/env python3
"""Writes the program's icon file from its vector mark: a teal disc with a
diagonal gradient and a dark play triangle, the same figure the tray draws at
run time. Every size is rendered from the geometry (no scaled bitmaps), with
edge coverage from the signed distance to each shape. 256 px is stored as
PNG, the smaller sizes as 32-bit bitmaps with an AND mask.

    make_icon.py <out.ico>
"""
import math
import struct
import sys
import zlib

SIZES = (16, 20, 24, 32, 40, 48, 64, 128, 256)
# Unit coordinates of the mark (the square is 1 x 1).
DISC = (0.5, 0.5, 0.46)
GRADIENT = ((0x4F, 0xD8, 0xCB), (0x22, 0x9E, 0x93))  # top left to bottom right
BOX = (0.22, 0.22, 0.56)  # the play glyph's box: x, y, side
TRIANGLE = [(0.32, 0.2), (0.82, 0.5), (0.32, 0.8)]  # inside the box
GLYPH = (0x0E, 0x1A, 0x1A)


def coverage(distance):
    """Signed distance in pixels (negative inside) to covered fraction."""
    return min(1.0, max(0.0, 0.5 - distance))


def triangle_distance(px, py, points):
    """Signed distance to a convex polygon given clockwise in screen space."""
    worst = -1e9
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        ex, ey = bx - ax, by - ay
        length = math.hypot(ex, ey)
        # Outward normal of a clockwise edge (y grows downwards).
        nx, ny = -ey / length, ex / length
        worst = max(worst, (px - ax) * nx + (py - ay) * ny)
    return worst


def render(size):
    s = float(size)
    cx, cy, r = DISC[0] * s, DISC[1] * s, DISC[2] * s
    bx, by, side = BOX[0] * s, BOX[1] * s, BOX[2] * s
    tri = [(bx + x * side, by + y * side) for x, y in TRIANGLE]
    if triangle_distance(cx, cy, tri) > 0:  # keep the normals outward whatever the order
        tri.reverse()
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            disc = coverage(math.hypot(px - cx, py - cy) - r)
            if disc == 0.0:
                row.append((0, 0, 0, 0))
                continue
            t = min(1.0, max(0.0, (px + py) / (2 * s)))
            base = [a + (b - a) * t for a, b in zip(*GRADIENT)]
            glyph = coverage(triangle_distance(px, py, tri))
            rgb = [c + (g - c) * glyph for c, g in zip(base, GLYPH)]
            row.append(tuple(int(round(v)) for v in rgb) + (int(round(disc * 255)),))
        rows.append(row)
    return rows


def png(rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    stride = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, px in enumerate(row):
            if px[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + colour + mask


def main():
    images = []
    for size in SIZES:
        rows = render(size)
        images.append((size, png(rows) if size >= 256 else dib(rows)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


main()
