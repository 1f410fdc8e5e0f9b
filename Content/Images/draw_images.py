#!/usr/bin/env python3
"""Draws the first scene's images as small RGBA PNGs beside this script.

The images are committed; run this again only to change them. Each is drawn from plain
arithmetic so the pictures can be checked texel by texel.
"""
import os
import struct
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        out.write(chunk(b"IEND", b""))


def distance(x, y, cx, cy):
    return ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5


def checker(x, y):
    # 8x8 texels in 2x2-texel cells: light and dark grey-blue.
    return (200, 210, 225, 255) if ((x // 2) + (y // 2)) % 2 == 0 else (60, 70, 95, 255)


def ship(x, y):
    # A 32x32 arrow pointing up: an orange triangle with a yellow core, transparent elsewhere.
    cx = abs(x - 15.5)
    top, bottom = 2, 29
    if y < top or y > bottom:
        return (0, 0, 0, 0)
    half_width = (y - top) * 14.0 / (bottom - top)
    if cx > half_width:
        return (0, 0, 0, 0)
    if cx < half_width * 0.4 and y > 10:
        return (255, 230, 80, 255)
    return (240, 120, 40, 255)


def coin(x, y):
    # A 16x16 disc: gold with a darker rim.
    d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
    if d > 7.5:
        return (0, 0, 0, 0)
    if d > 6.0:
        return (180, 120, 20, 255)
    return (250, 200, 50, 255)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_png(os.path.join(here, "Checker.png"), 8, 8, checker)
    write_png(os.path.join(here, "Ship.png"), 32, 32, ship)
    write_png(os.path.join(here, "Coin.png"), 16, 16, coin)
