#!/usr/bin/env python3
"""Synthesises the sounds of the .sounds files beside this script as 16-bit PCM WAV files.

    synth_sounds.py <folder>

writes <folder>/Sounds/<name>.wav for every block, a folder the data builder reads with
"-generated <folder>". Nothing binary is committed: the files are made again from their
descriptions, the same bytes on every run (the noise comes from a fixed seed).

A .sounds file holds blocks in the content description's form: an unindented "<kind> <name>" line,
then indented "<key> <values>" lines; "#" starts a comment line.

    sound <name>                  one voice
        voice sine|square|triangle|noise
        pitch <hertz> [<hertz>]   the start and, gliding linearly, the end pitch
        seconds <s>               up to 600
        envelope <a> <d> <s> <r>  attack, decay and release seconds, sustain level 0..1
        volume <0..1>             the peak level
        rate <hertz>              8000 to 48000 (44100)
        loop                      made to repeat: no envelope, whole cycles of the start pitch

    music <name>                  voices playing notes together, at 44100 Hz
        tempo <beats per minute>
        measures <count>          of four beats each
        notes <voice> <pattern>   one line per voice

A pattern is one or more measures separated by "|"; each measure's steps share its four beats
equally, and the measures repeat in order until the piece's measures are filled. A step is a note
(C4, F#3, Bb5: A4 is 440 Hz), "-" holding the note before it, or "." a rest.

A fault stops the script with "<file>:<line>: <cause>" and writes nothing.
"""
import array
import glob
import math
import os
import random
import re
import struct
import sys

MAX_SECONDS = 600.0
MIN_RATE = 8000
MAX_RATE = 48000
DEFAULT_RATE = 44100
MUSIC_RATE = 44100
MUSIC_VOLUME = 0.6
NOISE_SEED = 20240601
VOICES = ("sine", "square", "triangle", "noise")
# Each note of a piece fades in and out this fast, so that notes do not click.
NOTE_FADE_SECONDS = 0.005
NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


class SoundFault(Exception):
    def __init__(self, path, line, cause):
        super().__init__(f"{path}:{line}: {cause}")


def read_blocks(path):
    """The blocks of one file: (kind, name, line, [(key, values, line), ...])."""
    blocks = []
    with open(path, encoding="utf-8") as source:
        for number, raw in enumerate(source, 1):
            text = raw.rstrip("\r\n")
            stripped = text.strip(" ")
            if not stripped or stripped.startswith("#"):
                continue
            if "\t" in text:
                raise SoundFault(path, number, "tab character")
            words = stripped.split()
            if not text.startswith(" "):
                if len(words) != 2:
                    raise SoundFault(path, number, f"a block line is '<kind> <name>', not '{stripped}'")
                if words[0] not in ("sound", "music"):
                    raise SoundFault(path, number, f"unknown block kind '{words[0]}': sound or music")
                if not re.fullmatch(r"[A-Za-z0-9_-]+", words[1]):
                    raise SoundFault(path, number, f"'{words[1]}' is no name of letters, digits, '_' and '-'")
                blocks.append((words[0], words[1], number, []))
            elif not blocks:
                raise SoundFault(path, number, "property before the first block")
            else:
                blocks[-1][3].append((words[0], words[1:], number))
    return blocks


def numbers(path, key, values, line, count_from, count_to=None):
    count_to = count_from if count_to is None else count_to
    if not count_from <= len(values) <= count_to:
        wanted = str(count_from) if count_from == count_to else f"{count_from} or {count_to}"
        raise SoundFault(path, line, f"'{key}' takes {wanted} numbers")
    try:
        result = [float(value) for value in values]
    except ValueError:
        raise SoundFault(path, line, f"'{key}' takes numbers, not '{' '.join(values)}'")
    if not all(math.isfinite(value) for value in result):
        raise SoundFault(path, line, f"'{key}' takes finite numbers")
    return result


def check_pitch(path, line, hertz, rate):
    if not 0 < hertz <= rate / 2:
        raise SoundFault(path, line, f"the pitch {hertz:g} Hz is not above 0 and at most half the rate {rate} Hz")


def check_seconds(path, line, seconds):
    if not 0 < seconds <= MAX_SECONDS:
        raise SoundFault(path, line, f"a length of {seconds:g} s is not above 0 and at most {MAX_SECONDS:g} s")


