#!/usr/bin/env python3
"""Writes the game's built-in cue sheets (System, PlayingSE, BGM, Jingle in resources/Audio).

Every sound is synthesised here from sine, triangle and noise voices, so the files are our own
and can be made again at will:  python3 tools/make-sounds/make_sounds.py [--out resources/Audio]
Only the standard library is used. Sounds are 16-bit mono WAV; the game resamples them to the
device rate when it loads them. The stages' songs and previews are made by velmora-content.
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
    print(f"wrote {sum(len(n) for n in CUES.values())} sounds in {len(CUES)} cue sheets to {out}")


if __name__ == "__main__":
    main()
