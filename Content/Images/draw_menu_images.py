#!/usr/bin/env python3
"""Draws the title, menu, shop and settings screens' images as small RGBA PNGs beside this script.

The images are committed; run this again only to change them. Like draw_images.py, every texel
comes from plain arithmetic, so a test can compute what a texel should be. Panels, buttons, the
slider's track and fill and the hint bubble are nine-slice images: their borders (in the scenes'
sprite lines) keep the rounded rims sharp however far the middle stretches.
"""
import math
import os

from draw_images import write_png

CLEAR = (0, 0, 0, 0)

# The shop's 32 icons sit in an 8 x 4 grid of 32-texel cells, item 0 at the top left, in rows.
ICON_CELL = 32
ICON_COLUMNS = 8
ICON_ROWS = 4

# The icons' glyphs by item id: what each upgrade is drawn as.
ICON_GLYPHS = [
    "heart", "shield", "shield", "shield", "magnet", "gun", "gun", "heart",
    "gun", "arrow", "magnet", "arrow", "shield", "arrow", "shield", "arrow",
    "gun", "gun", "arrow", "gun", "gun", "arrow", "arrow", "heart",
    "heart", "heart", "heart", "arrow", "magnet", "arrow", "arrow", "arrow",
]

# One tint per icon row, so neighbouring items with the same glyph still differ.
ROW_TINTS = [(255, 90, 110), (90, 200, 255), (255, 200, 60), (150, 255, 120)]


def rounded_box(x, y, width, height, radius):
    # The distance outside a box with rounded corners (negative inside).
    cx = min(max(x + 0.5, radius), width - radius)
    cy = min(max(y + 0.5, radius), height - radius)
    return math.hypot(x + 0.5 - cx, y + 0.5 - cy) - radius


def framed(fill, rim, size, radius, rim_width):
    def pixel(x, y):
        d = rounded_box(x, y, size, size, radius)
        if d > 0:
            return CLEAR
        return rim if d > -rim_width else fill
    return pixel


def curtain_door(x, y):
    # 64x32: deep red cloth with soft vertical folds and a gold hem along its bottom rows; the
    # lower door is the same image turned over by its scale.
    if y >= 28:
        return (230, 180, 60, 255)
    fold = 0.75 + 0.25 * math.cos(2 * math.pi * x / 16)
    return (round(150 * fold), round(20 * fold), round(40 * fold), 255)


def slider_handle(x, y):
    # 16x16: a white disc with a grey rim.
    d = math.hypot(x - 7.5, y - 7.5)
    if d > 7.5:
        return CLEAR
    return (160, 160, 170, 255) if d > 6 else (255, 255, 255, 255)


def toggle_box(x, y):
    # 24x24: a white box with a dark check, which the settings tint red or white.
    d = rounded_box(x, y, 24, 24, 4)
    if d > 0:
        return CLEAR
    short_stroke = abs((y - x) - 6) <= 1.5 and 5 <= x <= 10
    long_stroke = abs((x + y) - 26) <= 1.5 and 10 <= x <= 19
    if short_stroke or long_stroke:
        return (40, 40, 50, 255)
    return (255, 255, 255, 255) if d < -2 else (180, 180, 190, 255)


def heart(u, v):
    # u, v from -1 to 1, v down.
    x, y = u * 1.2, -v * 1.2 + 0.3
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def shield(u, v):
    if v < -0.8 or abs(u) > 0.75:
        return False
    return v < 0.2 or abs(u) <= 0.75 * (1 - (v - 0.2) / 0.8)


def gun(u, v):
    barrel = -0.8 <= u <= 0.85 and -0.35 <= v <= 0.0
    grip = -0.75 <= u <= -0.35 and 0.0 <= v <= 0.7
    return barrel or grip


def magnet(u, v):
    r = math.hypot(u, v + 0.1)
    arc = 0.35 <= r <= 0.8 and v + 0.1 >= 0
    legs = (0.35 <= abs(u) <= 0.8) and -0.8 <= v <= -0.1
    return arc or legs


def arrow(u, v):
    head = v <= -0.1 and abs(u) <= (v + 0.9) * 0.9 and v >= -0.9
    shaft = abs(u) <= 0.25 and -0.1 <= v <= 0.85
    return head or shaft


GLYPHS = {"heart": heart, "shield": shield, "gun": gun, "magnet": magnet, "arrow": arrow}


def shop_icons(x, y):
    # 256x128: the 32 icons, each a tinted glyph with a light top edge on a dark round tile.
    column, row = x // ICON_CELL, y // ICON_CELL
    item = row * ICON_COLUMNS + column
    cx, cy = x % ICON_CELL, y % ICON_CELL
    u, v = (cx - 15.5) / 12.0, (cy - 15.5) / 12.0
    tile = rounded_box(cx, cy, ICON_CELL, ICON_CELL, 6)
    if tile > 0:
        return CLEAR
    if GLYPHS[ICON_GLYPHS[item]](u, v):
        tint = ROW_TINTS[row]
        shade = 1.0 if v < 0 else 0.8
        return tuple(round(c * shade) for c in tint) + (255,)
    return (30, 32, 48, 255) if tile < -1.5 else (90, 95, 120, 255)


def sold_mark(x, y):
    # 32x32: a red ring crossed by a red bar, over a half-clear dark disc.
    d = math.hypot(x - 15.5, y - 15.5)
    if d > 15.5:
        return CLEAR
    if d > 12.5 or abs((x - 15.5) + (y - 15.5)) <= 2.5:
        return (220, 40, 50, 255)
    return (20, 20, 30, 160)


def title_glow(x, y):
    # 64x32: a white elliptical glow, fully clear at its edge so the stretched image shows no rim;
    # the tone ramp tints it and sets its alpha.
    d = math.hypot((x - 31.5) / 32.0, (y - 15.5) / 16.0)
    alpha = max(0.0, 1.0 - d) ** 1.5
    return (255, 255, 255, round(255 * alpha))


def hint_marker(x, y):
    # 16x16: a white triangle pointing down.
    return (255, 255, 255, 255) if y >= 3 and abs(x - 7.5) <= (13 - y) * 0.6 else CLEAR


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, size, pixel in (
        ("CurtainDoor", (64, 32), curtain_door),
        ("MenuPanel", (32, 32), framed((28, 34, 60, 235), (120, 140, 200, 255), 32, 8, 3)),
        ("ShopPanel", (32, 32), framed((40, 28, 50, 240), (230, 180, 60, 255), 32, 8, 3)),
        ("MenuButton", (32, 32), framed((240, 150, 40, 255), (255, 230, 150, 255), 32, 8, 2)),
        ("SliderTrack", (16, 16), framed((30, 30, 40, 255), (90, 90, 110, 255), 16, 6, 2)),
        ("SliderFill", (16, 16), framed((255, 140, 30, 255), (255, 200, 120, 255), 16, 6, 2)),
        ("SliderHandle", (16, 16), slider_handle),
        ("ToggleBox", (24, 24), toggle_box),
        ("ShopIcons", (ICON_CELL * ICON_COLUMNS, ICON_CELL * ICON_ROWS), shop_icons),
        ("SoldMark", (32, 32), sold_mark),
        ("HintBubble", (32, 32), framed((255, 255, 255, 245), (60, 70, 110, 255), 32, 10, 2)),
        ("HintMarker", (16, 16), hint_marker),
        ("TitleGlow", (64, 32), title_glow),
    ):
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
