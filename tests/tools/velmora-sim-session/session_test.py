#!/usr/bin/env python3
"""End-to-end checks of `velmora-sim session` and `velmora-sim play` on a real save.

The fixture resources hold one character with variants 1 (free) and 2 (3 experience), stage 1
(free; variant 1 plays "mixed", variant 3 plays "twelve") and stage 2 (3 stars; variant 2 plays
"mixed"). "mixed" at 60 BPM: a tap on lane 0 at 1 s, a skill tap on lane 1 at 1.5 s, a long note
on lane 2 from 2 s to 3 s, an Up flick on lane 3 at 3.5 s and a slide 4 → 3 → 1 from 4 s to 5 s.
Its fever chance runs from 0 to 3 s (3 notes, 1 Perfect needed) and the fever line is 16, so the
slide scores double: a perfect play makes 2200, which is exactly rank S.
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SIM = sys.argv.pop(1) if len(sys.argv) > 1 else "velmora-sim"
SAVE_TOOL = sys.argv.pop(1) if len(sys.argv) > 1 else None
RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "resources")

MISS, BAD, GOOD, GREAT, PERFECT = 1, 2, 3, 4, 5


def event(name, *params):
    return {"event": name, "params": [list(p) for p in params]}


def play_stage(variant, character, retry):
    return event("play_stage", ("mst_music_stage_variant_id", str(variant)),
                 ("mst_character_variant_id", str(character)), ("is_retry", "True" if retry else "False"))


class SimTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.data = os.path.join(self.dir.name, "data")

    def tearDown(self):
        self.dir.cleanup()

    def run_sim(self, command, *options, lines=()):
        text = "".join((line if isinstance(line, str) else json.dumps(line)) + "\n" for line in lines)
        return subprocess.run([SIM, command, "--data-dir", self.data, "--resources", RESOURCES, *options],
                              input=text, capture_output=True, text=True, timeout=60)

    def session(self, variant, *lines):
        done = self.run_sim("session", "--variant", str(variant), lines=lines)
        self.assertEqual(done.returncode, 0, done.stderr)
        return [json.loads(line) for line in done.stdout.splitlines()]

    def play(self, variant, *options):
        done = self.run_sim("play", "--variant", str(variant), "--autoplay", "--json", *options)
        self.assertEqual(done.returncode, 0, done.stderr)
        lines = done.stdout.splitlines()
        self.assertEqual(len(lines), 1, done.stdout)
        return json.loads(lines[0])

    def decrypted_save(self):
        if SAVE_TOOL is None:
            self.skipTest("velmora-save not built")
        done = subprocess.run([SAVE_TOOL, "decrypt", os.path.join(self.data, "storage.bin")],
                              capture_output=True, text=True, timeout=30)
        self.assertEqual(done.returncode, 0, done.stderr)
        return json.loads(done.stdout)


class SessionTest(SimTest):
    def test_create_answers_the_new_play_and_its_event(self):
        create, = self.session(1)
        self.assertEqual(create["op"], "Create")
        self.assertEqual(create["analytics"], [play_stage(1, 1, False)])
        session = create["session"]
        self.assertEqual(list(session), [
            "MstMusicStageVariantId", "MstCharacterVariantId", "MaxHitPoint", "FeverRequiredCombo", "HitPoint",
            "Score", "ComboCount", "MaxComboCount", "FeverCombo", "FeverTimeInfo", "PlayingPreset",
            "RatingBaseScore", "IsFeverChance", "IsFeverTriggerd", "IsFever", "IsGameOver"])
        self.assertEqual(session["PlayingPreset"], 1)
        self.assertEqual(session["HitPoint"], 100)
        self.assertEqual(session["FeverTimeInfo"], {
            "IsFeverExist": True, "FeverChanceBeginTime": 0.0, "FeverChanceEndTime": 3.0, "FeverBeginTime": 4.0,
            "NotesCount": 3, "FeverRequiredCount": 1, "FeverLineNumber": 16})
        self.assertEqual(session["RatingBaseScore"], {
            "CRankScore": 0, "BRankScore": 880, "ARankScore": 1320, "SRankScore": 2200, "SSRankScore": 4400,
            "MaxScore": 6600})

    def test_a_tick_reports_results_with_points_and_every_output_call_in_order(self):
        out = self.session(
            1,
            {"op": "StartPressLane", "lane": 0, "t": 1.0},
            {"op": "RegisterPressLane", "lane": 0, "t": 1.0},
            {"op": "StartPressLane", "lane": 1, "t": 1.5},
            {"op": "ReleasePressLane", "lane": 0, "t": 1.5},
            {"op": "Tick", "t": 1.5},
            {"op": "StopPressLane", "lane": 0, "t": 1.6},
            {"op": "FlickUpLane", "lane": 3, "t": 1.6},
            {"op": "SwitchLane", "from": 1, "to": 2, "t": 1.6},
        )
        self.assertEqual(out[1], {"op": "StartPressLane", "result": PERFECT, "hit": 0, "scoredNoteType": 1,
                                  "releaseLaneIndex": 0, "noteDirection": 0})
        self.assertEqual(out[2], {"op": "RegisterPressLane"})
        tick = out[5]
        self.assertEqual(tick["results"], [
            {"index": 0, "result": PERFECT, "attributes": 0, "lineNumber": 4, "score": 200},
            {"index": 1, "result": PERFECT, "attributes": 1, "lineNumber": 6, "score": 200}])
        self.assertEqual(tick["calls"], [
            ["TriggerFeverChance", True],
            ["UpdateComboCount", 1], ["DisplayNoteResult", PERFECT],
            ["UpdateComboCount", 2], ["SkillActivate", 1], ["DisplayNoteResult", PERFECT]])
        self.assertEqual(tick["session"]["Score"], 400)
        self.assertEqual(tick["session"]["FeverCombo"], 2)
        self.assertTrue(tick["session"]["IsFeverTriggerd"])
        self.assertEqual(out[6], {"op": "StopPressLane", "result": 0})
        self.assertEqual(out[7]["result"], 0)  # the flick note's window has not opened
        self.assertEqual(out[8], {"op": "SwitchLane"})

    def test_life_runs_out_with_one_game_over_call(self):
        out = self.session(3, {"op": "Tick", "t": 5.0})
        calls = out[1]["calls"]
        self.assertEqual(calls.count(["GameOver"]), 1)
        # Raised by the tenth Miss, after its combo and before it is shown.
        at = calls.index(["GameOver"])
        self.assertEqual(calls[at - 1], ["UpdateComboCount", 0])
        self.assertEqual(calls[:at].count(["DisplayNoteResult", MISS]), 9)
        self.assertEqual(len(out[1]["results"]), 12)
        self.assertTrue(out[1]["session"]["IsGameOver"])

    def test_finish_rewards_and_retry_starts_over_with_one_retry_event(self):
        ticks = [{"op": "Tick", "t": 0.5 * i} for i in range(3, 21)]
        out = self.session(1, {"op": "StartPressLane", "lane": 0, "t": 1.0}, *ticks, {"op": "Finish"}, {"op": "Retry"},
                           {"op": "StartPressLane", "lane": 0, "t": 1.0})
        finish = out[-3]
        self.assertEqual(finish["op"], "Finish")
        result = finish["result"]
        self.assertEqual(result["Score"], 200)
        self.assertEqual(result["PerfectCount"], 1)
        self.assertEqual(result["MissCount"], 7)
        self.assertEqual(result["ScoreRank"], 1)  # C
        self.assertFalse(result["IsFullCombo"])
        self.assertEqual(result["RatingBaseScore"]["SRankScore"], 2200)
        self.assertEqual(finish["unlockedMusicStages"], [])
        self.assertEqual(finish["unlockedCharacterVariants"], [])
        self.assertFalse(finish["unitComplete"])
        self.assertEqual(finish["analytics"], [event(
            "clear_stage", ("mst_music_stage_variant_id", "1"), ("score", 200), ("scoreRank", 1), ("maxCombo", 1))])
        retry = out[-2]
        self.assertEqual(retry["analytics"], [play_stage(1, 1, True)])
        self.assertEqual(retry["session"]["Score"], 0)
        self.assertEqual(retry["session"]["HitPoint"], 100)
        self.assertEqual(out[-1]["result"], PERFECT)  # a fresh chart and runner for the new play

    def test_malformed_lines_and_bad_setups_fail_with_their_status(self):
        done = self.run_sim("session", "--variant", "1", lines=['{"op":"Tick","t":1}', "not json"])
        self.assertEqual(done.returncode, 2)
        self.assertIn("line 2", done.stderr)
        self.assertEqual(len(done.stdout.splitlines()), 2)  # Create and the tick were answered
        for op in ["StartPressLane", "FlickUpLane", "FlickLeftLane", "ReleasePressLane", "StopPressLane"]:
            for lane in [9, 99, -5]:
                done = self.run_sim("session", "--variant", "1",
                                    lines=[json.dumps({"op": op, "lane": lane, "t": 1})])
                self.assertEqual(done.returncode, 2, (op, lane))
                self.assertIn("is not a lane of the chart", done.stderr)
        done = self.run_sim("session", "--variant", "42")
        self.assertEqual(done.returncode, 1)
        self.assertIn("not found", done.stderr)
        done = self.run_sim("session", "--variant", "2", lines=['{"op":"Tick","t":9}', '{"op":"Finish"}'])
        self.assertEqual(done.returncode, 4)  # stage 2 is not unlocked: nothing to reward
        self.assertIn("owned music stage variant not found : 2", done.stderr)


class PlayTest(SimTest):
    def test_two_plays_progress_the_save(self):
        first = self.play(1)
        self.assertFalse(first["gameOver"])
        result = first["result"]
        self.assertEqual(result["Score"], 2200)
        self.assertEqual(result["PerfectCount"], 8)
        self.assertTrue(result["IsFullCombo"])
        self.assertTrue(result["IsAllFantastic"])
        self.assertEqual(result["ScoreRank"], 4)
        self.assertEqual(first["unlockedCharacterVariants"], [2])
        self.assertEqual(first["unlockedMusicStages"], [2])
        self.assertTrue(first["unitComplete"])
        self.assertEqual(first["stars"], 4)
        self.assertEqual([e["event"] for e in first["analytics"]],
                         ["play_stage", "unlock_character_variant", "unlock_music_stage", "clear_stage"])

        second = self.play(2)
        self.assertEqual(second["result"]["UserPreviousExp"], 4)
        self.assertEqual(second["result"]["CharacterPreviousExp"], 4)
        self.assertEqual(second["stars"], 8)
        self.assertFalse(second["unitComplete"])  # the first play stored the completion

        save = self.decrypted_save()
        self.assertEqual(save["migrations"], [{"Id": 1}])
        user, = save["users"]
        self.assertTrue(user["UnitCompleted"])
        self.assertEqual(user["SelectedCharacterVariantId"], 1)
        self.assertEqual(save["characters"], [{"Id": 1, "MstCharacterId": 1, "Exp": 8}])
        self.assertEqual([v["MstCharacterVariantId"] for v in save["characterVariants"]], [1, 2])
        self.assertEqual([s["MstMusicStageId"] for s in save["musicStages"]], [1, 2])
        best = {v["MstMusicStageVariantId"]: v for v in save["musicStageVariants"]}
        self.assertEqual(sorted(best), [1, 2, 3])
        for variant in (1, 2):
            self.assertEqual(best[variant]["BestRank"], 4)
            self.assertEqual(best[variant]["BestScore"], 2200)
            self.assertEqual(best[variant]["MaxCombo"], 8)
            self.assertTrue(best[variant]["FullComboAchieved"])
            self.assertTrue(best[variant]["AllFantasticAchieved"])
        self.assertEqual(best[3]["BestScore"], 0)

    def test_a_spread_player_is_repeatable_by_seed(self):
        spread = self.play(1, "--accuracy", "60", "--seed", "5")
        again_dir = os.path.join(self.dir.name, "again")
        done = subprocess.run([SIM, "play", "--data-dir", again_dir, "--resources", RESOURCES, "--variant", "1",
                               "--autoplay", "--json", "--accuracy", "60", "--seed", "5"],
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(json.loads(done.stdout)["result"], spread["result"])
        self.assertLess(spread["result"]["PerfectCount"], 8)

    def test_game_over_is_reported_and_not_rewarded(self):
        out = self.play(3, "--accuracy", "5000")
        self.assertTrue(out["gameOver"])
        self.assertIsNone(out["result"])
        self.assertEqual(out["analytics"], [play_stage(3, 1, False)])
        self.assertEqual(self.decrypted_save()["characters"][0]["Exp"], 0)

    def test_a_locked_stage_is_refused_before_it_is_played(self):
        done = self.run_sim("play", "--variant", "2", "--autoplay", "--json")
        self.assertEqual(done.returncode, 1)
        self.assertIn("music stage variant 2 is locked", done.stderr)
        self.assertEqual(done.stdout, "")
        self.assertEqual(self.decrypted_save()["characters"][0]["Exp"], 0)
        # Unlocked by a play of stage 1, the same variant then plays.
        self.play(1)
        self.assertFalse(self.play(2)["gameOver"])

    def test_text_output_and_help(self):
        done = self.run_sim("play", "--variant", "1", "--autoplay")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("Test One (Normal) with Tester", done.stdout)
        self.assertIn("rank S", done.stdout)
        self.assertIn("Unlocked music stage 2: Test Two", done.stdout)
        for command in ("play", "session"):
            shown = subprocess.run([SIM, command, "--help"], capture_output=True, text=True, timeout=30)
            self.assertEqual(shown.returncode, 0)
            self.assertIn("--data-dir", shown.stdout)

    def test_a_timing_spread_must_be_a_finite_number(self):
        for accuracy in ("nan", "inf", "-1"):
            done = self.run_sim("play", "--variant", "1", "--autoplay", "--accuracy", accuracy)
            self.assertNotEqual(done.returncode, 0, accuracy)
            self.assertIn("--accuracy", done.stderr)


if __name__ == "__main__":
    unittest.main()
