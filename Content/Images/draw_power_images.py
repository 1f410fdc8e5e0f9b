#!/usr/bin/env python3
"""Draws the level's power-up images as small RGBA PNGs beside this script: the boost and ghost
buttons' icons, and the glint a collected coin leaves.

The images are committed; run this again only to change them.
"""
import os

from draw_images import distance, write_png

CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
NAVY = (25, 35, 80, 255)


def glint(x, y):
    # 16x16: a four-pointed white star fading to its tips.
    dx, dy = abs(x - 7.5), abs(y - 7.5)
    reach = max(dx, dy)
    if min(dx, dy) > 1.5 or reach > 7.5:
        return CLEAR if distance(x, y, 7.5, 7.5) > 2.5 else WHITE
    return (255, 250, 210, int(255 * (1 - reach / 8)))


def round_button(mark, colour):
    # 48x48: a navy disc with a white rim and a coloured mark.
    def pixel(x, y):
        d = distance(x, y, 23.5, 23.5)
        if d > 22.5:
            return CLEAR
        if d > 19.5:
            return WHITE
        return colour if mark(x - 23.5, y - 23.5) else NAVY

    return pixel


def boost_mark(dx, dy):
    # Two chevrons pointing right.
    for shift in (-6, 5):
        u = dx - shift
        if abs(dy) <= 10 and abs(u - (4 - abs(dy) * 0.6)) <= 2.2 and u <= 4:
            return True
    return False


def ghost_mark(dx, dy):
    # A ghost's outline: a round head over a wavy hem, with two eyes.
    if distance(dx, dy, -4, -3) <= 2 or distance(dx, dy, 4, -3) <= 2:
        return False
    if dy < 0:
        return distance(dx, dy, 0, 0) <= 10
    hem = 9 - (2 if int(dx + 12) // 4 % 2 else 0)
    return abs(dx) <= 10 and dy <= hem


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    images = [
        ("CoinPickupGlint", (16, 16), glint),
        ("BoostIcon", (48, 48), round_button(boost_mark, (255, 190, 60, 255))),
        ("GhostIcon", (48, 48), round_button(ghost_mark, (200, 235, 255, 255))),
    ]
    for name, size, pixel in images:
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
