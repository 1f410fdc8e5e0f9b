#!/usr/bin/env python3
"""Draws the theme-1 generator's images as small RGBA PNGs beside this script: the generator
itself, the health bar's fill and the lamp that hangs over the ship.

The images are committed; run this again only to change them.
"""
import os

from draw_images import distance, write_png

CLEAR = (0, 0, 0, 0)
STEEL = (70, 80, 95, 255)
RIM = (150, 160, 175, 255)
COIL = (60, 220, 255, 255)


def generator(x, y):
    # 32x48: a steel housing on a wider foot, its rim lighter, with three glowing coil bands.
    foot = y >= 40
    left, right = (1, 30) if foot else (5, 26)
    if x < left or x > right or y < 2:
        return CLEAR
    if x in (left, right) or y in (2, 47) or (foot and y == 40):
        return RIM
    if not foot and 8 <= x <= 23 and y % 11 in (7, 8, 9) and y < 38:
        return COIL
    return STEEL


def bar_fill(x, y):
    # 4x4: the bright green the health bar's image stretches.
    return (90, 240, 90, 255)


def lamp(x, y):
    # 24x24: a warm yellow disc fading to its edge.
    d = distance(x, y, 11.5, 11.5)
    if d > 11.5:
        return CLEAR
    return (255, 235, 120, int(255 * min(1.0, 1.6 * (1 - d / 11.5))))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    images = [
        ("Generator", (32, 48), generator),
        ("GeneratorBar", (4, 4), bar_fill),
        ("GeneratorLamp", (24, 24), lamp),
    ]
    for name, size, pixel in images:
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