def wave_value(voice, phase, noise):
    """One sample of the voice at the phase (in cycles)."""
    cycle = phase % 1.0
    if voice == "sine":
        return math.sin(2.0 * math.pi * cycle)
    if voice == "square":
        return 1.0 if cycle < 0.5 else -1.0
    if voice == "triangle":
        return 4.0 * cycle - 1.0 if cycle < 0.5 else 3.0 - 4.0 * cycle
    return noise.uniform(-1.0, 1.0)


def envelope_level(time, length, attack, decay, sustain, release):
    if attack > 0 and time < attack:
        return time / attack
    if decay > 0 and time < attack + decay:
        return 1.0 - (1.0 - sustain) * (time - attack) / decay
    if release > 0 and time > length - release:
        return sustain * max(0.0, length - time) / release
    return sustain


class SoundSpec:
    def __init__(self, path, name, line, properties):
        self.path, self.name, self.line = path, name, line
        self.voice, self.pitch, self.seconds, self.volume = "sine", (440.0, 440.0), 1.0, 0.5
        self.rate, self.loop = DEFAULT_RATE, False
        self.envelope = (0.0, 0.0, 1.0, 0.0)
        pitch_line = envelope_line = line
        for key, values, number in properties:
            if key == "voice":
                if len(values) != 1 or values[0] not in VOICES:
                    raise SoundFault(path, number, "voice is sine, square, triangle or noise")
                self.voice = values[0]
            elif key == "pitch":
                start, *end = numbers(path, key, values, number, 1, 2)
                self.pitch, pitch_line = (start, end[0] if end else start), number
            elif key == "seconds":
                (self.seconds,) = numbers(path, key, values, number, 1)
                check_seconds(path, number, self.seconds)
            elif key == "envelope":
                self.envelope, envelope_line = tuple(numbers(path, key, values, number, 4)), number
            elif key == "volume":
                (self.volume,) = numbers(path, key, values, number, 1)
                if not 0 <= self.volume <= 1:
                    raise SoundFault(path, number, "volume is from 0 to 1")
            elif key == "rate":
                (rate,) = numbers(path, key, values, number, 1)
                if rate != int(rate) or not MIN_RATE <= rate <= MAX_RATE:
                    raise SoundFault(path, number, f"rate is a whole number from {MIN_RATE} to {MAX_RATE}")
                self.rate = int(rate)
            elif key == "loop":
                if values:
                    raise SoundFault(path, number, "loop takes no value")
                self.loop = True
            else:
                raise SoundFault(path, number, f"sounds have no '{key}'")
        for hertz in self.pitch:
            check_pitch(path, pitch_line, hertz, self.rate)
        attack, decay, sustain, release = self.envelope
        if min(attack, decay, release) < 0 or not 0 <= sustain <= 1 or attack + decay + release > self.seconds:
            raise SoundFault(path, envelope_line,
                             "the envelope's times are not below 0 and fit the length, its sustain is from 0 to 1")

    def samples(self):
        rate, (start, end) = self.rate, self.pitch
        frames = int(round(self.seconds * rate))
        if self.loop:
            cycles = max(1, round(self.seconds * start))
            if cycles / start > MAX_SECONDS:
                cycles -= 1
            frames = max(1, int(round(cycles * rate / start)))
        noise = random.Random(NOISE_SEED)
        phase, out = 0.0, []
        for frame in range(frames):
            time = frame / rate
            level = 1.0 if self.loop else envelope_level(time, self.seconds, *self.envelope)
            out.append(self.volume * level * wave_value(self.voice, phase, noise))
            phase += (start + (end - start) * frame / frames) / rate
        return rate, out


def note_hertz(path, line, note):
    letter, rest = note[:1].upper(), note[1:]
    accidental = 0
    while rest[:1] in ("#", "b"):
        accidental += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    if letter not in NOTE_STEPS or not rest.lstrip("-").isdigit():
        raise SoundFault(path, line, f"'{note}' is no note: a letter A to G, # or b, and an octave")
    steps = NOTE_STEPS[letter] + accidental + 12 * (int(rest) - 4)
    return 440.0 * 2.0 ** (steps / 12.0)


