"""Files written by velmora-save are read by the openssl command, and files made with the openssl
command are read by velmora-save."""
import json
import os
import stat
import sys
import tempfile
import unittest

from savetool import PASS_CODE, SAMPLE, openssl_decrypt, openssl_encrypt, run

TOOL = sys.argv.pop(1)


class Interchange(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.directory.name, "storage.bin")

    def tearDown(self):
        self.directory.cleanup()

    def test_openssl_reads_what_the_tool_writes(self):
        result = run(TOOL, "encrypt", self.path, stdin=SAMPLE)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.path, "rb") as f:
            stored = f.read()
        self.assertEqual((len(stored) - 32) % 16, 0)
        self.assertEqual(openssl_decrypt(stored).decode("utf-8"), SAMPLE)
        self.assertEqual(stat.S_IMODE(os.stat(self.path).st_mode), 0o600)
        self.assertEqual(sorted(os.listdir(self.directory.name)), ["storage.bin"])

    def test_the_tool_reads_what_openssl_writes(self):
        with open(self.path, "wb") as f:
            f.write(openssl_encrypt(SAMPLE.encode("utf-8")))
        result = run(TOOL, "decrypt", self.path)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.decode("utf-8").strip(), SAMPLE)

        check = run(TOOL, "check", self.path)
        self.assertEqual(check.returncode, 0, check.stderr)
        report = json.loads(check.stdout)
        self.assertTrue(report["readable"])
        self.assertEqual(report["records"], {"migrations": 1, "users": 1, "characters": 1, "characterVariants": 2,
                                             "musicStages": 1, "musicStageVariants": 1})

    def test_another_implementation_may_space_its_json(self):
        spaced = json.dumps(json.loads(SAMPLE), indent=4, ensure_ascii=True)
        with open(self.path, "wb") as f:
            f.write(openssl_encrypt(spaced.encode("ascii")))
        result = run(TOOL, "decrypt", self.path)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.decode("utf-8").strip(), SAMPLE)

    def test_a_file_under_another_pass_code_is_refused(self):
        with open(self.path, "wb") as f:
            f.write(openssl_encrypt(SAMPLE.encode("utf-8"), pass_code="some other code"))
        result = run(TOOL, "decrypt", self.path)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(b"velmora-save:", result.stderr)


if __name__ == "__main__":
    unittest.main()
