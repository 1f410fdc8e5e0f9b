#!/usr/bin/env python3
"""Draws the level's indicator images as small RGBA PNGs beside this script: the arrow toward the
landing pad, the ring that follows a finger, and the thin bar that pulses under the ship while its
shield holds points. Their colours keep clear of those the frame checks look for: the shots' cyan
and white, the creatures' green, the marker's and the hearts' red and the gauge's gold.

The images are committed; run this again only to change them.
"""
import os

from draw_images import distance, write_png

CLEAR = (0, 0, 0, 0)


def landing_arrow(x, y):
    # 16x16: a violet arrow pointing up (the top row is y 0), a shaft under a head.
    if 6 <= x <= 9 and 7 <= y <= 13:
        return (200, 100, 255, 255)
    if 2 <= y <= 7 and abs(x - 7.5) <= y - 1.5:
        return (200, 100, 255, 255)
    return CLEAR


def finger_ring(x, y):
    # 32x32: an orange ring two and a half texels wide, open in the middle so the play shows
    # through under the finger.
    d = distance(x, y, 15.5, 15.5)
    if 11.5 <= d <= 14.0:
        return (255, 150, 40, 255)
    return CLEAR


def recharge_bar(x, y):
    # 32x8: a pale yellow bar with a darker rim, so it reads against sky and ground alike.
    if x in (0, 31) or y in (0, 7):
        return (150, 120, 40, 255)
    return (250, 230, 110, 255)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    images = [
        ("LandingArrow", (16, 16), landing_arrow),
        ("FingerRing", (32, 32), finger_ring),
        ("RechargeBar", (32, 8), recharge_bar),
    ]
    for name, size, pixel in images:
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
