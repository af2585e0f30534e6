"""velmora-content check against the shipped resources (nothing to report) and against scratch
copies of them with one fault each, which it must report with the file and place."""
import concurrent.futures
import json
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

tool, shipped = sys.argv[1], Path(sys.argv[2])

STAGES = "Masters/MstMusicStages.json"
CHARACTERS = "Masters/MstCharacters.json"
NORMAL = "Scores/velmora_001_normal.json"  # variant 1, stage 1 at 120 BPM


def run(resources, *extra):
    result = subprocess.run([tool, "check", "--resources", str(resources), *extra],
                            capture_output=True, text=True, timeout=600)
    lines = [json.loads(line) for line in result.stdout.splitlines()]
    return result.returncode, lines, result.stderr


def edit(root, name, change):
    path = root / name
    document = json.loads(path.read_text())
    change(document)
    path.write_text(json.dumps(document, ensure_ascii=False))


def notes(chart):
    return chart["notes"]


def tap(num, lane, direction=None, lpb=4):
    return {"LPB": lpb, "num": num, "block": lane, "type": 1, "attributes": None, "direction": direction,
            "notes": []}


def singles(chart):
    return [n for n in notes(chart) if n["type"] != 2 and not n.get("direction")]


def add_tap_inside_long_note(chart):
    head = next(n for n in notes(chart) if n["type"] == 2 and len(n["notes"]) == 1
                and n["notes"][0]["block"] == n["block"] and n["notes"][0]["num"] - n["num"] >= 4)
    notes(chart).append(tap((head["num"] + head["notes"][0]["num"]) // 2, head["block"]))


def three_at_once(chart):
    single = next(n for n in singles(chart) if n["block"] < 3)
    for lane in {0, 1, 2} - {single["block"]}:
        notes(chart).append(tap(single["num"], lane))


def left_flick(chart):
    singles(chart)[5]["direction"] = 2


def flick_head(chart):
    next(n for n in notes(chart) if n["type"] == 2)["direction"] = 1


def empty_long_note(chart):
    single = singles(chart)[3]
    single["type"], single["notes"] = 2, []


def many_left_flicks(chart):
    for single in singles(chart)[:12]:
        single["direction"] = 2


def variant(index, **fields):
    return lambda m: m["MusicStageVariants"][index].update(fields)


def stage(index, **fields):
    return lambda m: m["MusicStages"][index].update(fields)


def duplicate_variant_id(m):
    m["MusicStageVariants"][1]["id"] = m["MusicStageVariants"][0]["id"]


def drop_rank_message(m):
    m["CharacterMessages"] = [x for x in m["CharacterMessages"] if not (x["mstCharacterId"] == 1 and x["rank"] == 4)]


def character_variant(index, **fields):
    return lambda m: m["CharacterVariants"][index].update(fields)


def stage_line(character, stage_id, **fields):
    def change(m):
        next(x for x in m["CharacterStageMessages"]
             if x["mstCharacterId"] == character and x["mstStageId"] == stage_id).update(fields)
    return change


def drop_stage_line(m):
    m["CharacterStageMessages"] = [x for x in m["CharacterStageMessages"]
                                   if not (x["mstCharacterId"] == 4 and x["mstStageId"] == 8)]


def stage_line_place(root, character, stage_id):
    lines = json.loads((root / CHARACTERS).read_text())["CharacterStageMessages"]
    index = next(i for i, x in enumerate(lines) if x["mstCharacterId"] == character and x["mstStageId"] == stage_id)
    return f"CharacterStageMessages[{index}].messageZHTW"


def thresholds(*stars):
    def change(m):
        for record, value in zip(m["MusicStages"], stars):
            record["requiredUserRank"] = value
    return change


def preset(index, **fields):
    return lambda m: m["PlayingPresets"][index].update(fields)


def write(name, text):
    return lambda root: (root / name).write_text(text)


ONLY_THESE_FILES = True

# name, fault (a function of the scratch root), expected (file, place or "", words of the
# problem), and optionally ONLY_THESE_FILES: no problem may name another file.
CASES = [
    ("unknown preset", lambda r: edit(r, CHARACTERS, lambda m: m["CharacterVariants"][0].update(playingPresetId=99)),
     [(CHARACTERS, "CharacterVariants[0] (id 1).playingPresetId", "no playing preset has the id 99")]),
    ("missing rank line", lambda r: edit(r, CHARACTERS, drop_rank_message),
     [(CHARACTERS, "Characters[0] (id 1)", "no CharacterMessages line for rank 4")]),
    ("missing artwork", lambda r: edit(r, STAGES, stage(0, artworkPath="Stages/none")),
     [(STAGES, "MusicStages[0] (id 1).artworkPath", "neither Stages/none.png nor Stages/none.svg exists")]),
    ("malformed record", lambda r: edit(r, STAGES, variant(0, difficulty=5)),
     [(STAGES, "MusicStageVariants[0].difficulty", "must be within 0")]),
    ("duplicate id", lambda r: edit(r, STAGES, duplicate_variant_id),
     [(STAGES, "MusicStageVariants[1] (id 1)", "the id 1 is taken")]),
    ("missing chart", lambda r: edit(r, STAGES, variant(0, scoreAssetPath="nothing_here")),
     [(STAGES, "MusicStageVariants[0] (id 1).scoreAssetPath", "Scores/nothing_here.json does not exist")]),
    ("missing cue sheet", lambda r: edit(r, STAGES, variant(2, audioAssetPath="no_sheet")),
     [(STAGES, "MusicStageVariants[2] (id ", "Audio/no_sheet.json does not exist")]),
    ("missing preview cue", lambda r: edit(r, STAGES, stage(1, previewAudioAssetPath="no_cue")),
     [(STAGES, "MusicStages[1] (id 2).previewAudioAssetPath", "no cue \"no_cue\"")]),
    ("levels do not rise", lambda r: edit(r, STAGES, variant(1, difficultyLevel=3)),
     [(STAGES, "MusicStageVariants[1] (id 2).difficultyLevel", "not above the easier difficulty's 3")]),
    ("chart is no JSON", lambda r: (r / NORMAL).write_text("{\"notes\": ["),
     [(NORMAL, "", "does not load")]),
    ("two notes on one line of a lane", lambda r: edit(r, NORMAL, lambda c: notes(c).append(dict(singles(c)[0]))),
     [(NORMAL, "", "Perfect windows")]),
    ("tap inside a long note", lambda r: edit(r, NORMAL, add_tap_inside_long_note),
     [(NORMAL, "", "while the long note")]),
    ("left flick", lambda r: edit(r, NORMAL, left_flick),
     [(NORMAL, "", "a Left flick that nothing judges"), (NORMAL, "autoplay", "no full combo")]),
    ("hold begins with a flick", lambda r: edit(r, NORMAL, flick_head),
     [(NORMAL, "", "begins with a flick")]),
    ("three presses in one half", lambda r: edit(r, NORMAL, three_at_once),
     [(NORMAL, "", "3 fingers at once in the left half")]),
    ("long note without follow-ups", lambda r: edit(r, NORMAL, empty_long_note),
     [(NORMAL, "", "without follow-up notes")]),
    ("note in the lead-in", lambda r: edit(r, NORMAL, lambda c: notes(c).append(tap(0, 5))),
     [(NORMAL, "notes[", "inside the 2-second lead-in")]),
    ("note after the music", lambda r: edit(r, NORMAL, lambda c: notes(c).append(tap(4000, 5))),
     [(NORMAL, "notes[", "into the music, which ends at")]),
    ("grids mixed", lambda r: edit(r, NORMAL, lambda c: notes(c).append(tap(99, 5, lpb=3))),
     [(NORMAL, "", "on a grid of 3 lines per beat in a chart on 4")]),
    ("empty fever chance", lambda r: edit(r, STAGES, variant(0, feverChanceBeginBeatNumber=0, feverChanceEndBeatNumber=2)),
     [(STAGES, "MusicStageVariants[0] (id 1).feverChanceBeginBeatNumber", "holds no note")]),
    ("fever before its chance ends", lambda r: edit(r, STAGES, variant(0, feverBeginBeatNumber=40)),
     [(STAGES, "MusicStageVariants[0] (id 1).feverBeginBeatNumber", "before its chance ends")]),
    ("fever past the chart", lambda r: edit(r, STAGES, variant(0, feverBeginBeatNumber=400, feverEndBeatNumber=420)),
     [(STAGES, "MusicStageVariants[0] (id 1).feverEndBeatNumber", "runs outside")]),
    ("fever beats without a fever", lambda r: edit(r, STAGES, variant(0, isFeverExist=False)),
     [(STAGES, "MusicStageVariants[0] (id 1)", "has no fever, but its fever chance"),
      (NORMAL, "autoplay", "a perfect autoplay scores")]),
    # The plays after a game over are played afresh, not ended by the game over before them.
    ("sloppy play fails", lambda r: edit(r, NORMAL, many_left_flicks),
     [(NORMAL, "autoplay", "a sloppy autoplay (±60 ms, seed 1) ends in a game over")], ONLY_THESE_FILES),
    ("variant nobody can unlock", lambda r: edit(r, CHARACTERS, character_variant(1, activationRequiredExp=500)),
     [(CHARACTERS, "CharacterVariants[1] (id 2).activationRequiredExp", "never unlocks this variant in 45 plays")]),
    ("stage pacing too slow", lambda r: edit(r, STAGES, thresholds(0, 6, 13, 20, 27, 34, 41, 70)),
     [(STAGES, "MusicStages[7] (id 8).requiredUserRank", "a player at ±60 ms")]),
    ("stage pacing too fast", lambda r: edit(r, STAGES, thresholds(0, 1, 2, 3, 4, 5, 6, 7)),
     [(STAGES, "MusicStages", "clears on average: too fast")]),
    ("missing portrait", lambda r: edit(r, CHARACTERS, character_variant(6, imagePath="Characters/nobody")),
     [(CHARACTERS, "CharacterVariants[6] (id 7).imagePath", "neither Characters/nobody.png nor Characters/nobody.svg")]),
    ("stage line missing in Chinese", lambda r: edit(r, CHARACTERS, stage_line(3, 5, messageZHTW="")),
     [(CHARACTERS, lambda root: stage_line_place(root, 3, 5), "is empty")]),
    ("no line for a stage", lambda r: edit(r, CHARACTERS, drop_stage_line),
     [(CHARACTERS, "Characters[3] (id 4)", "no CharacterStageMessages line for stage 8")]),
    ("skill restores nothing", lambda r: edit(r, CHARACTERS, preset(4, hpRecovery=0)),
     [(CHARACTERS, "PlayingPresets[4] (id 5).hpRecovery", "must restore some life")]),
    ("two variants play alike", lambda r: edit(r, CHARACTERS, character_variant(1, playingPresetId=1)),
     [(CHARACTERS, "CharacterVariants[1] (id 2).playingPresetId", "plays exactly as CharacterVariants[0] (id 1)")]),
    ("unreferenced picture", lambda r: shutil.copy(r / "Stages/001_artwork.svg", r / "Stages/099_artwork.svg"),
     [("Stages/099_artwork.svg", "", "nothing refers to this file")]),
    ("unreferenced chart", lambda r: shutil.copy(r / NORMAL, r / "Scores/velmora_099_normal.json"),
     [("Scores/velmora_099_normal.json", "", "nothing refers to this file")]),
]


def check_case(case):
    name, fault, expected, *only = case
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch) / "resources"
        shutil.copytree(shipped, root)
        fault(root)
        status, lines, stderr = run(root)
        expected = [(f, p(root) if callable(p) else p, w) for f, p, w in expected]
    problems = [line for line in lines if "problem" in line]
    failures = []
    if status != 1:
        failures.append(f"exit status {status}, not 1: {stderr[-2000:]}")
    if only:
        files = {file for file, _, _ in expected}
        failures += [f"a problem in another file: {json.dumps(p)}" for p in problems if p["file"] not in files]
    for file, place, words in expected:
        if not any(p["file"] == file and p["place"].startswith(place) and words in p["problem"] for p in problems):
            failures.append(f"no problem in {file} at {place!r} saying {words!r}")
    return name, failures, problems


# The shipped content: nothing to report, and with --report one summary line per stage variant.
status, lines, stderr = run(shipped)
assert status == 0 and lines == [], (status, lines, stderr)
status, lines, stderr = run(shipped, "--report")
variants = json.loads((shipped / STAGES).read_text())["MusicStageVariants"]
assert status == 0, (status, stderr)
charts = [line for line in lines if line["report"] == "chart"]
careers = [line for line in lines if line["report"] == "career"]
assert [line["variant"] for line in charts] == [v["id"] for v in variants], lines
# One career per simulated player, each unlocking every stage and variant within 30 plays.
stage_ids = sorted(s["id"] for s in json.loads((shipped / STAGES).read_text())["MusicStages"])
variant_ids = sorted(v["id"] for v in json.loads((shipped / CHARACTERS).read_text())["CharacterVariants"])
assert [line["accuracyMs"] for line in careers] == [0, 40, 60], careers
for line in careers:
    assert sorted(x["stage"] for x in line["stages"]) == stage_ids, line
    assert sorted(x["variant"] for x in line["variants"]) == variant_ids, line
    assert max(x["play"] for x in line["variants"]) <= 30, line
for line in charts:
    assert line["report"] == "chart" and line["perfect"]["fullCombo"] and line["perfect"]["rank"] in ("S", "SS"), line
    assert (line["difficulty"] == "Normal") == ("sloppy" in line), line

# Bad usage.
for arguments in (["check", "--resources", str(Path(tempfile.gettempdir()) / "no-such-folder-here")],
                  ["check", "--no-such-option"]):
    usage = subprocess.run([tool, *arguments], capture_output=True, text=True)
    assert usage.returncode == 2 and usage.stdout == "", (arguments, usage)

failed = False
with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
    for name, failures, problems in pool.map(check_case, CASES):
        if failures:
            failed = True
            print(f"FAIL {name}:", *failures, "reported:", *map(json.dumps, problems), sep="\n  ")
        else:
            print(f"ok   {name}")
sys.exit(1 if failed else 0)
