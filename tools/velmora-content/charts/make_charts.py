#!/usr/bin/env python3
"""Makes a song's charts from its own note events: the melody, counter-melody, bass and drum hits
of its song description (tools/velmora-content/songs/<song>.json), thinned and laid on the lanes
by the settings of each chart in tools/velmora-content/charts/<song>.json, so that the chart
follows what one hears. Writes resources/Scores/<chart>.json and prints, per chart, its note
count and the fever beats of the sections its settings name (for the master record).

    python3 tools/velmora-content/charts/make_charts.py velmora_003 [RESOURCES]

Settings of a chart (all optional but "parts"):
  "parts":        which events to play: "lead", "counter", "bass", "arp", "kick", "snare", "clap",
                  "hat", "openhat"
  "sections":     only these sections (default: every section but those named in "skip")
  "skip":         sections with no notes
  "minGap":       least beats between two notes (later events closer than that are dropped;
                  melody notes win over drums)
  "laneGap":      least seconds between two notes of one lane
  "longBeats":    a melody note held this many beats or more becomes a long note
  "slideBeats":   ... this many or more becomes a slide over three lanes
  "softHits":     soft drum hits ('o') count too, not only the strong ones ('x')
  "flickAccents": accented melody notes become Up flicks
  "phraseFlicks": the last note before a rest of a beat or more becomes an Up flick
  "linkAccents":  accented notes in sections of energy 1 get a partner in the mirrored lane
  "skillEvery":   every n-th bar's first note of a section of energy 1 is a skill note
The grid is four lines a beat, the one the fever rules count on.
"""
import json
import math
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
LINES_PER_BEAT = 4
LANES = 6
HALF = 3


def parse_steps(text):
    """One (value, length in steps, accent) per step; holds lengthen the sounding step."""
    steps = []
    for token in text.replace("|", " ").split():
        if token == "-":
            for i in range(len(steps) - 1, -1, -1):
                if steps[i][1] > 0:
                    steps[i][1] += 1
                    break
            steps.append([0, 0, False])
        elif token == ".":
            steps.append([0, 0, False])
        else:
            digits = "".join(ch for ch in token if ch.isdigit())
            steps.append([int(digits), 1, "!" in token])
    return steps


def song_events(song):
    """Every note event of the song: dicts of beat, part, length (beats), accent, pitch, section."""
    patterns = song["patterns"]
    drums = song.get("drums", {})
    events = []
    beat = song.get("firstBar", 0) * 4.0
    for section in song["sections"]:
        end = beat + section["bars"] * 4.0
        for part in ("lead", "counter", "bass", "arp"):
            name = section.get(part)
            if not name:
                continue
            pattern = patterns[name]
            per_bar = pattern.get("stepsPerBar", 16)
            steps = parse_steps(pattern["steps"])
            step_beats = 4.0 / per_bar
            stop = beat + 4.0 if section.get("ending") else end
            position, t = 0, beat
            while t < stop - 1e-9:
                value, length, accent = steps[position % len(steps)]
                if length > 0 and value > 0:
                    events.append(dict(beat=t, part=part, length=min(length * step_beats, stop - t),
                                       accent=accent, pitch=value, section=section))
                position += 1
                t = beat + position * step_beats
        pattern = drums.get(section.get("drums", ""), {})
        for part in ("kick", "snare", "clap", "hat", "openhat"):
            lane = pattern.get(part)
            if not lane:
                continue
            # Patterns may span several bars, repeated as the renderer repeats them.
            bars = len(lane) // 16
            for k in range(0 if section.get("ending") else section["bars"]):
                for i, hit in enumerate(lane[(k % bars) * 16:(k % bars) * 16 + 16]):
                    if hit in "xo":
                        events.append(dict(beat=beat + k * 4.0 + i * 0.25, part=part, length=0.0,
                                           accent=False, pitch=None, section=section, soft=hit == "o"))
        beat = end
    return events


