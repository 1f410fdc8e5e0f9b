#!/usr/bin/env python3
"""Draws the bosses' images as small RGBA PNGs beside this script: the beam boss, the main boss,
the companion, the arena, the boss health bar's frame, the bombs and their blasts.

The images are committed; run this again only to change them. Like draw_images.py, every texel
comes from plain arithmetic.
"""
import math
import os

from draw_images import write_png

CLEAR = (0, 0, 0, 0)


def radius(x, y, cx, cy):
    return math.hypot(x - cx, y - cy)


def shade(colour, factor, alpha=255):
    return tuple(min(255, max(0, round(c * factor))) for c in colour) + (alpha,)


# The beam boss: a violet armoured disc with a single lens, facing right.
BEAM_VIOLET = (150, 70, 200)


def beam_boss_body(x, y):
    # 48x48: the armoured disc with two fins, darker toward its rim.
    d = radius(x, y, 23.5, 23.5)
    if d <= 18:
        if 6.5 <= d <= 8:
            return (60, 20, 80, 255)  # the lens socket
        return shade(BEAM_VIOLET, 1.15 - d / 40.0)
    if 18 < d <= 20:
        return (70, 30, 100, 255)
    if abs(y - 23.5) <= 3 and (x < 6 or x > 41) and 1 <= x <= 46:
        return (200, 160, 240, 255)  # the fins
    return CLEAR


def beam_boss_visual(x, y):
    # 16x16: the lens, a hot eye that the visual turns toward its target.
    d = radius(x, y, 7.5, 7.5)
    if d > 7:
        return CLEAR
    if radius(x, y, 10, 7.5) <= 2:
        return (255, 255, 255, 255)
    return (255, round(80 + 20 * d), 60, 255)


def beam_charge_glow(x, y):
    # 32x32: a magenta glow, brightest at the centre.
    d = radius(x, y, 15.5, 15.5)
    alpha = max(0.0, 1.0 - d / 16.0) ** 1.5
    return (255, 120, 255, round(255 * alpha))


def beam_shot(x, y):
    # 64x16: the large beam shot, a white core in a violet sheath, fading at its tail (left).
    d = abs(y - 7.5)
    if d > 7.5:
        return CLEAR
    fade = min(1.0, x / 12.0)
    if d < 2.5:
        return (255, 255, 255, round(255 * fade))
    return (210, 110, 255, round(255 * fade * (1.0 - d / 8.0)))


# The main boss: a red-brown hulk inside a shell of light.
MAIN_RED = (190, 50, 40)


