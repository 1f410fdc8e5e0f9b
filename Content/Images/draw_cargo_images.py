#!/usr/bin/env python3
"""Draws the cargo and target levels' images as small RGBA PNGs beside this script.

The creature kinds of those levels, the sticker and the nests, the splitting hazard's four sizes,
the structure and its turret, the targets, the cargo crate with its piles, landing pad and
release marker, the objective's gauge, the alert icon and the HUD marker arrow. The images are
committed; run this again only to change them. Every texel comes from plain arithmetic.
"""
import math
import os

from draw_images import write_png

CLEAR = (0, 0, 0, 0)


def opaque(rgb):
    return rgb + (255,)


def disc(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def eyes(x, y, ey, xs):
    for ex in xs:
        d2 = (x - ex) ** 2 + (y - ey) ** 2
        if d2 <= 4:
            return (255, 255, 255, 255) if d2 > 1 else (20, 20, 30, 255)
    return None


def cargo_grabber(body, claw):
    # 24x24: a round walker with a claw hanging under it and two legs, facing right.
    def pixel(x, y):
        e = eyes(x, y, 8, (11, 16))
        if e and disc(x, y, 12, 9, 7.5):
            return e
        if disc(x, y, 12, 9, 7.5):
            return opaque(body) if y < 12 else opaque(tuple(c * 3 // 4 for c in body))
        if 10 <= x <= 14 and 16 <= y <= 19:
            return opaque(claw)  # the claw's stem
        if 19 <= y <= 21 and (8 <= x <= 10 or 14 <= x <= 16):
            return opaque(claw)  # its two fingers
        if 16 <= y <= 22 and x in (4, 5, 19, 20):
            return (60, 60, 70, 255)  # the legs
        return CLEAR

    return pixel


def fuse_creature(fuse):
    # 24x24: a round bomb with a fuse on top whose spark takes the fuse's tint.
    def pixel(x, y):
        e = eyes(x, y, 13, (9, 15))
        if e and disc(x, y, 12, 14, 8.5):
            return e
        if disc(x, y, 12, 14, 8.5):
            return (60, 60, 75, 255) if not disc(x, y, 9, 10, 2.5) else (140, 140, 160, 255)
        if 12 <= x <= 13 and 3 <= y <= 5:
            return (150, 110, 60, 255)  # the fuse
        if disc(x, y, 12.5, 2, 2):
            return opaque(fuse)  # its spark
        return CLEAR

    return pixel


def leech(x, y):
    # 24x24: a purple slug with a sucker mouth, facing right.
    inside = (x - 11.5) ** 2 / 100 + (y - 13) ** 2 / 30 <= 1
    e = eyes(x, y, 11, (15, 18))
    if e and inside:
        return e
    if disc(x, y, 21, 14, 2.5):
        return (230, 120, 200, 255)  # the sucker
    if inside:
        return (150, 70, 170, 255) if y < 15 else (110, 40, 130, 255)
    return CLEAR


def leech_blob(x, y):
    # 8x8: the sticky blob a leech leaves.
    return (190, 90, 210, 230) if disc(x, y, 3.5, 3.5, 3.2) else CLEAR


def gunner(x, y):
    # 24x24: an armoured box with a long gun to the right.
    if 3 <= x <= 15 and 6 <= y <= 19:
        e = eyes(x, y, 10, (7, 11))
        if e:
            return e
        edge = x in (3, 15) or y in (6, 19)
        return (70, 90, 120, 255) if edge else (110, 140, 180, 255)
    if 16 <= x <= 23 and 12 <= y <= 14:
        return (60, 60, 70, 255)  # the gun
    return CLEAR


def gunner_muzzle(x, y):
    # 8x8: the gunner's muzzle fire, a yellow burst.
    d = math.hypot(x - 3.5, y - 3.5)
    return (255, 220, 90, round(255 * max(0.0, 1.0 - d / 4.0))) if d < 4.0 else CLEAR


def shield_donor(radius):
    # 32x32: a jelly whose cyan halo carries the shields it gives; three sizes.
    def pixel(x, y):
        d = math.hypot(x - 15.5, y - 15.5)
        e = eyes(x, y, 14, (15.5 - radius / 3, 15.5 + radius / 3))
        if e and d <= radius:
            return e
        if d <= radius:
            return (90, 200, 220, 255) if d < radius - 2 else (40, 140, 170, 255)
        if d <= radius + 2:
            return (160, 240, 255, 140)  # the halo
        return CLEAR

    return pixel


def shield_sticker(x, y):
    # 16x16: a small hexagonal shield badge.
    dx, dy = abs(x - 7.5), abs(y - 7.5)
    if dx <= 6 and dy <= 6.5 and dx * 0.5 + dy <= 7:
        return (255, 255, 255, 255) if dx <= 1 and dy <= 4 else (80, 200, 255, 255)
    return CLEAR


def nest(shell, glow):
    # 32x32: a round nest, its mouth lit from inside.
    def pixel(x, y):
        d = math.hypot(x - 15.5, y - 17)
        if d > 13.5:
            return CLEAR
        if disc(x, y, 15.5, 13, 5):
            return opaque(glow)
        ring = int(d) % 4 == 0
        return opaque(tuple(c * 3 // 4 for c in shell)) if ring else opaque(shell)

    return pixel


def hazard(size):
    # A jagged grey rock: its outline wobbles with the angle.
    half = size / 2.0

    def pixel(x, y):
        dx, dy = x - half + 0.5, y - half + 0.5
        d = math.hypot(dx, dy)
        angle = math.atan2(dy, dx)
        edge = (half - 0.5) * (0.82 + 0.18 * math.cos(5 * angle))
        if d > edge:
            return CLEAR
        return (150, 140, 130, 255) if dx + dy < 0 else (100, 92, 85, 255)

    return pixel


def structure(x, y):
    # 32x32: a grey tower with a window band and a dark door.
    if not (4 <= x <= 27 and 2 <= y <= 31):
        return CLEAR
    if 13 <= x <= 18 and 24 <= y <= 31:
        return (40, 40, 50, 255)  # the door
    if 8 <= y <= 10 and x % 4 != 3:
        return (255, 230, 140, 255)  # the windows
    return (150, 155, 165, 255) if x < 16 else (120, 125, 135, 255)


def debris_target(x, y):
    # 16x16: a crate of scrap, red-banded so it reads as a target.
    if not (1 <= x <= 14 and 2 <= y <= 14):
        return CLEAR
    if 6 <= y <= 9:
        return (220, 60, 50, 255)
    return (140, 110, 80, 255) if (x + y) % 5 else (110, 85, 60, 255)


def drifting_target(x, y):
    # 16x16: a floating balloon target, white and red rings.
    d = math.hypot(x - 7.5, y - 7.5)
    if d > 7.4:
        return CLEAR
    return (230, 60, 50, 255) if int(d / 2.5) % 2 == 0 else (250, 250, 250, 255)


def cargo_crate(x, y):
    # 16x16: a wooden crate with a diagonal brace.
    if x in (0, 15) or y in (0, 15):
        return (120, 80, 40, 255)
    if abs(x - y) <= 1:
        return (150, 100, 50, 255)
    return (200, 150, 80, 255) if y % 5 else (170, 120, 60, 255)


def pile(height):
    # 32 wide: a mound of rocks, `height` texels tall, sitting on its bottom row.
    def pixel(x, y):
        top = 31 - height
        curve = top + (height * ((x - 15.5) / 16.0) ** 2)
        if y < curve:
            return CLEAR
        return (130, 110, 90, 255) if (x * 3 + y) % 7 else (100, 85, 70, 255)

    return pixel


def landing_pad(x, y):
    # 32x8: a metal pad with yellow and black edge stripes.
    if y < 2:
        return (255, 210, 40, 255) if (x // 3) % 2 == 0 else (30, 30, 30, 255)
    return (160, 165, 175, 255) if y < 6 else (110, 115, 125, 255)


def release_marker(x, y):
    # 16x16: a green downward chevron over the pad.
    if abs(x - 7.5) <= 7 - abs(y - 4) * 0.0 and y >= 3 and abs(x - 7.5) <= 11 - y and abs(x - 7.5) >= 8 - y:
        return (80, 230, 110, 255)
    return CLEAR


def objective_gauge(x, y):
    # 32x32: a ring, filled radially by its image.
    d = math.hypot(x - 15.5, y - 15.5)
    return (255, 200, 60, 255) if 10 <= d <= 15 else CLEAR


def alert_icon(x, y):
    # 16x16: a red triangle with a white bar and dot.
    if y < 1 or y > 14 or abs(x - 7.5) > (y - 1) * 0.55:
        return CLEAR
    if 7 <= x <= 8 and (4 <= y <= 9 or 11 <= y <= 12):
        return (255, 255, 255, 255)
    return (230, 40, 40, 255)


def turret_base(x, y):
    # 16x16: the turret's dome on the structure's roof.
    if y >= 8 and disc(x, y, 7.5, 15, 7.5):
        return (90, 100, 110, 255)
    return CLEAR


def turret_barrel(x, y):
    # 16x4: the barrel, pointing right (its pivot at the left end).
    return (60, 65, 75, 255) if x < 15 else (230, 230, 240, 255)


def turret_flash(x, y):
    # 16x16: the turret's bright flash, white at the centre.
    d = math.hypot(x - 7.5, y - 7.5)
    return (255, 255, 220, round(255 * max(0.0, 1.0 - d / 8.0))) if d < 8.0 else CLEAR


def muzzle_flash(x, y):
    # 8x8: the barrel's muzzle flash, orange.
    d = math.hypot(x - 3.5, y - 3.5)
    return (255, 160, 60, round(255 * max(0.0, 1.0 - d / 4.0))) if d < 4.0 else CLEAR


def marker_arrow(x, y):
    # 16x16: the HUD's off-screen marker, an arrow pointing right.
    if 2 <= x <= 8 and 6 <= y <= 9:
        return (255, 90, 90, 255)
    if 8 <= x <= 14 and abs(y - 7.5) <= 14 - x:
        return (255, 90, 90, 255)
    return CLEAR


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, size, pixel in (
        ("CargoGrabber", (24, 24), cargo_grabber((220, 170, 60), (90, 90, 100))),
        ("GrabberReplacement", (24, 24), cargo_grabber((210, 80, 60), (60, 60, 70))),
        ("FuseCreatureCalm", (24, 24), fuse_creature((255, 230, 120))),
        ("FuseCreatureLit", (24, 24), fuse_creature((255, 150, 40))),
        ("FuseCreatureHot", (24, 24), fuse_creature((255, 40, 30))),
        ("Leech", (24, 24), leech),
        ("LeechBlob", (8, 8), leech_blob),
        ("Gunner", (24, 24), gunner),
        ("GunnerMuzzle", (8, 8), gunner_muzzle),
        ("ShieldDonorSmall", (32, 32), shield_donor(7)),
        ("ShieldDonorMedium", (32, 32), shield_donor(10)),
        ("ShieldDonorLarge", (32, 32), shield_donor(13)),
        ("ShieldSticker", (16, 16), shield_sticker),
        ("NestRed", (32, 32), nest((150, 70, 60), (255, 180, 80))),
        ("NestBlue", (32, 32), nest((60, 80, 150), (140, 220, 255))),
        ("Hazard1", (8, 8), hazard(8)),
        ("Hazard2", (12, 12), hazard(12)),
        ("Hazard3", (16, 16), hazard(16)),
        ("Hazard4", (24, 24), hazard(24)),
        ("Structure", (32, 32), structure),
        ("DebrisTarget", (16, 16), debris_target),
        ("DriftingTarget", (16, 16), drifting_target),
        ("CargoCrate", (16, 16), cargo_crate),
        ("PileLow", (32, 32), pile(8)),
        ("PileMid", (32, 32), pile(14)),
        ("PileHigh", (32, 32), pile(22)),
        ("LandingPad", (32, 8), landing_pad),
        ("ReleaseMarker", (16, 16), release_marker),
        ("ObjectiveGauge", (32, 32), objective_gauge),
        ("AlertIcon", (16, 16), alert_icon),
        ("TurretBase", (16, 16), turret_base),
        ("TurretBarrel", (16, 4), turret_barrel),
        ("TurretFlash", (16, 16), turret_flash),
        ("MuzzleFlash", (8, 8), muzzle_flash),
        ("MarkerArrow", (16, 16), marker_arrow),
    ):
        write_png(os.path.join(here, name + ".png"), size[0], size[1], pixel)
