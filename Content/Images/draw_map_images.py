#!/usr/bin/env python3
"""Draws the world map's images as small RGBA PNGs beside this script.

The images are committed; run this again only to change them. Like draw_images.py, every texel
comes from plain arithmetic, so a test can compute what a texel should be.
"""
import os

from draw_images import distance, write_png

CLEAR = (0, 0, 0, 0)

# The five stage kinds' node colours, fill and rim: plain, dark, special, and the two cave kinds.
NODE_KINDS = (
    ("MapNodePlain", (90, 170, 240), (30, 70, 140)),
    ("MapNodeDark", (120, 90, 170), (50, 30, 90)),
    ("MapNodeSpecial", (250, 200, 60), (160, 100, 20)),
    ("MapNodeCave", (180, 120, 80), (90, 55, 30)),
    ("MapNodeDeepCave", (110, 200, 130), (40, 100, 60)),
)



def map_node(fill, rim):
    # 48x48: a disc with a 4-texel rim and a lighter spot up and to the left.
    def pixel(x, y):
        d = distance(x, y, 23.5, 23.5)
        if d > 22.5:
            return CLEAR
        if d > 18.5:
            return rim + (255,)
        if distance(x, y, 17, 16) <= 5:
            return tuple(min(255, c + 60) for c in fill) + (255,)
        return fill + (255,)

    return pixel


def node_highlight(x, y):
    # 48x48: the special node's highlight, a white disc with a gold rim and a gold star inside.
    d = distance(x, y, 23.5, 23.5)
    if d > 22.5:
        return CLEAR
    if d > 18.5:
        return (250, 190, 40, 255)
    dx, dy = abs(x - 23.5), abs(y - 23.5)
    if dx * dy < 18.0 and dx + dy < 14.0:
        return (250, 190, 40, 255)
    return (255, 255, 245, 255)


def node_ring(x, y):
    # 64x64: the mark of a node the pawn may walk to, a white ring 4 texels wide.
    d = distance(x, y, 31.5, 31.5)
    return (255, 255, 255, 255) if 26.5 <= d <= 30.5 else CLEAR


def completed_mark(x, y):
    # 24x24: a green disc with a white tick.
    d = distance(x, y, 11.5, 11.5)
    if d > 11.5:
        return CLEAR
    on_short = 5 <= x <= 10 and abs((y - 12) - (x - 5)) < 1.6
    on_long = 9 <= x <= 18 and abs((y - 17) + (x - 10) * 1.1) < 1.6
    if on_short or on_long:
        return (255, 255, 255, 255)
    return (40, 170, 70, 255)


def connector_dot(x, y):
    # 16x8: one dot of a connector, repeated along it by a tiled image; clear between the dots.
    return (255, 255, 255, 255) if distance(x, y, 7.5, 3.5) <= 3.0 else CLEAR


def pawn(x, y):
    # 32x40: a red game piece, a round head over a flared body on a flat base.
    if distance(x, y, 15.5, 9.5) <= 7.5:
        return (255, 150, 150, 255) if distance(x, y, 13, 7) <= 2 else (220, 50, 60, 255)
    if 17 <= y <= 35:
        half = 4.0 + (y - 17) * 8.0 / 18.0
        if abs(x - 15.5) <= half:
            return (220, 50, 60, 255) if y < 33 else (150, 30, 40, 255)
    return CLEAR


def pawn_shadow(x, y):
    # 32x12: a soft dark ellipse under the pawn.
    d = ((x - 15.5) ** 2 / 256.0 + (y - 5.5) ** 2 / 36.0) ** 0.5
    return (0, 0, 0, round(160 * (1.0 - d))) if d < 1.0 else CLEAR


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    images = [(name, (48, 48), map_node(fill, rim)) for name, fill, rim in NODE_KINDS]
    images += [
        ("MapNodeHighlight", (48, 48), node_highlight),
        ("MapNodeRing", (64, 64), node_ring),
        ("MapCompleted", (24, 24), completed_mark),
        ("MapConnectorDot", (16, 8), connector_dot),
        ("MapPawn", (32, 40), pawn),
        ("MapPawnShadow", (32, 12), pawn_shadow),
    ]
    for name, size, pixel in images:
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
