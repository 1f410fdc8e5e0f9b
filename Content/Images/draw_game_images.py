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


# The level's creature kinds, 24x24 each, in two tints: the body colour and a darker rim.
GREEN_TINT = ((90, 200, 90), (40, 120, 50))
ORANGE_TINT = ((235, 140, 40), (150, 80, 20))


def eyes(x, y, ys, xs=(8, 15)):
    for ex in xs:
        d2 = (x - ex) ** 2 + (y - ys) ** 2
        if d2 <= 4:
            return (255, 255, 255, 255) if d2 > 1 else (20, 20, 30, 255)
    return None


def patrol_shooter(tint):
    # A saucer: a wide body with a dome and a gun barrel below, facing right.
    body, rim = tint

    def pixel(x, y):
        e = eyes(x, y, 9)
        inside_dome = (x - 11.5) ** 2 / 49 + (y - 9.5) ** 2 / 25 <= 1 and y <= 12
        inside_disc = (x - 11.5) ** 2 / 132 + (y - 14) ** 2 / 12 <= 1
        if e and inside_dome:
            return e
        if inside_dome:
            return body + (255,)
        if inside_disc:
            return rim + (255,) if y >= 15 else body + (255,)
        if 17 <= x <= 22 and 17 <= y <= 18:
            return (70, 70, 80, 255)  # the barrel
        return CLEAR

    return pixel


def splitter(tint):
    # Four lobes around a core: the four small pieces it splits into.
    body, rim = tint

    def pixel(x, y):
        for cx, cy in ((7, 7), (16, 7), (7, 16), (16, 16)):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d <= 5.5:
                return rim + (255,) if d > 4.2 else body + (255,)
        if (x - 11.5) ** 2 + (y - 11.5) ** 2 <= 16:
            return (255, 255, 255, 255) if (x - 11.5) ** 2 + (y - 11.5) ** 2 <= 2 else body + (255,)
        return CLEAR

    return pixel


def drift_chaser(tint):
    # A spiked ball: spikes every 45 degrees around a round body with one eye.
    body, rim = tint

    def pixel(x, y):
        dx, dy = x - 11.5, y - 11.5
        d = (dx * dx + dy * dy) ** 0.5
        if d <= 7.5:
            e = eyes(x, y, 11, (12,))
            return e if e else (rim + (255,) if d > 6 else body + (255,))
        if d <= 11.5 and (abs(dx) < 1.2 or abs(dy) < 1.2 or abs(abs(dx) - abs(dy)) < 1.2):
            return rim + (255,)
        return CLEAR

    return pixel


def creature_shot(x, y):
    # 8x8: a creature's shot, a red ball with a yellow core.
    d = ((x - 3.5) ** 2 + (y - 3.5) ** 2) ** 0.5
    if d <= 1.6:
        return (255, 220, 120, 255)
    if d <= 3.6:
        return (230, 60, 30, 255)
    return CLEAR


def coin_glint(x, y):
    # 8x8: the white four-pointed glint that passes over a coin.
    dx, dy = abs(x - 3.5), abs(y - 3.5)
    return (255, 255, 255, 255) if dx * dy < 0.8 and dx + dy < 4.0 else CLEAR


def heart(x, y):
    # 16x16: a red heart with a light spot.
    u, v = (x - 7.5) / 7.0, (7.0 - y) / 7.0 + 0.15
    inside = (u * u + v * v - 0.7) ** 3 - u * u * v ** 3 <= 0 if abs(u) <= 1.2 else False
    if not inside:
        return CLEAR
    return (255, 190, 190, 255) if (x - 5) ** 2 + (y - 5) ** 2 <= 2 else (220, 40, 60, 255)


