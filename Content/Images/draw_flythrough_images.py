#!/usr/bin/env python3
"""Draws the fly-through's four scenery streams as small RGBA PNGs beside this script: distant
streaks, far hills in silhouette, a cloud band and nearer hills in silhouette.

Each image repeats along its width with the period at which its stream wraps (a third of the
streaks' width, a sixteenth of the other bands'), so a stream's jump back by its reach shows no
seam.

The images are committed; run this again only to change them.
"""
import math
import os

from draw_images import write_png

CLEAR = (0, 0, 0, 0)

# The bands' width in texels and the period of the three slow bands.
BAND_WIDTH = 512
BAND_PERIOD = 32
# The streaks' width and period.
STREAK_WIDTH = 384
STREAK_PERIOD = 128


def streaks(x, y):
    # 384x32: thin pale streaks on rows spread down the band, each row's streaks at its own
    # offsets and lengths within the 128-texel period.
    u = x % STREAK_PERIOD
    for row, start, length in ((3, 10, 40), (7, 70, 30), (12, 30, 55), (16, 95, 25),
                               (20, 5, 35), (24, 60, 45), (28, 100, 20)):
        along = (u - start) % STREAK_PERIOD
        if y == row and along < length:
            # Brighter at the head (the right end), fading toward the tail.
            return (235, 240, 255, int(60 + 170 * along / length))
    return CLEAR


def hills(colour, bumps, height):
    # 512x32 silhouettes, solid to their bottom row, whose outline repeats every 32 texels and
    # dips to half of `height`; `bumps` waves per period.
    def pixel(x, y):
        phase = 2 * math.pi * (x % BAND_PERIOD) / BAND_PERIOD
        top = height * (0.75 + 0.15 * math.sin(phase) + 0.1 * math.sin(bumps * phase + 1.0))
        return colour if y >= 32 - top else CLEAR
    return pixel


def cloud_band(x, y):
    # 512x32: a soft band, thickest in its middle rows, with a puff every half period.
    phase = 2 * math.pi * (x % BAND_PERIOD) / BAND_PERIOD
    half_thickness = 6 + 4 * abs(math.sin(phase))
    across = 1 - abs(y - 16) / half_thickness
    if across <= 0:
        return CLEAR
    return (236, 240, 250, int(200 * min(1.0, across * 1.6)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    images = {
        "FlyStreaks.png": (STREAK_WIDTH, streaks),
        "FlyHillsFar.png": (BAND_WIDTH, hills((96, 108, 150, 255), 3, 24)),
        "FlyCloudBand.png": (BAND_WIDTH, cloud_band),
        "FlyHillsNear.png": (BAND_WIDTH, hills((38, 42, 100, 255), 2, 24)),
    }
    for name, (width, pixel) in images.items():
        write_png(os.path.join(here, name), width, 32, pixel)


if __name__ == "__main__":
    main()