class MusicSpec:
    def __init__(self, path, name, line, properties):
        self.path, self.name, self.line = path, name, line
        self.tempo, self.measures, self.voices = 120.0, 1, []
        for key, values, number in properties:
            if key == "tempo":
                (self.tempo,) = numbers(path, key, values, number, 1)
                if not self.tempo > 0:
                    raise SoundFault(path, number, "tempo is above 0 beats per minute")
            elif key == "measures":
                (measures,) = numbers(path, key, values, number, 1)
                if measures != int(measures) or measures < 1:
                    raise SoundFault(path, number, "measures is a whole number from 1")
                self.measures = int(measures)
            elif key == "notes":
                if len(values) < 2 or values[0] not in VOICES:
                    raise SoundFault(path, number, "notes is '<sine|square|triangle|noise> <pattern>'")
                self.voices.append((values[0], self.read_pattern(values[1:], number), number))
            else:
                raise SoundFault(path, number, f"music has no '{key}'")
        if not self.voices:
            raise SoundFault(path, line, f"music '{name}' has no notes line")
        check_seconds(path, line, self.seconds())

    def read_pattern(self, words, line):
        measures = [[]]
        for word in words:
            if word == "|":
                measures.append([])
            elif word in ("-", "."):
                measures[-1].append(word)
            else:
                hertz = note_hertz(self.path, line, word)
                check_pitch(self.path, line, hertz, MUSIC_RATE)
                measures[-1].append(hertz)
        if any(not measure for measure in measures):
            raise SoundFault(self.path, line, "every measure of a pattern has a step")
        return measures

    def seconds(self):
        return self.measures * 4 * 60.0 / self.tempo

    def notes(self, pattern):
        """(start second, length seconds, hertz) of every note of the pattern over the piece."""
        measure_seconds = 4 * 60.0 / self.tempo
        notes, holding = [], False
        for index in range(self.measures):
            steps = pattern[index % len(pattern)]
            step_seconds = measure_seconds / len(steps)
            for position, step in enumerate(steps):
                start = index * measure_seconds + position * step_seconds
                if step == "-" and holding:
                    notes[-1][1] += step_seconds
                elif isinstance(step, float):
                    notes.append([start, step_seconds, step])
                holding = isinstance(step, float) or (step == "-" and holding)
        return notes

    def samples(self):
        frames = int(round(self.seconds() * MUSIC_RATE))
        mix = [0.0] * frames
        level = MUSIC_VOLUME / len(self.voices)
        noise = random.Random(NOISE_SEED)
        for voice, pattern, _ in self.voices:
            for start, length, hertz in self.notes(pattern):
                first = int(round(start * MUSIC_RATE))
                count = min(int(round(length * MUSIC_RATE)), frames - first)
                for offset in range(count):
                    time = offset / MUSIC_RATE
                    fade = envelope_level(time, length, NOTE_FADE_SECONDS, 0.0, 1.0, NOTE_FADE_SECONDS)
                    mix[first + offset] += level * fade * wave_value(voice, hertz * time, noise)
        return MUSIC_RATE, mix


def wave_bytes(rate, samples):
    pcm = array.array("h", (max(-32767, min(32767, int(round(value * 32767)))) for value in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    data = pcm.tobytes()
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 1, 1, rate, rate * 2, 2,
                         16, b"data", len(data))
    return header + data


def read_specs(folder):
    specs, names = [], {}
    for path in sorted(glob.glob(os.path.join(folder, "*.sounds"))):
        for kind, name, line, properties in read_blocks(path):
            if name in names:
                raise SoundFault(path, line, f"'{name}' is described already at {names[name]}")
            names[name] = f"{path}:{line}"
            specs.append((SoundSpec if kind == "sound" else MusicSpec)(path, name, line, properties))
    return specs


def main(arguments):
    if len(arguments) != 1:
        sys.stderr.write("usage: synth_sounds.py <folder>\n")
        return 2
    here = os.path.dirname(os.path.abspath(__file__))
    try:
        specs = read_specs(here)
    except SoundFault as fault:
        sys.stderr.write(f"synth_sounds.py: {fault}\n")
        return 1
    out = os.path.join(arguments[0], "Sounds")
    os.makedirs(out, exist_ok=True)
    for spec in specs:
        with open(os.path.join(out, spec.name + ".wav"), "wb") as file:
            file.write(wave_bytes(*spec.samples()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
