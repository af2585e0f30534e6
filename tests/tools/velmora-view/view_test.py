"""End-to-end tests of velmora-view (and of velmora's headless screenshot), reading the PNGs
they write with nothing but the standard library."""
import json
import os
import signal
import subprocess
import sys
import tempfile
import unittest

VIEW = sys.argv.pop(1)
GAME = sys.argv.pop(1)
HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "resources")

sys.path.insert(0, os.path.join(HERE, os.pardir, "velmora-drive"))
from pixels import read_png as read_rgba_png  # noqa: E402  (the drive tests' PNG reader)


def read_png(path):
    """(width, height, rows of RGBA tuples) of an 8-bit RGB or RGBA PNG."""
    return read_rgba_png(path, alpha=True)


def run(*args, env=None):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=120, env=env)


class ViewTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.out = os.path.join(self.dir.name, "out.png")

    def tearDown(self):
        self.dir.cleanup()

    def test_renders_the_gallery_at_the_asked_size(self):
        result = run(VIEW, "UI/Gallery/GalleryView", "--size", "640x360", "--out", self.out)
        self.assertEqual(result.returncode, 0, result.stderr)
        summary = json.loads(result.stdout)
        self.assertEqual((summary["width"], summary["height"], summary["out"]), (640, 360, self.out))
        width, height, rows = read_png(self.out)
        self.assertEqual((width, height), (640, 360))
        self.assertEqual(rows[339][2], (0x0E, 0x11, 0x30, 255))  # the background, above the page bar

    def test_a_part_without_a_canvas_is_shown_in_the_middle(self):
        result = run(VIEW, "UI/RedCard", "--size", "100x60", "--out", self.out, "--resources", FIXTURES)
        self.assertEqual(result.returncode, 0, result.stderr)
        _, _, rows = read_png(self.out)
        self.assertEqual(rows[30][50], (255, 0, 0, 255))
        self.assertNotEqual(rows[5][5], (255, 0, 0, 255))

    def test_a_json_file_outside_the_resources_can_be_shown(self):
        path = os.path.join(FIXTURES, "UI", "RedCard.json")
        result = run(VIEW, path, "--size", "100x60", "--out", self.out)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.exists(self.out))

    def test_a_bad_template_is_an_error_naming_the_file_and_the_object(self):
        result = run(VIEW, "UI/Broken", "--out", self.out, "--resources", FIXTURES)
        self.assertEqual(result.returncode, 1)
        self.assertIn("UI/Broken.json", result.stderr)
        self.assertIn("Broken/Label", result.stderr)
        self.assertIn("fontSzie", result.stderr)
        self.assertFalse(os.path.exists(self.out))

    def test_a_missing_template_or_picture_is_an_error(self):
        result = run(VIEW, "UI/Nothing", "--out", self.out, "--resources", FIXTURES)
        self.assertEqual(result.returncode, 1)
        self.assertIn("UI/Nothing", result.stderr)
        result = run(VIEW, "UI/MissingPicture", "--out", self.out, "--resources", FIXTURES)
        self.assertEqual(result.returncode, 1)
        self.assertIn("Card/Icon", result.stderr)
        self.assertIn("UI/NoSuchPicture", result.stderr)
        self.assertTrue(os.path.exists(self.out), "the picture is still written for the designer")

    def test_bad_options_are_refused(self):
        for size in ("0x10", "10", "axb", "10x99999"):
            result = run(VIEW, "UI/Gallery/GalleryView", "--size", size, "--out", self.out)
            self.assertNotEqual(result.returncode, 0, size)
            self.assertIn("size", result.stderr.lower(), size)
        result = run(VIEW, "UI/Gallery/GalleryView")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("--out", result.stderr)
        result = run(VIEW, "--help")
        self.assertEqual(result.returncode, 0)
        self.assertIn("--size", result.stdout)


class GameTest(unittest.TestCase):
    def test_without_a_display_the_game_says_so_and_saves_a_screenshot(self):
        with tempfile.TemporaryDirectory() as data:
            env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
            result = run(GAME, "--data-dir", data, "--size", "320x180", env=env)
            self.assertEqual(result.returncode, 0, result.stderr)
            # A diagnostic, so on standard error: standard output carries only the run's result.
            self.assertIn("No display available", result.stderr)
            self.assertNotIn("No display available", result.stdout)
            width, height, _ = read_png(os.path.join(data, "screenshots", "Title.png"))
            self.assertEqual((width, height), (320, 180))

    def test_screenshot_after_frames_and_help(self):
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "shot.png")
            result = run(GAME, "--headless", "--screenshot", shot, "--frames", "3", "--language", "Japanese")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn("3 frames", result.stdout)
            self.assertEqual(read_png(shot)[:2], (1280, 720))
        result = run(GAME, "--help")
        self.assertEqual(result.returncode, 0)
        for option in ("--headless", "--screenshot", "--frames", "--size", "--fullscreen", "--data-dir", "--language"):
            self.assertIn(option, result.stdout)
        result = run(GAME, "--scene", "Nowhere", "--headless")
        self.assertNotEqual(result.returncode, 0)

    def test_a_picture_that_cannot_be_written_is_an_error(self):
        for command in ((VIEW, "UI/Gallery/GalleryView", "--out", "/dev/full"),
                        (GAME, "--headless", "--frames", "2", "--screenshot", "/dev/full")):
            with self.subTest(program=os.path.basename(command[0])):
                result = run(*command)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertIn("cannot write /dev/full", result.stderr)
                self.assertEqual(result.stdout, "")

    def test_ctrl_c_and_sigterm_stop_a_long_headless_run_without_a_picture(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.out = os.path.join(folder.name, "out.png")
        long_runs = [
            (GAME, "--headless", "--frames", "1000000", "--screenshot", self.out),
            (VIEW, "UI/Gallery/GalleryView", "--frames", "1000000", "--out", self.out),
        ]
        for command in long_runs:
            for sig in (signal.SIGINT, signal.SIGTERM):
                with self.subTest(program=os.path.basename(command[0]), signal=sig.name):
                    # A shell starts background jobs with Ctrl-C ignored; a player's terminal does not.
                    running = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                               preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
                    try:
                        _, err = running.communicate(timeout=2)
                        self.fail("finished before it could be interrupted: " + err)
                    except subprocess.TimeoutExpired:
                        pass
                    running.send_signal(sig)
                    _, err = running.communicate(timeout=20)
                    self.assertEqual(running.returncode, 1, err)
                    self.assertIn("interrupted", err)
                    self.assertFalse(os.path.exists(self.out))


if __name__ == "__main__":
    unittest.main()
