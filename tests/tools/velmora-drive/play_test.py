"""End-to-end: a play of stage 1 by `velmora --autoplay` through the driver, from home to the
result, on the real frame loop, input layer and null sound device; the reward it leaves in the
save must be what the headless simulator's perfect player earns on the same stage."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

GAME, SIM, SAVE = sys.argv[1:4]
del sys.argv[1:4]
HERE = os.path.dirname(os.path.abspath(__file__))
VARIANT = 1


def run(*command, timeout=900):
    return subprocess.run(list(command), capture_output=True, text=True, timeout=timeout)


def decrypt(data):
    result = run(SAVE, "--data-dir", data, "decrypt", timeout=60)
    assert result.returncode == 0, result.stderr
    return json.loads(result.stdout)


def stage_variant(save, variant):
    return next(v for v in save["musicStageVariants"] if v["MstMusicStageVariantId"] == variant)


class AutoplayThroughTheDriverTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_a_perfect_autoplay_from_home_scores_what_the_simulator_scores_and_is_rewarded_once(self):
        data = os.path.join(self.folder, "game")
        first_run = run(GAME, "--headless", "--data-dir", data, "--drive", os.path.join(HERE, "launch_flow.jsonl"))
        self.assertEqual(first_run.returncode, 0, first_run.stdout + first_run.stderr)
        before = decrypt(data)
        self.assertEqual(stage_variant(before, VARIANT)["BestScore"], 0)

        played = run(GAME, "--headless", "--autoplay", "--data-dir", data,
                     "--drive", os.path.join(HERE, "play_autoplay.jsonl"))
        self.assertEqual(played.returncode, 0, played.stdout + played.stderr)
        steps = [json.loads(line) for line in played.stdout.splitlines()]
        self.assertTrue(all(step["ok"] for step in steps), played.stdout)

        simulated = run(SIM, "play", "--data-dir", os.path.join(self.folder, "sim"), "--variant", str(VARIANT),
                        "--autoplay", "--json")
        self.assertEqual(simulated.returncode, 0, simulated.stderr)
        expected = json.loads(simulated.stdout.splitlines()[-1])["result"]
        self.assertTrue(expected["IsAllFantastic"])

        after = decrypt(data)
        record = stage_variant(after, VARIANT)
        self.assertEqual(record["BestScore"], expected["Score"])
        self.assertEqual(record["MaxCombo"], expected["MaxComboCount"])
        self.assertEqual(record["BestRank"], expected["ScoreRank"])
        self.assertTrue(record["AllFantasticAchieved"])
        # Rewarded once: the character played gains the rank's experience a single time.
        selected = after["users"][0]["SelectedCharacterVariantId"]
        character_id = next(v["MstCharacterId"] for v in after["characterVariants"] if v["MstCharacterVariantId"] == selected)
        exp = {c["MstCharacterId"]: c["Exp"] for c in after["characters"]}
        exp_before = {c["MstCharacterId"]: c["Exp"] for c in before["characters"]}
        self.assertEqual(exp[character_id] - exp_before[character_id], expected["ScoreRank"])
        # The playing tutorial was shown and closed: the first run is done.
        self.assertEqual(after["users"][0]["TutorialStatus"], 9999)
        for picture in ("mid", "all_perfect", "clear"):
            self.assertTrue(os.path.exists(os.path.join(data, "screenshots", "play", picture + ".png")), picture)


if __name__ == "__main__":
    unittest.main()
