"""End-to-end: the whole first session of a fresh save, driven headless with --autoplay: the title,
the prologue, the first character select, home, two clears of stage 1, the result with the stage
unlock notice, and home with stage 2 open; in English and in Japanese side by side (each a fresh
save of its own), with a screenshot of every screen checked at known pixels and the unlock checked
in the save."""
import json
import os
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

from pixels import near, read_png

GAME, SAVE = sys.argv[1:3]
del sys.argv[1:3]
HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "main_loop.jsonl")
STAGE2 = 2
# Pixels that stand still on each screen whatever the language: (y, x, colour, tolerance).
PIXELS = {
    # The horizon's bright line and the sister game's banner (the notes on the title move).
    "title": [(299, 100, "#e2b7d6", 30), (640, 120, "#c0567f", 30)],
    # The sheet's pink top edge, the Decline button, the text panel.
    "terms": [(42, 640, "#ff6fae", 30), (628, 560, "#ff6fae", 30), (300, 140, "#1a1f4a", 24)],
    # The choose button and the "in use" tag over the first character.
    "character_select": [(700, 820, "#4c5cff", 40), (466, 575, "#ff6fae", 40)],
    # The play button, Normal chosen, Wizard not.
    "home": [(580, 760, "#4c5cff", 40), (465, 660, "#1f8fb8", 40), (465, 860, "#1d2352", 24)],
    # A perfect player's life bar stays full and green.
    "play": [(67, 1000, "#629c7c", 40)],
    # The result's retry and home buttons, shown once the sequence was skipped.
    "first_result": [(670, 450, "#4c5cff", 40), (670, 700, "#ff6fae", 40)],
    "result": [(670, 450, "#4c5cff", 40), (670, 700, "#ff6fae", 40)],
}


def run(*command, timeout=2700):
    return subprocess.run(list(command), capture_output=True, text=True, timeout=timeout)


class MainLoopTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def script(self, language):
        if language == "English":
            return SCRIPT
        with open(SCRIPT, encoding="utf-8") as f:
            text = f.read().replace('"Stage 2"', '"ステージ 2"')
        path = os.path.join(self.folder, "main_loop_japanese.jsonl")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def session(self, language):
        data = os.path.join(self.folder, language)
        played = run(GAME, "--headless", "--autoplay", "--data-dir", data, "--language", language,
                     "--drive", self.script(language))
        return data, played

    def check(self, language, data, played):
        self.assertEqual(played.returncode, 0, played.stdout[-4000:] + played.stderr[-4000:])
        steps = [json.loads(line) for line in played.stdout.splitlines() if line.startswith("{")]
        failed = [step for step in steps if not step["ok"]]
        self.assertEqual(failed, [], language)
        self.assertEqual(steps[-1]["step"], "quit", language)

        for name, points in PIXELS.items():
            width, height, rows = read_png(os.path.join(data, "screenshots", "loop", name + ".png"))
            self.assertEqual((width, height), (1280, 720), name)
            for y, x, colour, tolerance in points:
                self.assertTrue(near(rows[y][x], colour, tolerance), (language, name, y, x, rows[y][x]))
        for name in ("unlock", "home_after"):
            self.assertTrue(os.path.exists(os.path.join(data, "screenshots", "loop", name + ".png")), name)

        decrypted = run(SAVE, "--data-dir", data, "decrypt", timeout=60)
        self.assertEqual(decrypted.returncode, 0, decrypted.stderr)
        save = json.loads(decrypted.stdout)
        stages = {s["MstMusicStageId"]: s for s in save.get("musicStages", [])}
        self.assertIn(STAGE2, stages, (language, sorted(stages)))
        # Both clears of stage 1 were recorded: Normal (variant 1) and Wizard (variant 2).
        best = {v["MstMusicStageVariantId"]: v["BestScore"] for v in save["musicStageVariants"]}
        self.assertGreater(best[1], 0, language)
        self.assertGreater(best[2], 0, language)

    def test_a_fresh_save_plays_stage_one_twice_and_comes_home_with_stage_two_open(self):
        with ThreadPoolExecutor(max_workers=2) as pool:
            sessions = {language: pool.submit(self.session, language) for language in ("English", "Japanese")}
            for language, future in sessions.items():
                with self.subTest(language=language):
                    self.check(language, *future.result())


if __name__ == "__main__":
    unittest.main()
