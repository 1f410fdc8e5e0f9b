#!/usr/bin/env python3
"""Writes square.mod: a four-channel module of one looped 32-byte square-wave sample, played on
channel 1 at period 428 for the 16 rows of one pattern (speed 6, tempo 125: 1.92 s), then the song
ends and would start over. Run it from this folder to rewrite the fixture."""
import struct

SAMPLE = bytes([64] * 16 + [256 - 64] * 16)  # signed 8-bit: +64, then -64
ROWS = 64
CHANNELS = 4


def sample_header(name, data):
    words = len(data) // 2
    return name.ljust(22, b"\0") + struct.pack(">HBBHH", words, 0, 64, 0, words)


def empty_header():
    return b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)


def note(sample, period, effect=0, parameter=0):
    return bytes([(sample & 0xF0) | (period >> 8), period & 0xFF, ((sample & 0x0F) << 4) | effect, parameter])


def pattern():
    rows = []
    for row in range(ROWS):
        cells = [b"\0\0\0\0"] * CHANNELS
        if row == 0:
            cells[0] = note(1, 428)
        if row == 15:
            cells[1] = note(0, 0, 0xD, 0)  # pattern break: the song is 16 rows long
        rows.append(b"".join(cells))
    return b"".join(rows)


def module():
    header = b"square".ljust(20, b"\0")
    header += sample_header(b"square", SAMPLE)
    header += b"".join(empty_header() for _ in range(30))
    header += bytes([1, 127]) + bytes(128) + b"M.K."
    return header + pattern() + SAMPLE


if __name__ == "__main__":
    with open("square.mod", "wb") as out:
        out.write(module())
