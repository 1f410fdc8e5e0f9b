#!/usr/bin/env python3
"""Draws the ship's effect images as small RGBA PNGs beside this script: the thruster flame in
three frames side by side (the outer flame, its middle and its core, each 12x24 with the nozzle
at the top) and the ray the ship's radial burst throws.

The images are committed; run this again only to change them.
"""
import os

from draw_images import write_png

CLEAR = (0, 0, 0, 0)

# Each frame: its colour, its half width at the nozzle and its length, in texels.
FLAME_FRAMES = [
    ((235, 70, 20), 5.5, 23),
    ((255, 160, 0), 4.0, 18),
    ((255, 245, 170), 2.5, 12),
]
FRAME_WIDTH = 12


def flame(x, y):
    # Three tapering tongues, widest at the top row, each of one opaque colour.
    (r, g, b), half, length = FLAME_FRAMES[x // FRAME_WIDTH]
    dx = abs(x % FRAME_WIDTH - 5.5)
    if y >= length:
        return CLEAR
    reach = half * (1 - (y / length) ** 1.5)
    if dx > reach:
        return CLEAR
    return (r, g, b, 255)


def ray(x, y):
    # 16x4: a light gold ray from its left end (the burst's centre), thinning to its tip.
    half = 2.0 * (1 - x / 16)
    dy = abs(y - 1.5)
    if dy > half:
        return CLEAR
    return (255, 235, 140, int(255 * (1 - x / 20)))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    images = [
        ("ThrusterFlame", (FRAME_WIDTH * len(FLAME_FRAMES), 24), flame),
        ("BurstRay", (16, 4), ray),
    ]
    for name, size, pixel in images:
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