def main_boss_body(x, y):
    # 64x64: the hulk, with horns and two eyes.
    d = radius(x, y, 31.5, 34)
    if d <= 24:
        for ex in (23, 40):
            e = radius(x, y, ex, 28)
            if e <= 4:
                return (255, 230, 80, 255) if e > 1.5 else (40, 10, 10, 255)
        if 40 <= y <= 44 and 20 <= x <= 43 and (x // 3) % 2 == 0:
            return (240, 240, 220, 255)  # teeth
        return shade(MAIN_RED, 1.2 - d / 48.0)
    for hx in (12, 51):
        if abs(x - hx) <= 4 - (16 - y) / 4 and 4 <= y <= 16:
            return (230, 220, 190, 255)  # horns
    return CLEAR


def main_boss_shell(x, y):
    # 64x64: the shield shell, a pale blue ring over the boss.
    d = radius(x, y, 31.5, 31.5)
    if 26 <= d <= 31:
        return (120, 200, 255, round(200 - 20 * abs(d - 28.5)))
    if d < 26:
        return (120, 200, 255, 30)
    return CLEAR


def main_boss_hit_flash(x, y):
    # 64x64: the white flash of a hit, round and soft.
    d = radius(x, y, 31.5, 31.5)
    alpha = max(0.0, 1.0 - d / 30.0)
    return (255, 255, 255, round(230 * alpha))


def main_boss_growth(stage):
    # 32x32 each: the glowing core that grows with each hit the shield takes, redder by stage.
    reach = 6 + 4 * stage

    def pixel(x, y):
        d = radius(x, y, 15.5, 15.5)
        if d > reach:
            return CLEAR
        return (255, round(200 - 50 * stage), round(80 - 25 * stage), round(255 * (1.0 - 0.5 * d / reach)))

    return pixel


# The companion: a small green flyer with a visor.
def companion_body(x, y):
    # 32x32: a rounded hull with a tail, facing right.
    if radius(x, y, 17, 16) <= 10:
        return (70, 190, 120, 255) if y < 18 else (40, 130, 80, 255)
    if 3 <= x <= 9 and abs(y - 16) <= (x - 2) * 0.6:
        return (40, 130, 80, 255)
    return CLEAR


def companion_visor(x, y):
    # 16x8: the visor, a cyan band with a glint.
    if not (1 <= x <= 14 and 1 <= y <= 6):
        return CLEAR
    if x == 11 and y == 2:
        return (255, 255, 255, 255)
    return (80, 230, 255, 255)


def companion_shot(x, y):
    # 12x4: a green bolt.
    d = abs(y - 1.5)
    return (200, 255, 200, 255) if d < 1 else (60, 220, 110, 255)


# The arena.
def arena_floor(x, y):
    # 16x16: dark plates with a lit seam.
    if y == 0 or x == 0:
        return (90, 60, 120, 255)
    return (40, 30, 55, 255) if (x + y) % 7 else (50, 38, 68, 255)


def arena_backdrop(x, y):
    # 4x64: deep violet to black, top to bottom.
    t = y / 63.0
    return (round(60 * (1 - t)), round(20 * (1 - t)), round(90 * (1 - t) + 10), 255)


def arena_marker(tint):
    # 16x16 each: a diamond marker of the arena's corners.
    def pixel(x, y):
        d = abs(x - 7.5) + abs(y - 7.5)
        if d > 7.5:
            return CLEAR
        return shade(tint, 1.0 if d > 4 else 1.4)

    return pixel


MARKER_TINTS = ((220, 80, 80), (80, 200, 90), (90, 140, 255), (240, 210, 70))


def boss_bar_frame(x, y):
    # 24x12: the health bar's frame, a gold border on a dark inside.
    if x in (0, 23) or y in (0, 11):
        return (250, 210, 90, 255)
    if x in (1, 22) or y in (1, 10):
        return (150, 110, 40, 255)
    return (20, 10, 20, 200)


# The bombs darken as their fuse burns.
def bomb(factor):
    def pixel(x, y):
        if 7 <= x <= 8 and 0 <= y <= 3:
            return (240, 200, 80, 255)  # the fuse
        d = radius(x, y, 7.5, 9)
        if d > 6.5:
            return CLEAR
        if radius(x, y, 5.5, 7) <= 1.5:
            return (255, 255, 255, 255)
        return shade((200, 60, 50), factor)

    return pixel


def blast_ring(x, y):
    # 32x32: an orange ring, hot at its middle line.
    d = radius(x, y, 15.5, 15.5)
    if d > 15.5 or d < 9:
        return CLEAR
    edge = 1.0 - abs(d - 12.5) / 3.5
    return (255, round(150 + 100 * edge), 60, round(255 * edge))


def collapse_swirl(x, y):
    # 32x32: a violet spiral drawn inward.
    d = radius(x, y, 15.5, 15.5)
    if d > 15.5 or d < 1:
        return CLEAR
    angle = math.atan2(y - 15.5, x - 15.5)
    arm = math.cos(2 * angle + d / 2.5)
    if arm < 0.3:
        return CLEAR
    return (200, 120, 255, round(255 * arm * (1.0 - d / 18.0)))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    images = [
        ("BeamBossBody", (48, 48), beam_boss_body),
        ("BeamBossVisual", (16, 16), beam_boss_visual),
        ("BeamChargeGlow", (32, 32), beam_charge_glow),
        ("BeamShot", (64, 16), beam_shot),
        ("MainBossBody", (64, 64), main_boss_body),
        ("MainBossShell", (64, 64), main_boss_shell),
        ("MainBossHitFlash", (64, 64), main_boss_hit_flash),
        ("CompanionBody", (32, 32), companion_body),
        ("CompanionVisor", (16, 8), companion_visor),
        ("CompanionShot", (12, 4), companion_shot),
        ("ArenaFloor", (16, 16), arena_floor),
        ("ArenaBackdrop", (4, 64), arena_backdrop),
        ("BossBarFrame", (24, 12), boss_bar_frame),
        ("BlastRing", (32, 32), blast_ring),
        ("CollapseSwirl", (32, 32), collapse_swirl),
    ]
    images += [("MainBossGrowth%d" % (stage + 1), (32, 32), main_boss_growth(stage)) for stage in range(3)]
    images += [("ArenaMarker%d" % (i + 1), (16, 16), arena_marker(tint)) for i, tint in enumerate(MARKER_TINTS)]
    images += [("Bomb%d" % (i + 1), (16, 16), bomb(factor)) for i, factor in enumerate((1.0, 0.6, 0.3))]
    for name, size, pixel in images:
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
