#!/usr/bin/env python3
"""Draws the flying pursuer's images as small RGBA PNGs beside this script: its body, seen from
the front so that it reads the same whichever way it flies, and the gun it swings to its front.

The images are committed; run this again only to change them.
"""
import os

from draw_images import distance, write_png

CLEAR = (0, 0, 0, 0)
HULL = (150, 60, 170, 255)
HULL_DARK = (90, 30, 110, 255)
WING = (200, 120, 215, 255)
EYE = (255, 220, 60, 255)
PUPIL = (40, 10, 40, 255)
STEEL = (150, 155, 165, 255)
STEEL_DARK = (80, 85, 95, 255)


def body(x, y):
    # 32x32: a round hull with a dark rim, two swept wings either side and one yellow eye.
    d = distance(x, y, 15.5, 15.5)
    if d <= 3:
        return PUPIL if d <= 1.5 else EYE
    if d <= 9:
        return HULL
    if d <= 10.5:
        return HULL_DARK
    dx, dy = abs(x - 15.5), y - 15.5
    # Each wing is a triangle from the hull's side to a tip high at the image's edge.
    if 10.5 < dx <= 15.5 and -dx + 4 <= dy <= 5 - dx * 0.3:
        return WING
    return CLEAR


def gun(x, y):
    # 16x8: a barrel pointing right from a darker breech on the left.
    if x < 5:
        return STEEL_DARK if 1 <= y <= 6 else CLEAR
    if 2 <= y <= 5:
        return STEEL_DARK if y in (2, 5) else STEEL
    return CLEAR


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    images = [
        ("FlyingPursuer", (32, 32), body),
        ("PursuerGun", (16, 8), gun),
    ]
    for name, size, pixel in images:
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
