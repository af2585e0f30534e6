"""The preferences screen driven end to end on its gallery page: every step of the script passes
(a setting shown at once, a key refused, a key taken, the back key) and its pictures are taken."""
import json
import os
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


class PreferencesDriveTest(unittest.TestCase):
    def test_a_refused_key_a_taken_key_and_the_back_key(self):
        with tempfile.TemporaryDirectory() as folder:
            data = os.path.join(folder, "data")
            result = subprocess.run(
                [GAME, "--scene", "GalleryPreferences", "--headless", "--data-dir", data, "--drive",
                 os.path.join(HERE, "preferences.jsonl")],
                capture_output=True, text=True, timeout=180)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            steps = [json.loads(line) for line in result.stdout.splitlines()]
            self.assertTrue(all(step["ok"] for step in steps))
            for name in ("keys.png", "screen.png"):
                self.assertEqual(png_size(os.path.join(data, "screenshots", "preferences", name)), (1280, 720))


if __name__ == "__main__":
    unittest.main()
