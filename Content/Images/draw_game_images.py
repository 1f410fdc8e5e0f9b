#!/usr/bin/env python3
"""Draws the level's images as small RGBA PNGs beside this script.

The images are committed; run this again only to change them. Like draw_images.py, every texel
comes from plain arithmetic, so a test can compute what a texel should be.
"""
import os

from draw_images import write_png

CLEAR = (0, 0, 0, 0)


def game_ship(x, y):
    # 32x32, facing right: a hull wedge with a cockpit and a tail fin; the left-facing frame is
    # the same image mirrored by the sprite's turn.
    if 6 <= x <= 12 and 6 <= y <= 13 and x - 6 >= 13 - y:
        return (200, 60, 60, 255)  # tail fin above the hull
    if 4 <= x <= 29 and 12 <= y <= 21:
        half = 5.0 * (29 - x) / 25.0 + 0.5
        if abs(y - 16.5) <= half:
            if (x - 18) ** 2 + (y - 15) ** 2 <= 6:
                return (120, 220, 255, 255)  # cockpit
            return (225, 230, 240, 255) if y < 17 else (150, 160, 180, 255)
    if 2 <= x <= 4 and 14 <= y <= 19:
        return (255, 170, 40, 255)  # exhaust
    return CLEAR


def player_shot(x, y):
    # 16x6: a cyan bolt, white at its core.
    d = abs(y - 2.5)
    if d > 2.5 or x < 1:
        return CLEAR
    return (255, 255, 255, 255) if d < 1.0 and x > 6 else (80, 230, 255, 255)


def shot_trail(x, y):
    # 32x4: the trail's gradient, opaque at the shot's end (right) and clear at the tail.
    return (80, 230, 255, round(255 * x / 31))


def creature(x, y):
    # 24x24: a green blob with two eyes and a darker rim.
    d = ((x - 11.5) ** 2 + (y - 12.5) ** 2) ** 0.5
    if d > 10.5:
        return CLEAR
    for ex in (8, 15):
        if (x - ex) ** 2 + (y - 10) ** 2 <= 4:
            return (255, 255, 255, 255) if (x - ex) ** 2 + (y - 10) ** 2 > 1 else (20, 20, 30, 255)
    return (40, 120, 50, 255) if d > 8.5 else (90, 200, 90, 255)


def smoke_puff(x, y):
    # 16x16: a grey puff fading out toward its edge.
    d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
    alpha = max(0.0, 1.0 - d / 8.0)
    return (190, 190, 200, round(255 * alpha))


def spark(x, y):
    # 8x8: a yellow four-pointed star.
    dx, dy = abs(x - 3.5), abs(y - 3.5)
    return (255, 240, 120, 255) if dx * dy < 1.0 and dx + dy < 4.0 else CLEAR


def round_glow(x, y):
    # 32x32: a white glow, its alpha falling with the square of the distance.
    d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
    alpha = max(0.0, 1.0 - (d / 16.0) ** 2)
    return (255, 255, 255, round(255 * alpha))


def ground_tile(x, y):
    # 16x16: grass on its top three rows, earth below with a darker dot every fourth texel.
    if y < 3:
        return (70, 170, 60, 255)
    return (110, 75, 45, 255) if (x + y) % 4 else (85, 55, 35, 255)


def sky(x, y):
    # 4x64: the sky's gradient, deep blue at the top to pale at the horizon.
    t = y / 63
    return (round(30 + 150 * t), round(60 + 140 * t), round(140 + 100 * t), 255)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, size, pixel in (
        ("GameShip", (32, 32), game_ship),
        ("PlayerShot", (16, 6), player_shot),
        ("ShotTrail", (32, 4), shot_trail),
        ("Creature", (24, 24), creature),
        ("SmokePuff", (16, 16), smoke_puff),
        ("Spark", (8, 8), spark),
        ("RoundGlow", (32, 32), round_glow),
        ("GroundTile", (16, 16), ground_tile),
        ("Sky", (4, 64), sky),
    ):
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
