"""End-to-end tests of `velmora --drive`: scripts run headless against the gallery and the game's
launch flow, their JSON lines on standard output, the exit status, and the pictures they take."""
import json
import os
import signal
import struct
import subprocess
import sys
import tempfile
import unittest

GAME = sys.argv.pop(1)
HERE = os.path.dirname(os.path.abspath(__file__))


def png_size(path):
    with open(path, "rb") as f:
        data = f.read(24)
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    return struct.unpack(">II", data[16:24])


class DriveTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        self.data = os.path.join(self.folder, "data")

    def script(self, *steps):
        path = os.path.join(self.folder, "script.jsonl")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(s if isinstance(s, str) else json.dumps(s) for s in steps) + "\n")
        return path

    def drive(self, script, *extra):
        return subprocess.run([GAME, "--gallery", "--headless", "--data-dir", self.data, "--drive", script, *extra],
                              capture_output=True, text=True, timeout=120)

    def drive_game(self, script):
        return subprocess.run([GAME, "--headless", "--data-dir", self.data, "--drive", script],
                              capture_output=True, text=True, timeout=180)

    def test_the_launch_flow_walks_to_home_once_and_later_starts_go_straight_home(self):
        again = os.path.join(HERE, "launch_again.jsonl")
        # A player who never finished the first run is not taken home by the title.
        result = self.drive_game(again)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(self.lines(result)[-1]["step"], "waitScene")
        result = self.drive_game(os.path.join(HERE, "launch_flow.jsonl"))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(png_size(os.path.join(self.data, "screenshots", "flow", "home.png")), (1280, 720))
        result = self.drive_game(again)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def lines(self, result):
        return [json.loads(line) for line in result.stdout.splitlines()]

    def test_the_gallery_script_clicks_drags_presses_back_and_takes_a_picture(self):
        result = self.drive(os.path.join(HERE, "gallery.jsonl"))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        lines = self.lines(result)
        self.assertTrue(all(line["ok"] for line in lines), result.stdout)
        with open(os.path.join(HERE, "gallery.jsonl"), encoding="utf-8") as f:
            steps = [n for n, text in enumerate(f, 1) if text.strip() and not text.lstrip().startswith("#")]
        self.assertEqual([line["line"] for line in lines], steps)
        self.assertEqual(lines[-1]["step"], "quit")
        frames = [line["frame"] for line in lines]
        self.assertEqual(frames, sorted(frames))
        shot = os.path.join(self.data, "screenshots", "drive", "gallery.png")
        self.assertEqual([line.get("file") for line in lines if line["step"] == "screenshot"], [shot])
        self.assertEqual(png_size(shot), (1280, 720))
        self.assertNotIn("{", result.stderr)  # the step lines are on standard output only

    def test_a_failing_step_exits_non_zero_and_names_its_line(self):
        script = self.script(
            "# the status text after one press",
            {"step": "click", "path": "Gallery/Buttons/Play"},
            {"step": "expectText", "path": "Gallery/Buttons/Status", "text": "Play pressed (2)"},
            {"step": "screenshot", "file": "never.png"})
        result = self.drive(script)
        self.assertEqual(result.returncode, 1, result.stderr)
        lines = self.lines(result)
        self.assertEqual([(line["line"], line["ok"]) for line in lines], [(2, True), (3, False)])
        self.assertIn('shows "Play pressed (1)"', lines[-1]["error"])
        self.assertIn("failed at line 3", result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.data, "screenshots", "never.png")))

    def test_a_wait_that_times_out_fails_with_its_line(self):
        script = self.script({"step": "wait", "frames": 2},
                             {"step": "waitScene", "scene": "Title", "timeoutFrames": 10})
        result = self.drive(script)
        self.assertEqual(result.returncode, 1, result.stderr)
        last = self.lines(result)[-1]
        self.assertEqual((last["line"], last["step"], last["ok"]), (2, "waitScene", False))
        self.assertIn("timed out after 10 frames", last["error"])

    def test_a_malformed_script_runs_nothing(self):
        script = self.script({"step": "screenshot", "file": "first.png"}, '{"step": "wait", "frames": }')
        result = self.drive(script)
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertEqual([(line["line"], line["ok"]) for line in self.lines(result)], [(2, False)])
        self.assertIn("line 2", result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.data, "screenshots", "first.png")))

    def test_a_script_that_cannot_be_read_or_goes_with_frames_is_refused(self):
        result = self.drive(os.path.join(self.folder, "missing.jsonl"))
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("--drive", result.stderr)
        self.assertEqual(result.stdout, "")
        result = self.drive(self.script({"step": "quit"}), "--frames", "5")
        self.assertEqual(result.returncode, 1)
        self.assertIn("drive script", result.stderr)

    def test_a_signal_during_a_long_wait_fails_the_run(self):
        script = self.script({"step": "wait", "frames": 10000000})
        # A shell starts background jobs with Ctrl-C ignored; a player's terminal does not.
        running = subprocess.Popen([GAME, "--gallery", "--headless", "--data-dir", self.data, "--drive", script],
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        try:
            running.communicate(timeout=2)
            self.fail("finished before it could be interrupted")
        except subprocess.TimeoutExpired:
            pass
        running.send_signal(signal.SIGINT)
        out, err = running.communicate(timeout=20)
        self.assertEqual(running.returncode, 3, err)
        last = json.loads(out.splitlines()[-1])
        self.assertEqual((last["line"], last["ok"]), (1, False))
        self.assertIn("quit", last["error"])


if __name__ == "__main__":
    unittest.main()
