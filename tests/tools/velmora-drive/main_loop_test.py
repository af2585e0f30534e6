"""End-to-end: the whole first session of a fresh save, driven headless with --autoplay: the title,
the prologue, the first character select, home, two clears of stage 1, the result with its unlock
notices (a character variant, the change offer, stage 2), and home with stage 2 open; in English
and in Japanese side by side (each a fresh save of its own), with a screenshot of every screen
checked at known pixels and the rewards checked in the save. English takes the offered character,
Japanese declines it."""
import json
import os
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ProcessPoolExecutor, ThreadPoolExecutor

from pixels import near, read_png

GAME, SAVE = sys.argv[1:3]
del sys.argv[1:3]
HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "main_loop.jsonl")
# The English script's texts and its one answer that the Japanese run has otherwise.
JAPANESE = [
    ('"Sena (Festival)"', '"セナ（夏祭り）"'),
    ('"New Character"', '"新しいキャラクター"'),
    ('"Stage 2"', '"ステージ 2"'),
    ("UIAlertView/SafeArea/Panel/Actions/Default", "UIAlertView/SafeArea/Panel/Actions/Cancel"),
]
SENA, SENA_FESTIVAL = 5, 6  # master character variants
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
    # The first result has nothing to unlock: its retry and home buttons, once skipped.
    "first_result": [(670, 450, "#4c5cff", 40), (670, 700, "#ff6fae", 40)],
    # The second waits for a tap: Wizard's tag, the stars card, and the backdrop where the retry
    # button comes later.
    "result": [(75, 130, "#b08cff", 30), (600, 790, "#1c1c4a", 24), (670, 450, "#3a2266", 24)],
    # The character notice's gold ribbon at both ends and its card.
    "character_unlock": [(100, 480, "#d8b466", 30), (125, 800, "#d8b466", 30), (540, 420, "#131843", 24)],
    # The change offer: Cancel, OK, the panel.
    "character_change": [(440, 420, "#2d3474", 24), (440, 880, "#4c5cff", 30), (380, 400, "#1a1f4a", 24)],
    # The stage notice's blue ribbon and its card.
    "unlock": [(100, 480, "#4dc2ff", 30), (100, 800, "#4dc2ff", 30), (620, 880, "#131843", 24)],
    # Every notice answered: the buttons.
    "result_end": [(670, 450, "#4c5cff", 40), (670, 700, "#ff6fae", 40), (75, 130, "#b08cff", 30)],
    # Stage 2 in front with Wizard kept, Normal not, and its play button (not a locked one).
    "home_after": [(465, 860, "#7a52d6", 30), (465, 660, "#1d2352", 24), (580, 760, "#4c5cff", 40)],
}


def run(*command, timeout=1800):
    return subprocess.run(list(command), capture_output=True, text=True, timeout=timeout)


def colours(path, points):
    """The picture's size and its colours at `points`, (y, x) each."""
    width, height, rows = read_png(path)
    return (width, height), [rows[y][x] for y, x in points]


class MainLoopTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def script(self, language):
        if language == "English":
            return SCRIPT
        with open(SCRIPT, encoding="utf-8") as f:
            text = f.read()
        for english, japanese in JAPANESE:
            self.assertIn(english, text, "the Japanese run lost step with the script")
            text = text.replace(english, japanese)
        path = os.path.join(self.folder, "main_loop_japanese.jsonl")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def session(self, language):
        data = os.path.join(self.folder, language)
        played = run(GAME, "--headless", "--autoplay", "--data-dir", data, "--language", language,
                     "--drive", self.script(language))
        return data, played

    def check_run(self, language, played):
        self.assertEqual(played.returncode, 0, played.stdout[-4000:] + played.stderr[-4000:])
        steps = [json.loads(line) for line in played.stdout.splitlines() if line.startswith("{")]
        failed = [step for step in steps if not step["ok"]]
        self.assertEqual(failed, [], language)
        self.assertEqual(steps[-1]["step"], "quit", language)

    def check_save(self, language, data):
        decrypted = run(SAVE, "--data-dir", data, "decrypt", timeout=60)
        self.assertEqual(decrypted.returncode, 0, decrypted.stderr)
        save = json.loads(decrypted.stdout)
        stages = {s["MstMusicStageId"] for s in save["musicStages"]}
        self.assertIn(STAGE2, stages, language)
        # Both clears of stage 1 were recorded: Normal (variant 1) and Wizard (variant 2).
        best = {v["MstMusicStageVariantId"]: v["BestScore"] for v in save["musicStageVariants"]}
        self.assertGreater(best[1], 0, language)
        self.assertGreater(best[2], 0, language)
        # Two S ranks of experience opened Sena's Festival variant; only English took it.
        owned = {v["MstCharacterVariantId"] for v in save["characterVariants"]}
        self.assertIn(SENA_FESTIVAL, owned, language)
        selected = save["users"][0]["SelectedCharacterVariantId"]
        self.assertEqual(selected, SENA_FESTIVAL if language == "English" else SENA, language)

    def test_a_fresh_save_plays_stage_one_twice_and_comes_home_with_stage_two_open(self):
        languages = ("English", "Japanese")
        with ThreadPoolExecutor(max_workers=2) as pool:
            sessions = dict(zip(languages, pool.map(self.session, languages)))
        for language, (data, played) in sessions.items():
            with self.subTest(language=language):
                self.check_run(language, played)
                self.check_save(language, data)
        # The pictures are decoded in pure Python: several at once; those of a run that stopped
        # short are not all there.
        shots = [(language, name) for language in languages for name in PIXELS
                 if sessions[language][1].returncode == 0]
        with ProcessPoolExecutor(max_workers=4) as pool:
            read = pool.map(colours,
                            [os.path.join(sessions[language][0], "screenshots", "loop", name + ".png")
                             for language, name in shots],
                            [[(y, x) for y, x, _, _ in PIXELS[name]] for _, name in shots])
            for (language, name), (size, found) in zip(shots, read):
                with self.subTest(language=language, screen=name):
                    self.assertEqual(size, (1280, 720))
                    for (y, x, colour, tolerance), pixel in zip(PIXELS[name], found):
                        self.assertTrue(near(pixel, colour, tolerance), (y, x, pixel))


if __name__ == "__main__":
    unittest.main()