def shield_icon(x, y):
    # 16x16: a blue crest, flat at the top and pointed below.
    if y < 2 or y > 14 or x < 2 or x > 13:
        return CLEAR
    half = 6.0 if y <= 8 else 6.0 * (14 - y) / 6.0
    if abs(x - 7.5) > half:
        return CLEAR
    return (200, 235, 255, 255) if abs(x - 7.5) > half - 1.2 or y < 3 else (60, 140, 230, 255)


def explosion_burst(x, y):
    # 32x32: a white-hot centre through yellow to red, fading at the edge.
    d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5 / 16.0
    if d > 1.0:
        return CLEAR
    if d < 0.3:
        return (255, 255, 230, 255)
    if d < 0.6:
        return (255, 200, 60, 255)
    return (230, 70, 30, round(255 * (1.0 - d) / 0.4))


def explosion_spark(x, y):
    # 8x8: an orange fleck, brighter at its centre.
    d = ((x - 3.5) ** 2 + (y - 3.5) ** 2) ** 0.5
    return CLEAR if d > 3.5 else ((255, 230, 150, 255) if d < 1.5 else (255, 130, 30, 255))


def shield_bubble(x, y):
    # 32x32: a clear bubble, its rim light blue and its inside a faint tint.
    d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
    if d > 15.5:
        return CLEAR
    return (170, 220, 255, 200) if d > 13.5 else (120, 190, 255, 40)


def damage_vignette(x, y):
    # 32x32: white, clear in the middle and opaque at the border; the panel's colour tints it.
    d = max(abs(x - 15.5), abs(y - 15.5)) / 15.5
    return (255, 255, 255, round(255 * max(0.0, (d - 0.55) / 0.45)))


def hud_frame(x, y):
    # 24x24, sliced with a border of 8: a dark translucent panel with a light 2-texel edge.
    edge = min(x, y, 23 - x, 23 - y)
    if edge < 2:
        return (220, 230, 255, 255)
    return (20, 30, 60, 170)


def weapon_spread(x, y):
    # 16x16: three yellow rays from the left edge.
    for slope in (-0.5, 0.0, 0.5):
        if 2 <= x <= 14 and abs((y - 7.5) - slope * (x - 2)) < 1.0:
            return (255, 220, 60, 255)
    return CLEAR


def weapon_heavy(x, y):
    # 16x16: one thick red bolt.
    return (240, 80, 60, 255) if 2 <= x <= 13 and abs(y - 7.5) < 2.5 - 0.15 * max(0, x - 9) * 2 else CLEAR


def weapon_extra(x, y):
    # 16x16: a green plus.
    return (80, 220, 120, 255) if (abs(x - 7.5) < 1.6 and 2 <= y <= 13) or (abs(y - 7.5) < 1.6 and 2 <= x <= 13) else CLEAR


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
        ("PatrolShooterGreen", (24, 24), patrol_shooter(GREEN_TINT)),
        ("PatrolShooterOrange", (24, 24), patrol_shooter(ORANGE_TINT)),
        ("SplitterGreen", (24, 24), splitter(GREEN_TINT)),
        ("SplitterOrange", (24, 24), splitter(ORANGE_TINT)),
        ("DriftChaserGreen", (24, 24), drift_chaser(GREEN_TINT)),
        ("DriftChaserOrange", (24, 24), drift_chaser(ORANGE_TINT)),
        ("CreatureShot", (8, 8), creature_shot),
        ("CoinGlint", (8, 8), coin_glint),
        ("Heart", (16, 16), heart),
        ("ShieldIcon", (16, 16), shield_icon),
        ("ExplosionBurst", (32, 32), explosion_burst),
        ("ExplosionSpark", (8, 8), explosion_spark),
        ("ShieldBubble", (32, 32), shield_bubble),
        ("DamageVignette", (32, 32), damage_vignette),
        ("HudFrame", (24, 24), hud_frame),
        ("WeaponSpread", (16, 16), weapon_spread),
        ("WeaponHeavy", (16, 16), weapon_heavy),
        ("WeaponExtra", (16, 16), weapon_extra),
    ):
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
