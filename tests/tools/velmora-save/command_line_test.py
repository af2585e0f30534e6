"""velmora-save round-trips a save, refuses bad input with a clear error and a non-zero status,
and leaves the stored file as it was when it refuses."""
import json
import os
import sys
import tempfile
import unittest

from savetool import PASS_CODE, SAMPLE, openssl_encrypt, run

TOOL = sys.argv.pop(1)


class CommandLine(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.directory.name, "storage.bin")

    def tearDown(self):
        self.directory.cleanup()

    def stored(self):
        with open(self.path, "rb") as f:
            return f.read()

    def assert_fails(self, result, needle):
        self.assertNotEqual(result.returncode, 0, result.stdout)
        self.assertIn(needle, result.stderr.decode("utf-8", "replace"))
        self.assertNotIn(PASS_CODE.encode(), result.stdout + result.stderr)

    def test_round_trip_with_the_games_own_pass_code(self):
        self.assertEqual(run(TOOL, "encrypt", self.path, stdin=SAMPLE, pass_code=None).returncode, 0)
        first = self.stored()
        result = run(TOOL, "decrypt", self.path, pass_code=None)
        self.assertEqual(result.stdout.decode("utf-8").strip(), SAMPLE)
        self.assertEqual(run(TOOL, "encrypt", self.path, stdin=SAMPLE, pass_code=None).returncode, 0)
        self.assertNotEqual(self.stored(), first, "salt and IV must be new on every write")
        pretty = run(TOOL, "decrypt", "--pretty", self.path, pass_code=None)
        self.assertEqual(json.loads(pretty.stdout), json.loads(SAMPLE))
        self.assertIn(b"\n    ", pretty.stdout)

    def test_the_data_directory_holds_the_default_file(self):
        data_dir = os.path.join(self.directory.name, "data")
        self.assertEqual(run(TOOL, "--data-dir", data_dir, "encrypt", stdin=SAMPLE).returncode, 0)
        self.assertTrue(os.path.exists(os.path.join(data_dir, "storage.bin")))
        self.assertEqual(os.stat(data_dir).st_mode & 0o777, 0o700)
        check = run(TOOL, "--data-dir", data_dir, "check")
        self.assertEqual(check.returncode, 0, check.stderr)

    def test_bad_standard_input_leaves_the_file_alone(self):
        self.assertEqual(run(TOOL, "encrypt", self.path, stdin=SAMPLE).returncode, 0)
        before = self.stored()
        cases = [("", "not JSON"), ("{\"users\":[", "not JSON"), ("[1,2]", "must be a JSON object"),
                 ("{\"users\":[{\"Id\":\"one\"}]}", "users[0].Id"),
                 ("{\"musicStageVariants\":[{\"BestScore\":1e12}]}", "musicStageVariants[0].BestScore")]
        for text, needle in cases:
            with self.subTest(text=text):
                self.assert_fails(run(TOOL, "encrypt", self.path, stdin=text), needle)
                self.assertEqual(self.stored(), before)
                self.assertEqual(os.listdir(self.directory.name), ["storage.bin"])

    def test_unreadable_files_are_reported_and_left_alone(self):
        good = openssl_encrypt(SAMPLE.encode("utf-8"))
        flipped = bytearray(good)
        flipped[-17] ^= 0xFF
        cases = [("empty", b"", "too short"), ("31 bytes", good[:31], "too short"),
                 ("32 bytes", good[:32], "no encrypted block"), ("47 bytes", good[:47], "whole number"),
                 ("flipped", bytes(flipped), "cannot decrypt"),
                 ("not JSON", openssl_encrypt(b"plain words"), "parse error"),
                 ("wrong shape", openssl_encrypt(b"{\"users\":7}"), "users")]
        for name, content, needle in cases:
            with self.subTest(name=name):
                with open(self.path, "wb") as f:
                    f.write(content)
                check = run(TOOL, "check", self.path)
                self.assert_fails(check, needle)
                report = json.loads(check.stdout)
                self.assertFalse(report["readable"])
                self.assertIn(needle, report["error"])
                if name != "wrong shape":
                    self.assert_fails(run(TOOL, "decrypt", self.path), needle)
                self.assertEqual(self.stored(), content)

    def test_every_refusal_names_the_file_and_says_what_to_do(self):
        good = openssl_encrypt(SAMPLE.encode("utf-8"))
        no_migrations = json.loads(SAMPLE)
        del no_migrations["migrations"]
        cases = [("31 bytes", good[:31], "too short"), ("another pass code",
                  openssl_encrypt(SAMPLE.encode("utf-8"), pass_code="another"), "cannot decrypt"),
                 ("not JSON", openssl_encrypt(b"plain words"), "parse error"),
                 ("a rank no play gives", openssl_encrypt(SAMPLE.replace('"BestRank":4', '"BestRank":2147483647')
                                                          .encode("utf-8")), "musicStageVariants[0].BestRank"),
                 ("a tutorial status that does not exist",
                  openssl_encrypt(SAMPLE.replace('"TutorialStatus":9999', '"TutorialStatus":3').encode("utf-8")),
                  "users[0].TutorialStatus"),
                 ("a player without their migration", openssl_encrypt(json.dumps(no_migrations).encode("utf-8")),
                  "migration 1")]
        for name, content, needle in cases:
            with self.subTest(name=name):
                with open(self.path, "wb") as f:
                    f.write(content)
                check = run(TOOL, "check", self.path)
                self.assert_fails(check, needle)
                message = check.stderr.decode("utf-8", "replace")
                self.assertIn(self.path + ": ", message)
                self.assertIn("velmora-save restore", message)
                self.assertIn(needle, json.loads(check.stdout)["error"])
                self.assertEqual(self.stored(), content)
        # The tool shows a save that does not hold together as it is, and will not store one.
        shown = run(TOOL, "decrypt", self.path)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertNotIn("migrations", json.loads(shown.stdout))
        self.assert_fails(run(TOOL, "encrypt", self.path, stdin=json.dumps(no_migrations)), "migration 1")

    def test_what_is_not_a_save_file_is_refused_at_once(self):
        pipe = os.path.join(self.directory.name, "pipe.bin")
        os.mkfifo(pipe)
        folder = os.path.join(self.directory.name, "data")
        os.makedirs(os.path.join(folder, "storage.bin"))
        cases = [(["check", pipe], pipe + " is a named pipe"), (["decrypt", pipe], pipe + " is a named pipe"),
                 (["--data-dir", folder, "check"], "storage.bin is a directory"),
                 (["--data-dir", folder, "encrypt"], "storage.bin is a directory")]
        if os.path.exists("/dev/zero"):
            cases.append((["check", "/dev/zero"], "/dev/zero is a device"))
        for args, needle in cases:
            with self.subTest(args=args):
                self.assert_fails(run(TOOL, *args, stdin=SAMPLE, timeout=20), needle)
        self.assertEqual(os.listdir(folder), ["storage.bin"])
        self.assertEqual(os.listdir(os.path.join(folder, "storage.bin")), [])

    def test_a_file_far_larger_than_any_save_is_not_read(self):
        with open(self.path, "wb") as f:
            f.truncate(64 * 1024 * 1024 + 1)
        self.assert_fails(run(TOOL, "check", self.path, timeout=20), "at most 67108864")

    def test_a_missing_file_and_bad_usage(self):
        self.assert_fails(run(TOOL, "decrypt", self.path), "not found : " + self.path)
        self.assert_fails(run(TOOL, "check", self.path), "not found : " + self.path)
        self.assert_fails(run(TOOL, "encrypt", os.path.join(self.directory.name, "no", "such"), stdin=SAMPLE),
                          "No such file or directory")
        self.assertNotEqual(run(TOOL).returncode, 0)
        self.assertNotEqual(run(TOOL, "frobnicate").returncode, 0)
        usage = run(TOOL, "--help")
        self.assertEqual(usage.returncode, 0)
        for command in (b"decrypt", b"encrypt", b"check", b"backups", b"restore", b"--data-dir"):
            self.assertIn(command, usage.stdout)


if __name__ == "__main__":
    unittest.main()
