#!/usr/bin/env python3
"""Draws the object level's piece images as small RGBA PNGs beside this script: a loose piece, the
collector's core, a drifting fragment, the armour's layer and its chip, the bounce pad, and the
texture of the breakable cube.

The images are committed; run this again only to change them.
"""
import os

from draw_images import distance, write_png

CLEAR = (0, 0, 0, 0)


def loose_piece(x, y):
    # 16x16: a bright amber hexagonal nut with a darker rim.
    dx, dy = abs(x - 7.5), abs(y - 7.5)
    if dx * 0.5 + dy * 0.866 > 7 or dx > 7:
        return CLEAR
    if distance(x, y, 7.5, 7.5) <= 2.2:
        return (90, 50, 10, 255)
    if dx * 0.5 + dy * 0.866 > 5.6 or dx > 5.6:
        return (170, 100, 20, 255)
    return (255, 190, 60, 255)


def collector_core(x, y):
    # 32x32: a glowing violet orb, white at its heart, fading to its edge.
    d = distance(x, y, 15.5, 15.5)
    if d > 15.5:
        return CLEAR
    heat = 1 - d / 15.5
    return (int(150 + 105 * heat), int(60 + 195 * heat * heat), 255, int(255 * min(1.0, heat * 2.2)))


def fragment(x, y):
    # 16x16: a jagged grey-green shard.
    u, v = x - 7.5, y - 7.5
    if abs(u) + abs(v) * 1.6 > 7.5 or (u > 2 and v < -1):
        return CLEAR
    shade = 140 if u + v < 0 else 100
    return (shade - 20, shade, shade - 40, 255)


def armour_layer(x, y):
    # 32x32: a translucent blue plate ring, open in the middle so the structure shows.
    d = distance(x, y, 15.5, 15.5)
    if d > 15.5 or d < 10.5:
        return CLEAR
    if d > 14 or d < 12:
        return (160, 210, 255, 255)
    return (70, 130, 220, 190)


def armour_chip(x, y):
    # 16x16: a small curved sliver of the plate.
    d = distance(x, y, 7.5, 15)
    if d > 9.5 or d < 6 or y > 10:
        return CLEAR
    return (120, 180, 250, 230)


def bounce_pad(x, y):
    # 32x8: a green spring pad, striped, with a bright top edge.
    if y <= 1:
        return (200, 255, 200, 255)
    if x in (0, 31):
        return (30, 90, 40, 255)
    return (60, 200, 90, 255) if (x // 4) % 2 == 0 else (40, 150, 70, 255)


def cube_texture(x, y):
    # 32x32: a riveted red crate face with a cross brace.
    if x < 2 or y < 2 or x > 29 or y > 29:
        return (90, 30, 25, 255)
    if abs(x - y) <= 1.5 or abs(x + y - 31) <= 1.5:
        return (150, 55, 40, 255)
    for cx, cy in ((5, 5), (26, 5), (5, 26), (26, 26)):
        if distance(x, y, cx, cy) <= 1.5:
            return (230, 210, 190, 255)
    return (200, 80, 55, 255)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    images = [
        ("LoosePiece", (16, 16), loose_piece),
        ("CollectorCore", (32, 32), collector_core),
        ("Fragment", (16, 16), fragment),
        ("ArmourLayer", (32, 32), armour_layer),
        ("ArmourChip", (16, 16), armour_chip),
        ("BouncePad", (32, 8), bounce_pad),
        ("CrateFace", (32, 32), cube_texture),
    ]
    for name, size, pixel in images:
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
