#!/usr/bin/env python3
"""Writes the game's built-in cue sheets (resources/Audio/*.json) and their sounds.

Every sound is synthesised here from sine, triangle and noise voices, so the files are our own
and can be made again at will:  python3 tools/make-sounds/make_sounds.py [--out resources/Audio]
Only the standard library is used. Sounds are 16-bit mono WAV; the game resamples them to the
device rate when it loads them.
"""

import argparse
import json
import math
import random
import struct
import wave
from pathlib import Path

EFFECT_RATE = 16000
MUSIC_RATE = 11025


def note(name):
    """Frequency of a note name such as "A4" or "C#5"."""
    semitones = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    pitch = semitones[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        pitch -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((pitch + 12 * (int(rest) - 4)) / 12)


def tone(freq, seconds, rate, shape="sine", attack=0.005, decay=None, glide=None, volume=1.0):
    """One voice with a short attack and an exponential decay (to silence by the end)."""
    count = int(seconds * rate)
    decay = decay if decay is not None else seconds / 4
    out = []
    phase = 0.0
    for i in range(count):
        t = i / rate
        f = freq if glide is None else freq + (glide - freq) * (t / seconds)
        phase += f / rate
        x = phase % 1.0
        if shape == "sine":
            s = math.sin(2 * math.pi * x)
        elif shape == "triangle":
            s = 4 * abs(x - 0.5) - 1
        else:  # soft square: a few odd harmonics
            s = sum(math.sin(2 * math.pi * k * x) / k for k in (1, 3, 5)) * 0.8
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-t / decay)
        # fade the last 5 ms so that nothing clicks at the end
        env *= min(1.0, (count - i) / (0.005 * rate))
        out.append(s * env * volume)
    return out


def noise(seconds, rate, decay, seed, volume=1.0, smooth=0.0):
    rng = random.Random(seed)
    out = []
    last = 0.0
    count = int(seconds * rate)
    for i in range(count):
        t = i / rate
        last = last * smooth + rng.uniform(-1, 1) * (1 - smooth)
        out.append(last * math.exp(-t / decay) * volume * min(1.0, (count - i) / (0.005 * rate)))
    return out


def mix(*tracks, at=None):
    """Sums tracks; `at` gives each one's start in samples."""
    at = at or [0] * len(tracks)
    length = max(start + len(track) for start, track in zip(at, tracks))
    out = [0.0] * length
    for start, track in zip(at, tracks):
        for i, s in enumerate(track):
            out[start + i] += s
    return out


def sequence(events, seconds, rate):
    """events: (start seconds, samples)."""
    out = [0.0] * int(seconds * rate)
    for start, samples in events:
        begin = int(start * rate)
        for i, s in enumerate(samples):
            if begin + i < len(out):
                out[begin + i] += s
    return out


def normalise(samples, peak=0.8):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def write_wav(path, samples, rate):
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


# --- the sounds -------------------------------------------------------------------------------

def tap(rate):
    return normalise(mix(tone(1760, 0.06, rate, decay=0.012), noise(0.02, rate, 0.004, 1, 0.5)), 0.7)


def chime(names, step, length, rate, shape="sine", decay=0.15):
    return normalise(sequence([(i * step, tone(note(n), length, rate, shape, decay=decay))
                               for i, n in enumerate(names)], step * (len(names) - 1) + length, rate))


def system_sounds(rate):
    return {
        "Tap": tap(rate),
        "Start": chime(["E5", "B5"], 0.09, 0.35, rate),
        "Unlock": chime(["C5", "E5", "G5", "C6"], 0.07, 0.3, rate, "triangle"),
        "CountUp": normalise(tone(2637, 0.035, rate, decay=0.008), 0.5),
        "GetStar": normalise(mix(chime(["A5", "C#6", "E6", "A6"], 0.05, 0.3, rate),
                                 noise(0.45, rate, 0.12, 2, 0.15, smooth=0.3)), 0.75),
        "VozorIziz": normalise(mix(tone(note("D4"), 0.45, rate, "square", 0.03, 0.2, glide=note("A4")),
                                   tone(note("A4"), 0.45, rate, "sine", 0.03, 0.2, glide=note("E5"), volume=0.5)), 0.7),
        "FullCombo": normalise(sequence(
            [(0.0, tone(note("C5"), 0.9, rate, "triangle", decay=0.35)),
             (0.0, tone(note("E5"), 0.9, rate, "triangle", decay=0.35)),
             (0.12, tone(note("G5"), 0.8, rate, "triangle", decay=0.35)),
             (0.24, tone(note("C6"), 0.7, rate, "sine", decay=0.3))], 1.0, rate), 0.8),
    }


