#!/usr/bin/env python3
"""Draws the conversation panel's speaker portraits as 64x64 RGBA PNGs beside this script.

Each is a face of plain shapes on a round backdrop with a light rim, clear outside it. The images
are committed; run this again only to change them. Like draw_images.py, every texel comes from
plain arithmetic, so a test can compute what a texel should be.
"""
import os

from draw_images import distance, write_png

CLEAR = (0, 0, 0, 0)
RIM = (220, 230, 255, 255)
SKIN = (240, 200, 160, 255)
DARK = (25, 25, 35, 255)
WHITE = (255, 255, 255, 255)



def in_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def eyes(x, y, centres, radius=3.5, pupil=1.6):
    # White eyes with dark pupils around the centres; None outside them.
    for cx, cy in centres:
        d = distance(x, y, cx, cy)
        if d <= radius:
            return DARK if d <= pupil else WHITE
    return None


def portrait(backdrop, face):
    # The round backdrop (radius 31.5) with a 2-texel rim; `face` draws over it and returns None
    # where the backdrop shows.
    def pixel(x, y):
        d = distance(x, y, 31.5, 31.5)
        if d > 31.5:
            return CLEAR
        if d > 29.5:
            return RIM
        drawn = face(x, y)
        return drawn if drawn else backdrop

    return pixel


def pilot_face(x, y):
    # A round face under a blue helmet with a tinted visor pushed up on it.
    if 12 <= y <= 27 and in_ellipse(x, y, 31.5, 28, 18, 17):
        return (120, 200, 240, 255) if 17 <= y <= 23 and abs(x - 31.5) <= 13 else (40, 80, 170, 255)
    if in_ellipse(x, y, 31.5, 36, 14, 16):
        e = eyes(x, y, ((25, 34), (38, 34)))
        if e:
            return e
        if 44 <= y <= 45 and abs(x - 31.5) <= 5:
            return (170, 70, 70, 255)  # the mouth
        return SKIN
    return None


def mechanic_face(x, y):
    # A square-jawed face with an orange cap and its brim, and a moustache.
    if 10 <= y <= 22 and abs(x - 31.5) <= 15 - max(0, 16 - y) * 0.8:
        return (235, 130, 40, 255)
    if 22 < y <= 25 and 14 <= x <= 52:
        return (180, 90, 20, 255)  # the brim, longer to the right
    if 25 < y <= 50 and abs(x - 31.5) <= 13:
        e = eyes(x, y, ((25, 32), (38, 32)))
        if e:
            return e
        if 40 <= y <= 42 and abs(x - 31.5) <= 7:
            return (90, 60, 40, 255)  # the moustache
        if 45 <= y <= 46 and abs(x - 31.5) <= 4:
            return (170, 70, 70, 255)
        return (225, 180, 140, 255)
    return None


def companion_face(x, y):
    # A small robot: a grey square head with one big cyan eye, an antenna and a grille mouth.
    if abs(x - 31.5) <= 1 and 8 <= y <= 16:
        return (180, 180, 190, 255)
    if distance(x, y, 31.5, 7) <= 3:
        return (255, 90, 90, 255)  # the antenna's light
    if 16 <= y <= 50 and abs(x - 31.5) <= 17:
        d = distance(x, y, 31.5, 29)
        if d <= 8:
            return WHITE if d <= 2.5 else (60, 220, 240, 255)
        if 40 <= y <= 45 and abs(x - 31.5) <= 9:
            return DARK if x % 3 == 0 else (120, 120, 130, 255)
        return (150, 155, 170, 255)
    return None


def beam_boss_face(x, y):
    # An angular red mask, narrowing to its chin, with one glowing slit for an eye.
    half = 20 if y <= 34 else 20 - (y - 34) * 1.1
    if 10 <= y <= 52 and abs(x - 31.5) <= half:
        if 26 <= y <= 31 and abs(x - 31.5) <= 14:
            return (255, 250, 200, 255) if 28 <= y <= 29 else (255, 200, 40, 255)
        if 41 <= y <= 43 and abs(x - 31.5) <= 6:
            return DARK
        return (190, 40, 40, 255) if abs(x - 31.5) > half - 3 else (150, 25, 30, 255)
    return None


def swarm_queen_face(x, y):
    # A purple oval head under a crown of three points, with four small eyes in two rows.
    if 8 <= y <= 20 and 16 <= x <= 47:
        points = min(abs(x - cx) for cx in (18, 31.5, 45))
        if y >= 14 or points <= (y - 8) * 0.6:
            return (250, 210, 60, 255)
    if in_ellipse(x, y, 31.5, 36, 16, 18):
        e = eyes(x, y, ((24, 30), (39, 30), (26, 37), (37, 37)), 2.6, 1.2)
        if e:
            return (255, 80, 80, 255) if e == DARK else (255, 230, 120, 255)
        if 45 <= y <= 47 and abs(x - 31.5) <= 6:
            return DARK
        return (130, 60, 170, 255)
    return None


def stranger_face(x, y):
    # A dark hood with the face in its shadow: only two pale eyes show.
    if in_ellipse(x, y, 31.5, 36, 20, 24):
        if in_ellipse(x, y, 31.5, 38, 12, 13):
            for ex in (26, 37):
                if distance(x, y, ex, 36) <= 2.2:
                    return (200, 255, 230, 255)
            return (15, 15, 25, 255)
        return (70, 60, 90, 255)
    return None


BACKDROP = (30, 45, 80, 255)

PORTRAITS = (
    ("PortraitPilot", portrait(BACKDROP, pilot_face)),
    ("PortraitMechanic", portrait(BACKDROP, mechanic_face)),
    ("PortraitCompanion", portrait(BACKDROP, companion_face)),
    ("PortraitBeamBoss", portrait((60, 20, 30, 255), beam_boss_face)),
    ("PortraitSwarmQueen", portrait((40, 20, 60, 255), swarm_queen_face)),
    ("PortraitStranger", portrait((10, 12, 30, 255), stranger_face)),
)

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, pixel in PORTRAITS:
        write_png(os.path.join(here, name + ".png"), 64, 64, pixel)
