"""End-to-end test of the home scene's music select, driven headless: a save past the first run,
the title, the wheel turned by the keys, a difficulty, the start button, the play scene; in
English and in Japanese, with the screenshots checked at known pixels."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

from pixels import near, read_png

GAME = sys.argv.pop(1)
HERE = os.path.dirname(os.path.abspath(__file__))
VIEW = "HomeCanvas/WrapContainer/HomeStackView/MusicSelectView"


class HomeSelectTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        self.data = os.path.join(self.folder, "data")

    def drive(self, script, *extra):
        result = subprocess.run([GAME, "--headless", "--data-dir", self.data, "--drive", script, *extra],
                                capture_output=True, text=True, timeout=240)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return [json.loads(line) for line in result.stdout.splitlines()]

    def translated(self, replacements):
        with open(os.path.join(HERE, "home_select.jsonl"), encoding="utf-8") as f:
            text = f.read()
        for english, other in replacements.items():
            text = text.replace(english, other)
        path = os.path.join(self.folder, "home_select_translated.jsonl")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def shot(self, name):
        return read_png(os.path.join(self.data, "screenshots", "home", name))

    def check_pictures(self):
        width, height, select = self.shot("select.png")
        self.assertEqual((width, height), (1280, 720))
        # The start button of the open stage 1, and Normal chosen.
        self.assertTrue(near(select[580][760], "#4c5cff"), select[580][760])
        self.assertTrue(near(select[465][660], "#1f8fb8"), select[465][660])
        # Stage 2 is locked on this save: the lock panel stands where the start button was.
        _, _, locked = self.shot("stage2.png")
        self.assertTrue(near(locked[530][1000], "#0b0e2a", 24), locked[530][1000])
        # Wizard chosen by its button.
        _, _, wizard = self.shot("wizard.png")
        self.assertTrue(near(wizard[465][860], "#7a52d6"), wizard[465][860])
        self.assertTrue(near(wizard[465][660], "#1d2352", 24), wizard[465][660])

    def test_a_player_past_the_first_run_chooses_a_stage_and_a_difficulty_and_starts_a_play(self):
        self.drive(os.path.join(HERE, "launch_flow.jsonl"))
        lines = self.drive(os.path.join(HERE, "home_select.jsonl"))
        self.assertTrue(all(line["ok"] for line in lines))
        self.assertEqual([line["step"] for line in lines][-2:], ["waitScene", "quit"])
        self.check_pictures()

        japanese = self.translated({'"Stage 1"': '"ステージ 1"', '"Stage 2"': '"ステージ 2"'})
        lines = self.drive(japanese, "--language", "Japanese")
        self.assertTrue(all(line["ok"] for line in lines))
        self.check_pictures()


if __name__ == "__main__":
    unittest.main()
