#!/usr/bin/env python3
"""Draws the level's scenery images as small RGBA PNGs beside this script: the far hills of the
repeating strip, a cloud, the decorations (a rock and a plant), a ground vent, the smoke wisp's
line texture and the six pieces and the end piece of the slot row along the ground.

The images are mostly light grey, so that the level's tint and the palettes colour them.

The images are committed; run this again only to change them.
"""
import math
import os

from draw_images import distance, write_png

CLEAR = (0, 0, 0, 0)


def grey(level, alpha=255):
    return (level, level, level, alpha)


def hills(x, y):
    # 256x32: rolling hills whose ends meet, so that tiles side by side join; stretched over half
    # the strip, each of the five bumps is about forty units wide.
    top = 18 + 6 * math.sin(x / 256 * 10 * math.pi) + 4 * math.sin(x / 256 * 26 * math.pi)
    if y < 32 - top:
        return CLEAR
    return grey(200 if (x + 2 * y) % 11 else 180)


def cloud(x, y):
    # 32x16: three overlapping puffs.
    for cx, cy, r in ((10, 9, 6), (18, 7, 7), (25, 10, 5)):
        if distance(x, y, cx, cy) <= r:
            return grey(250, 220)
    return CLEAR


def rock(x, y):
    # 16x16: a lumpy boulder resting on its flat bottom.
    if distance(x, y, 7.5, 10) > 7 or y < 3:
        return CLEAR
    return grey(150 if distance(x, y, 5, 7) > 3 else 200)


def plant(x, y):
    # 16x16: three blades from a common root.
    for lean in (-0.45, 0.0, 0.45):
        if y <= 15 and abs((x - 7.5) - lean * (15 - y)) <= 1.1 and y >= 2 + abs(lean) * 6:
            return grey(210)
    return CLEAR


def vent(x, y):
    # 16x8: a squat chimney with a dark mouth.
    if y < 2 or x < 2 or x > 13:
        return CLEAR
    if y < 4 and 4 <= x <= 11:
        return grey(40)
    return grey(170)


def wisp(x, y):
    # 32x8: a soft band fading across and along, for the smoke line.
    across = 1 - abs(y - 3.5) / 4
    along = 1 - x / 32
    return grey(235, int(255 * max(0.0, across) * (0.35 + 0.65 * along)))


def slot_piece(kind):
    # 16x16: six distinct ground pieces, each a simple silhouette.
    def pixel(x, y):
        u, v = x - 7.5, 15 - y
        inside = [
            abs(u) <= 6 and v <= 6,  # a crate
            distance(x, y, 7.5, 15) <= 7,  # a dome
            abs(u) <= 7 - v * 0.5 and v <= 12,  # a cone
            abs(u) <= 2 and v <= 13 or (abs(u) <= 6 and 8 <= v <= 10),  # a post with a bar
            (abs(u) <= 6 and v <= 3) or (abs(u + 3) <= 2 and v <= 9),  # a stump with a pipe
            abs(u) + abs(v - 6) <= 6,  # a diamond stone
        ][kind]
        if not inside:
            return CLEAR
        return grey(120 + 20 * kind)

    return pixel


def end_piece(x, y):
    # 16x16: a slope down to the ground.
    return grey(160) if (15 - y) <= 15 - x else CLEAR


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    images = [
        ("SceneryHills", (256, 32), hills),
        ("SceneryCloud", (32, 16), cloud),
        ("SceneryRock", (16, 16), rock),
        ("SceneryPlant", (16, 16), plant),
        ("SceneryVent", (16, 8), vent),
        ("SmokeWisp", (32, 8), wisp),
        ("SlotEnd", (16, 16), end_piece),
    ] + [("SlotPiece%d" % (i + 1), (16, 16), slot_piece(i)) for i in range(6)]
    for name, size, pixel in images:
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
