#!/usr/bin/env python3
"""Draws the guided tutorial's images as small RGBA PNGs beside this script: the five task icons
and the practice target.

The images are committed; run this again only to change them. Each task icon is a white disc
with a dark mark of its gesture, so that the tint the tutorial gives it is what the disc shows: a
test reads a done task's icon as white at the disc's top, clear of the mark.
"""
import os

from draw_images import distance, write_png

CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
MARK = (30, 50, 110, 255)
SIZE = 48
CENTRE = 23.5



def task_icon(mark):
    # 48x48: the white disc, radius 22, with the mark inside radius 16.
    def pixel(x, y):
        if distance(x, y, CENTRE, CENTRE) > 22.0:
            return CLEAR
        return MARK if mark(x - CENTRE, y - CENTRE) else WHITE

    return pixel


def arrow(direction):
    # A thick arrow along x, pointing to the direction's side.
    def mark(dx, dy):
        along = dx * direction
        if -12 <= along <= 2 and abs(dy) <= 3:
            return True
        return 2 <= along <= 12 and abs(dy) <= 12 - along

    return mark


def release(dx, dy):
    # A burst: a ring with four short rays.
    d = (dx * dx + dy * dy) ** 0.5
    if 5 <= d <= 8:
        return True
    return 11 <= d <= 15 and (abs(dx) <= 2 or abs(dy) <= 2)


def charge(dx, dy):
    # A filled dot inside a ring: the charge building up.
    d = (dx * dx + dy * dy) ** 0.5
    return d <= 5 or 10 <= d <= 14


def gesture(dx, dy):
    # Two fingertips side by side.
    return distance(dx, dy, -6, 2) <= 5 or distance(dx, dy, 6, 2) <= 5


def practice_target(x, y):
    # 32x32: red and white rings around a red bull's-eye.
    d = distance(x, y, 15.5, 15.5)
    if d > 15.0:
        return CLEAR
    return (220, 40, 40, 255) if int(d // 4) % 2 == 0 else WHITE


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    images = [
        ("TaskLeftCharge", (SIZE, SIZE), task_icon(arrow(-1))),
        ("TaskRightCharge", (SIZE, SIZE), task_icon(arrow(1))),
        ("TaskRelease", (SIZE, SIZE), task_icon(release)),
        ("TaskCharge", (SIZE, SIZE), task_icon(charge)),
        ("TaskGesture", (SIZE, SIZE), task_icon(gesture)),
        ("PracticeTarget", (32, 32), practice_target),
    ]
    for name, size, pixel in images:
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
