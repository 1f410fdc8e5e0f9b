#!/usr/bin/env python3
"""Draws the default GUI skin's control images as small RGBA PNGs beside this script.

The images are committed; run this again only to change them. Each is a 12x12 panel: a 2-texel
rim and a flat fill, so that a drawn control can be checked texel by texel. Thumbs and toggles are
smaller panels of the same kind.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from draw_images import write_png  # noqa: E402

# file name: (size, rim colour, fill colour)
IMAGES = {
    "box.png": (12, (40, 40, 48, 255), (64, 64, 80, 230)),
    "button.png": (12, (30, 30, 36, 255), (96, 104, 128, 255)),
    "button hover.png": (12, (30, 30, 36, 255), (128, 144, 192, 255)),
    "button active.png": (12, (30, 30, 36, 255), (48, 56, 80, 255)),
    "button on.png": (12, (30, 30, 36, 255), (104, 128, 96, 255)),
    "button on hover.png": (12, (30, 30, 36, 255), (136, 176, 128, 255)),
    "toggle.png": (10, (30, 30, 36, 255), (80, 80, 96, 255)),
    "toggle hover.png": (10, (30, 30, 36, 255), (112, 112, 144, 255)),
    "toggle active.png": (10, (30, 30, 36, 255), (56, 56, 72, 255)),
    "toggle on.png": (10, (30, 30, 36, 255), (96, 160, 96, 255)),
    "toggle on hover.png": (10, (30, 30, 36, 255), (128, 192, 128, 255)),
    "toggle on active.png": (10, (30, 30, 36, 255), (72, 120, 72, 255)),
    "textfield.png": (12, (24, 24, 28, 255), (32, 32, 40, 255)),
    "textfield hover.png": (12, (48, 48, 64, 255), (36, 36, 48, 255)),
    "textfield on.png": (12, (96, 112, 160, 255), (40, 40, 56, 255)),
    "window.png": (12, (24, 24, 28, 255), (56, 56, 64, 240)),
    "window on.png": (12, (80, 88, 120, 255), (60, 60, 72, 240)),
    "horizontalslider.png": (12, (24, 24, 28, 255), (48, 48, 56, 255)),
    "verticalslider.png": (12, (24, 24, 28, 255), (48, 48, 56, 255)),
    "slider thumb.png": (8, (30, 30, 36, 255), (160, 160, 176, 255)),
    "slidert humb hover.png": (8, (30, 30, 36, 255), (192, 192, 224, 255)),
    "slider thumb active.png": (8, (30, 30, 36, 255), (128, 128, 144, 255)),
    "horizontal scrollbar.png": (12, (24, 24, 28, 255), (40, 40, 48, 255)),
    "horizontal scrollbar thumb.png": (12, (30, 30, 36, 255), (112, 112, 128, 255)),
    "vertical scrollbar.png": (12, (24, 24, 28, 255), (40, 40, 48, 255)),
    "vertical scrollbar thumb.png": (12, (30, 30, 36, 255), (112, 112, 128, 255)),
}

RIM = 2


def panel(size, rim, fill):
    def pixel(x, y):
        inside = RIM <= x < size - RIM and RIM <= y < size - RIM
        return fill if inside else rim

    return pixel


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (size, rim, fill) in IMAGES.items():
        write_png(os.path.join(here, name), size, size, panel(size, rim, fill))