def playing_sounds(rate):
    return {
        "Flick": normalise(mix(noise(0.12, rate, 0.04, 3, smooth=0.6),
                               tone(900, 0.12, rate, decay=0.04, glide=2400, volume=0.6)), 0.7),
        "FeverEnter": normalise(mix(tone(note("A3"), 0.6, rate, "square", 0.02, 0.3, glide=note("A5")),
                                    noise(0.6, rate, 0.25, 4, 0.3, smooth=0.5)), 0.75),
        "Great": normalise(tone(note("E6"), 0.09, rate, "triangle", decay=0.025), 0.6),
        # held notes: a steady hum that loops without a seam (half a second holds 110 whole
        # periods of 220 Hz; the rate is even)
        "Long": normalise([0.35 * math.sin(2 * math.pi * 220 * i / rate) + 0.15 * math.sin(2 * math.pi * 440 * i / rate)
                           for i in range(rate // 2)], 0.5),
        "Perfect": normalise(mix(tone(note("A6"), 0.12, rate, decay=0.03), tone(note("E7"), 0.08, rate, decay=0.02, volume=0.4)), 0.7),
        "Tap": tap(rate),
    }


def loop_music(chords, melody, beats, bpm, rate):
    """A loop of `beats` beats: a soft chord on each bar and a melody of eighth notes."""
    beat = 60.0 / bpm
    events = []
    for bar, chord in enumerate(chords):
        for name in chord:
            events.append((bar * 4 * beat, tone(note(name), 4 * beat, rate, "sine", 0.02, 1.2, volume=0.25)))
    for i, name in enumerate(melody):
        if name:
            events.append((i * beat / 2, tone(note(name), beat * 0.9, rate, "triangle", 0.005, 0.18, volume=0.45)))
    return normalise(sequence(events, beats * beat, rate), 0.6)


def music(rate):
    title = loop_music([["C3", "G3", "E4"], ["F2", "C3", "A3"]],
                       ["E5", "G5", "C6", "G5", "E5", "D5", "C5", "D5",
                        "F5", "A5", "C6", "A5", "G5", None, "D5", None], 8, 120, rate)
    prologue = loop_music([["D3", "A3", "F4"], ["A2", "E3", "C#4"]],
                          ["A4", None, "D5", None, "F5", None, "E5", "D5",
                           "E5", None, "C#5", None, "A4", None, None, None], 8, 100, rate)
    clear = normalise(sequence(
        [(0.0, tone(note("C5"), 0.3, rate, "triangle", decay=0.1)),
         (0.15, tone(note("E5"), 0.3, rate, "triangle", decay=0.1)),
         (0.3, tone(note("G5"), 0.3, rate, "triangle", decay=0.1)),
         (0.45, tone(note("C6"), 1.4, rate, "triangle", decay=0.45)),
         (0.45, tone(note("E5"), 1.4, rate, "sine", decay=0.5, volume=0.5)),
         (0.45, tone(note("G4"), 1.4, rate, "sine", decay=0.5, volume=0.5))], 1.9, rate), 0.8)
    return title, prologue, clear


# --- the stage songs ----------------------------------------------------------------------------
# Each song is built of four parts, played back to back by its cue sheet: a two-second intro (the
# chart's time 0 lies two seconds into the music, so its last count-in tick falls there), then
# two-bar phrases A A B B ... to past the chart's last note, then an ending. Every part lasts a
# whole number of samples at its rate, so the beat grid holds across the joins.

SONGS = {
    # asset name: (bpm, rate, phrases, chords of A and B (two bars each), melodies of A and B)
    "velmora_001": (120, 8000, 16,
                    ([["C3", "G3", "E4"], ["A2", "E3", "C4"]], [["F2", "C3", "A3"], ["G2", "D3", "B3"]]),
                    (["E5", "G5", "C6", "G5", "E5", "D5", "C5", "D5", "E5", "A5", "C6", "A5", "E5", None, "C5", None],
                     ["F5", "A5", "C6", "A5", "F5", "E5", "D5", "C5", "D5", "G5", "B5", "G5", "D5", None, "B4", None])),
    "velmora_002": (140, 8400, 18,
                    ([["D3", "A3", "F4"], ["Bb2", "F3", "D4"]], [["G2", "D3", "Bb3"], ["A2", "E3", "C#4"]]),
                    (["A4", "D5", "F5", "A5", "G5", "F5", "E5", "D5", "F5", "Bb5", "A5", "F5", "D5", None, "F5", None],
                     ["G5", "Bb5", "D6", "Bb5", "G5", "F5", "E5", "D5", "E5", "C#5", "E5", "A5", "G5", None, "E5", None])),
}


def kick(rate):
    return tone(110, 0.14, rate, "sine", 0.002, 0.05, glide=45, volume=0.9)


def hat(rate, seed):
    return noise(0.03, rate, 0.008, seed, 0.25)


def part(events, samples):
    out = [0.0] * samples
    for start, sound in events:
        for i, v in enumerate(sound):
            if start + i < samples:
                out[start + i] += v
    return out


def phrase(chords, melody, bpm, rate, seed):
    beat = rate * 60 // bpm  # whole samples per beat at the chosen rates
    events = []
    for bar, chord in enumerate(chords):
        for name in chord:
            events.append((bar * 4 * beat, tone(note(name), 4 * beat / rate, rate, "sine", 0.02, 1.2, volume=0.22)))
    for b in range(8):
        if b % 2 == 0:
            events.append((b * beat, kick(rate)))
        events.append((b * beat + beat // 2, hat(rate, seed + b)))
    for i, name in enumerate(melody):
        if name:
            events.append((i * beat // 2, tone(note(name), 0.45 * beat / rate, rate, "triangle", 0.004, 0.12, volume=0.4)))
    return part(events, 8 * beat)


def intro(chords, bpm, rate):
    beat = rate * 60 // bpm
    length = 2 * rate
    events = [(length - k * beat, tone(note("A5"), 0.05, rate, decay=0.015, volume=0.5))
              for k in range(1, 5) if length - k * beat >= 0]
    for name in chords[0]:
        events.append((0, tone(note(name), 2.0, rate, "sine", 1.0, 3.0, volume=0.12)))
    return part(events, length)


def ending(chords, rate):
    events = [(0, kick(rate))] + [(0, tone(note(name), 2.0, rate, "triangle", 0.005, 0.5, volume=0.3))
                                  for name in chords[0]]
    return part(events, 2 * rate)


def songs():
    """{asset: (rate, {part: samples}, [part order])}"""
    made = {}
    for asset, (bpm, rate, phrases, (chords_a, chords_b), (melody_a, melody_b)) in SONGS.items():
        parts = {"Intro": intro(chords_a, bpm, rate), "A": phrase(chords_a, melody_a, bpm, rate, 10),
                 "B": phrase(chords_b, melody_b, bpm, rate, 20), "End": ending(chords_a, rate)}
        top = max(abs(v) for p in parts.values() for v in p)
        parts = {name: [v * 0.7 / top for v in p] for name, p in parts.items()}  # one level for all parts
        order = ["Intro"] + [("A", "A", "B", "B")[i % 4] for i in range(phrases)] + ["End"]
        made[asset] = (rate, parts, order)
    return made


def write_songs(out):
    preview = []
    for number, (asset, (rate, parts, order)) in enumerate(songs().items()):
        for name, samples in parts.items():
            write_wav(out / asset / f"{name}.wav", samples, rate)
        sheet = {"cues": [{"name": "Default", "number": 0, "file": [f"{asset}/{name}.wav" for name in order],
                           "loop": False}]}
        (out / f"{asset}.json").write_text(json.dumps(sheet, indent=2) + "\n")
        preview.append({"name": f"{asset}_preview", "number": number,
                        "file": [f"{asset}/A.wav", f"{asset}/B.wav"], "loop": True})
    (out / "Preview.json").write_text(json.dumps({"cues": preview}, indent=2) + "\n")


CUES = {
    "System": ["Tap", "Start", "Unlock", "CountUp", "GetStar", "VozorIziz", "FullCombo"],
    "PlayingSE": ["Flick", "FeverEnter", "Great", "Long", "Perfect", "Tap"],
    "BGM": ["Title", "Prologue"],
    "Jingle": ["GameClear"],
}
LOOPS = {("PlayingSE", "Long"), ("BGM", "Title"), ("BGM", "Prologue")}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(Path(__file__).resolve().parents[2] / "resources" / "Audio"),
                        help="folder for the cue sheets (default: resources/Audio of this repository)")
    out = Path(parser.parse_args().out)

    title, prologue, clear = music(MUSIC_RATE)
    sounds = {
        "System": (system_sounds(EFFECT_RATE), EFFECT_RATE),
        "PlayingSE": (playing_sounds(EFFECT_RATE), EFFECT_RATE),
        "BGM": ({"Title": title, "Prologue": prologue}, MUSIC_RATE),
        "Jingle": ({"GameClear": clear}, MUSIC_RATE),
    }
    for sheet, names in CUES.items():
        made, rate = sounds[sheet]
        cues = []
        for number, name in enumerate(names):
            write_wav(out / sheet / f"{name}.wav", made[name], rate)
            cues.append({"name": name, "number": number, "file": f"{sheet}/{name}.wav",
                         "loop": (sheet, name) in LOOPS})
        (out / f"{sheet}.json").write_text(json.dumps({"cues": cues}, indent=2) + "\n")
    write_songs(out)
    print(f"wrote {sum(len(n) for n in CUES.values())} sounds in {len(CUES)} cue sheets, "
          f"{len(SONGS)} songs and their previews to {out}")


if __name__ == "__main__":
    main()