PRIORITY = {"lead": 0, "counter": 1, "snare": 2, "clap": 2, "kick": 3, "bass": 4, "arp": 5, "hat": 6, "openhat": 6}
DRUM_LANES = {"kick": [2, 3], "snare": [1, 4], "clap": [0, 5], "hat": [0, 5, 1, 4], "openhat": [1, 4, 0, 5]}


class Chart:
    def __init__(self, settings, seconds_per_beat, pitch_range):
        self.s = settings
        self.spb = seconds_per_beat
        self.low, self.high = pitch_range
        self.notes = []           # top-level note records
        self.lane_free = [-1e9] * LANES   # the beat from which a lane may take a note again
        self.holds = []           # (start beat, end beat, lanes)
        self.presses = {}         # beat -> lanes pressed then
        self.last_lane = 2
        self.phrase_count = 0

    def lane_for(self, event):
        if event["pitch"] is None:
            return DRUM_LANES[event["part"]]
        span = max(1, self.high - self.low)
        home = round((event["pitch"] - self.low) / span * (LANES - 1))
        home = min(LANES - 1, max(0, home))
        # Nearest lanes first, so the chart's shape follows the melody's.
        return sorted(range(LANES), key=lambda lane: (abs(lane - home), abs(lane - self.last_lane)))

    def busy_fingers(self, beat, half):
        count = sum(1 for lane in self.presses.get(beat, []) if lane // HALF == half)
        for start, end, lanes in self.holds:
            if start < beat <= end and any(lane // HALF == half for lane in lanes):
                count += 1
        return count

    def free(self, lane, beat, until=None):
        until = beat if until is None else until
        if self.lane_free[lane] > beat:
            return False
        for start, end, lanes in self.holds:
            if lane in lanes and start - 0.26 <= until and beat <= end + 0.26:
                return False
        return self.busy_fingers(beat, lane // HALF) < 2

    def take(self, lane, beat, until):
        self.lane_free[lane] = until + max(self.s.get("laneGap", 0.2) / self.spb, 0.25)
        self.presses.setdefault(beat, []).append(lane)

    def record(self, beat, lane, direction=None, attributes=None, follow=()):
        note = {"LPB": LINES_PER_BEAT, "num": round(beat * LINES_PER_BEAT), "block": lane,
                "type": 2 if follow else 1, "attributes": attributes, "direction": direction,
                "notes": [{"LPB": LINES_PER_BEAT, "num": round(b * LINES_PER_BEAT), "block": l, "type": 1,
                           "attributes": None, "direction": None, "notes": []} for b, l in follow]}
        self.notes.append(note)

    def place(self, event, next_gap, rest, skill):
        s = self.s
        beat = event["beat"]
        melody = event["pitch"] is not None
        held = event["length"] if melody else 0.0
        # A hold ends a quarter beat before the note's end, so the next note is clear of it.
        hold_end = beat + held - 0.25
        kind = "tap"
        if melody and held >= s.get("slideBeats", 99) and next_gap >= held:
            kind = "slide"
        elif melody and held >= s.get("longBeats", 99) and next_gap >= held:
            kind = "long"
        for lane in self.lane_for(event):
            if kind == "tap":
                if not self.free(lane, beat):
                    continue
                direction = None
                if melody and ((s.get("flickAccents") and event["accent"]) or
                               (s.get("phraseFlicks") and rest >= 1.0 and self.count_phrase())):
                    direction = 1
                self.take(lane, beat, beat)
                self.record(beat, lane, direction, 1 if skill else None)
                self.link(event, lane, beat)
                self.last_lane = lane
                return
            if kind == "long":
                if not self.free(lane, beat, hold_end):
                    continue
                self.take(lane, beat, hold_end)
                self.holds.append((beat, hold_end, [lane]))
                self.record(beat, lane, None, 1 if skill else None, [(hold_end, lane)])
                self.last_lane = lane
                return
            step = 1 if lane + 2 < LANES else -1
            way = [lane, lane + step, lane + 2 * step]
            if not all(self.free(l, beat, hold_end) for l in way):
                continue
            for l in way:
                self.take(l, beat, hold_end)
            self.holds.append((beat, hold_end, way))
            middle = beat + (hold_end - beat) / 2
            middle = round(middle * LINES_PER_BEAT) / LINES_PER_BEAT
            self.record(beat, lane, None, 1 if skill else None, [(middle, way[1]), (hold_end, way[2])])
            self.last_lane = way[2]
            return

    def count_phrase(self):
        self.phrase_count += 1
        return self.phrase_count % 2 == 1

    def link(self, event, lane, beat):
        if not (self.s.get("linkAccents") and event["accent"] and event["section"].get("energy", 1.0) >= 1.0):
            return
        mirror = LANES - 1 - lane
        if self.free(mirror, beat):
            self.take(mirror, beat, beat)
            self.record(beat, mirror)


def make_chart(song, name, settings):
    spb = 60.0 / song["bpm"]
    parts = settings["parts"]
    skip = set(settings.get("skip", []))
    only = settings.get("sections")
    soft = settings.get("softHits", False)
    events = [e for e in song_events(song) if e["part"] in parts and e["beat"] >= 0.5
              and (soft or not e.get("soft"))
              and e["section"]["name"] not in skip and (only is None or e["section"]["name"] in only)]
    events.sort(key=lambda e: (e["beat"], PRIORITY[e["part"]]))
    pitches = [e["pitch"] for e in events if e["pitch"] is not None] or [1, 8]
    chart = Chart(settings, spb, (min(pitches), max(pitches)))
    min_gap = settings.get("minGap", 0.5)
    kept = []
    for event in events:
        if kept and event["beat"] - kept[-1]["beat"] < min_gap - 1e-9:
            continue
        kept.append(event)
    skill_every = settings.get("skillEvery", 0)
    skilled_bars = set()
    melody = [e for e in kept if e["pitch"] is not None and e["part"] in ("lead", "counter")]
    for i, event in enumerate(kept):
        # A hold lasts until the next melody note; drum hits under it go to other lanes.
        later = [e["beat"] for e in melody if e["beat"] > event["beat"] + 1e-9]
        next_gap = (later[0] if later else 999.0) - event["beat"]
        rest = next_gap - event["length"]
        bar = int(event["beat"] // 4)
        skill = (skill_every and event["section"].get("energy", 1.0) >= 1.0 and bar % skill_every == 0
                 and bar not in skilled_bars)
        if skill:
            skilled_bars.add(bar)
        chart.place(event, next_gap, rest, bool(skill))
    return {"name": settings.get("title", name), "maxBlock": LANES, "BPM": song["bpm"], "offset": 0,
            "notes": chart.notes}


def section_beats(song, name, occurrence=1):
    beat = song.get("firstBar", 0) * 4
    seen = 0
    for section in song["sections"]:
        if section["name"] == name:
            seen += 1
            if seen == occurrence:
                return beat, beat + section["bars"] * 4
        beat += section["bars"] * 4
    raise SystemExit(f"no section {name} #{occurrence}")


def write_chart(path, chart):
    lines = [json.dumps(n, ensure_ascii=False) for n in chart["notes"]]
    head = {k: v for k, v in chart.items() if k != "notes"}
    text = json.dumps(head)[:-1] + ', "notes": [\n  ' + ",\n  ".join(lines) + "\n]}\n"
    path.write_text(text)


def main():
    song_name = sys.argv[1]
    resources = Path(sys.argv[2]) if len(sys.argv) > 2 else HERE.parents[2] / "resources"
    song = json.loads((HERE.parent / "songs" / f"{song_name}.json").read_text())
    config = json.loads((HERE / f"{song_name}.json").read_text())
    chance = section_beats(song, *config["feverChance"])
    fever = section_beats(song, *config["fever"])
    for name, settings in config["charts"].items():
        chart = make_chart(song, name, settings)
        write_chart(resources / "Scores" / f"{name}.json", chart)
        count = sum(1 + len(n["notes"]) for n in chart["notes"])
        print(json.dumps({"chart": name, "notes": count, "feverChanceBeginBeatNumber": chance[0],
                          "feverChanceEndBeatNumber": chance[1], "feverBeginBeatNumber": fever[0],
                          "feverEndBeatNumber": fever[1]}))


if __name__ == "__main__":
    main()
