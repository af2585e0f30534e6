"""End-to-end test of the first-run character select: a fresh save through the title and the
prologue to the character select, a second character opened and one of its variants chosen,
then home; in English and in Japanese, each screen checked at pixels whose colour it owns."""
import os
import subprocess
import sys
import tempfile
import unittest

import pixels

GAME = sys.argv.pop(1)
HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "character_select.jsonl")


def read_png(path):
    """(width, height, pixel at (x, y)) of a screenshot."""
    width, height, rows = pixels.read_png(path)
    return width, height, lambda x, y: rows[y][x]


class CharacterSelectTest(unittest.TestCase):
    def run_flow(self, language):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        data = os.path.join(folder.name, "data")
        result = subprocess.run([GAME, "--headless", "--language", language, "--data-dir", data, "--drive", SCRIPT],
                                capture_output=True, text=True, timeout=180)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotIn(" error ", result.stderr)
        shots = os.path.join(data, "screenshots", "chars")
        return {name: read_png(os.path.join(shots, name + ".png"))
                for name in ("tutorial", "first", "portrait", "locked", "chosen", "home")}

    def check_screens(self, shots):
        for name, (width, height, _) in shots.items():
            self.assertEqual((width, height), (1280, 720), name)
        # The tutorial message's pink top edge, and the guide's picture beside its text.
        r, g, b = shots["tutorial"][2](640, 222)
        self.assertTrue(r > 200 and b > 120 and g < 160, (r, g, b))
        # The choose button: bright blue for an owned variant, dimmed for a locked one.
        chosen = shots["chosen"][2](1016, 700)
        locked = shots["locked"][2](1016, 700)
        self.assertTrue(chosen[2] > 230 and chosen[0] < 110, chosen)
        self.assertLess(locked[2], chosen[2] - 60, (locked, chosen))
        # The locked variant's picture is grayed: the same spot of the picture is darker.
        self.assertLess(sum(shots["locked"][2](300, 600)), sum(shots["chosen"][2](300, 600)))
        # The portrait screen's caption with its pink edge, over the dimmed stage.
        r, g, b = shots["portrait"][2](640, 695)
        self.assertTrue(r > 200 and b > 120 and g < 160, (r, g, b))
        # The first screen is the player's first character, its fan open on the left.
        ring = shots["first"][2](612, 518)
        self.assertTrue(ring[2] > 150, ring)

    def test_english(self):
        self.check_screens(self.run_flow("English"))

    def test_japanese(self):
        self.check_screens(self.run_flow("Japanese"))


if __name__ == "__main__":
    unittest.main()
