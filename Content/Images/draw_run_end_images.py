#!/usr/bin/env python3
"""Draws the images of the level's end screens as small RGBA PNGs beside this script: the run
results' frame and its two badges, and the pause and give-up buttons' icons.

The images are committed; run this again only to change them.
"""
import os

from draw_images import distance, write_png

CLEAR = (0, 0, 0, 0)
GOLD = (250, 200, 60, 255)
DARK_GOLD = (170, 110, 20, 255)
WHITE = (255, 255, 255, 255)
NAVY = (25, 35, 80, 255)



def results_frame(x, y):
    # 24x24, sliced 8 texels each side: a navy panel inside a 3-texel gold rim.
    edge = min(x, y, 23 - x, 23 - y)
    if edge < 1:
        return DARK_GOLD
    if edge < 3:
        return GOLD
    return (20, 28, 64, 235)


def multiplier_badge(x, y):
    # 32x32: a gold disc with a navy cross, the multiplication's sign.
    if distance(x, y, 15.5, 15.5) > 15.0:
        return CLEAR
    dx, dy = x - 15.5, y - 15.5
    if abs(dx - dy) <= 2.5 and abs(dx) <= 8 or abs(dx + dy) <= 2.5 and abs(dx) <= 8:
        return NAVY
    return GOLD


def coins_badge(x, y):
    # 32x32: a coin, a gold disc with a darker rim and a bright spot.
    d = distance(x, y, 15.5, 15.5)
    if d > 15.0:
        return CLEAR
    if d > 12.0:
        return DARK_GOLD
    if distance(x, y, 11, 10) <= 3:
        return (255, 240, 170, 255)
    return GOLD


def round_button(mark):
    # 48x48: a navy disc with a white rim and a white mark.
    def pixel(x, y):
        d = distance(x, y, 23.5, 23.5)
        if d > 22.5:
            return CLEAR
        if d > 19.5:
            return WHITE
        return WHITE if mark(x - 23.5, y - 23.5) else NAVY

    return pixel


def pause_mark(dx, dy):
    # Two upright bars.
    return abs(dy) <= 9 and 3 <= abs(dx) <= 8


def give_up_mark(dx, dy):
    # A cross.
    return abs(dx) <= 10 and abs(dy) <= 10 and (abs(dx - dy) <= 2.5 or abs(dx + dy) <= 2.5)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    images = [
        ("ResultsFrame", (24, 24), results_frame),
        ("BadgeMultiplier", (32, 32), multiplier_badge),
        ("BadgeCoins", (32, 32), coins_badge),
        ("PauseIcon", (48, 48), round_button(pause_mark)),
        ("GiveUpIcon", (48, 48), round_button(give_up_mark)),
    ]
    for name, size, pixel in images:
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
