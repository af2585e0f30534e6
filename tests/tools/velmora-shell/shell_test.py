"""End-to-end tests of the game's command line, headless."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

GAME = sys.argv.pop(1)
RESOURCES = os.environ["VELMORA_RESOURCES"]


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=120, **kwargs)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    return struct.unpack(">II", head[16:24])


def content_with(folder, replaced):
    """A copy of the shipped resources (the game refuses links out of its folder) with the named
    files replaced by the given texts."""
    for entry in os.listdir(RESOURCES):
        if entry not in {path.split("/")[0] for path in replaced}:
            shutil.copytree(os.path.join(RESOURCES, entry), os.path.join(folder, entry))
    for path, text in replaced.items():
        os.makedirs(os.path.dirname(os.path.join(folder, path)), exist_ok=True)
        with open(os.path.join(folder, path), "w") as f:
            f.write(text)
    return folder


class CommandLine(unittest.TestCase):
    def test_help_lists_every_option(self):
        result = run(GAME, "--help")
        self.assertEqual(result.returncode, 0)
        for option in ("--help", "--language", "--data-dir", "--resources", "--size", "--fullscreen", "--headless",
                       "--screenshot", "--frames", "--gallery"):
            self.assertIn(option, result.stdout)

    def test_a_headless_start_shows_the_title_and_opens_no_save(self):
        with tempfile.TemporaryDirectory() as data:
            result = run(GAME, "--headless", "--data-dir", data, "--size", "640x360", "--language", "Japanese")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(png_size(os.path.join(data, "screenshots", "Title.png")), (640, 360))
            self.assertFalse(os.path.exists(os.path.join(data, "storage.bin")), "the save opens with the start button")
            self.assertIn("Language: Japanese", result.stderr)
            preferences = os.path.join(data, "preferences.json")
            if os.path.exists(preferences):
                with open(preferences) as f:
                    self.assertNotIn("Language", f.read(), "--language is for this run, not stored")

    def test_the_gallery_stays_reachable(self):
        with tempfile.TemporaryDirectory() as data:
            result = run(GAME, "--gallery", "--headless", "--data-dir", data)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(png_size(os.path.join(data, "screenshots", "Gallery.png")), (1280, 720))

    def test_a_start_that_cannot_finish_says_why_in_one_line_and_fails(self):
        with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as folder:
            content = content_with(folder, {"Masters/MstCharacters.json": "{ broken",
                                            "Masters/MstMusicStages.json": "[]"})
            result = run(GAME, "--headless", "--data-dir", data, "--resources", content)
            self.assertNotEqual(result.returncode, 0)
            lines = [line for line in result.stderr.splitlines() if line.startswith("velmora: ")]
            self.assertEqual(len(lines), 1, result.stderr)
            self.assertTrue(lines[0].startswith("velmora: could not start: "), lines[0])
            self.assertIn("MstCharacters", lines[0])

    def test_a_missing_resources_folder_is_an_error(self):
        with tempfile.TemporaryDirectory() as data:
            result = run(GAME, "--headless", "--data-dir", data, "--resources", os.path.join(data, "nowhere"))
            self.assertEqual(result.returncode, 1)
            self.assertIn("no resources folder", result.stderr)


if __name__ == "__main__":
    unittest.main()
