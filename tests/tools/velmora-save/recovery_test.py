"""velmora-save lists the backups the game keeps beside the save and puts one back in place of a
damaged save, keeping what was there under a new name. The backups here are made by an independent
implementation of the format (savetool), named as the game names them."""
import json
import os
import sys
import tempfile
import unittest

from savetool import SAMPLE, openssl_decrypt, openssl_encrypt, run

TOOL = sys.argv.pop(1)


def sample_selecting(variant):
    return SAMPLE.replace('"SelectedCharacterVariantId":2', '"SelectedCharacterVariantId":%d' % variant)


class Recovery(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory()
        self.data = self.directory.name
        self.path = os.path.join(self.data, "storage.bin")
        self.backups = os.path.join(self.data, "backups")
        os.mkdir(self.backups)
        self.names = []
        for sequence in (1, 2, 3):
            name = "storage-%06d-2026010%dT120000Z.bin" % (sequence, sequence)
            self.write(os.path.join(self.backups, name), openssl_encrypt(sample_selecting(sequence).encode()))
            self.names.append(name)
        self.write(os.path.join(self.backups, "notes.txt"), b"not a backup")
        good = openssl_encrypt(sample_selecting(3).encode())
        damaged = bytearray(good)
        damaged[16 + 4] ^= 0x01  # a bit of the IV: "migrations" is misspelt
        self.damaged = bytes(damaged)
        self.write(self.path, self.damaged)

    def tearDown(self):
        self.directory.cleanup()

    @staticmethod
    def write(path, content):
        with open(path, "wb") as f:
            f.write(content)

    @staticmethod
    def read(path):
        with open(path, "rb") as f:
            return f.read()

    def listed(self):
        result = run(TOOL, "--data-dir", self.data, "backups")
        self.assertEqual(result.returncode, 0, result.stderr)
        return [json.loads(line) for line in result.stdout.decode().splitlines()]

    def selected(self):
        return json.loads(openssl_decrypt(self.read(self.path)))["users"][0]["SelectedCharacterVariantId"]

    def test_backups_are_listed_newest_first_and_checked(self):
        self.write(os.path.join(self.backups, self.names[2]), b"\0" * 20)
        lines = self.listed()
        self.assertEqual([line["name"] for line in lines], list(reversed(self.names)))
        self.assertEqual([line["sequence"] for line in lines], [3, 2, 1])
        self.assertEqual(lines[1]["written"], "2026-01-02T12:00:00Z")
        self.assertEqual(lines[1]["file"], os.path.join(self.backups, self.names[1]))
        self.assertFalse(lines[0]["good"])
        self.assertIn("too short", lines[0]["problem"])
        self.assertTrue(lines[1]["good"] and lines[2]["good"])
        self.assertEqual(lines[1]["records"]["characterVariants"], 2)
        # The damaged save itself is refused by check, which points at restore.
        check = run(TOOL, "check", self.path)
        self.assertEqual(check.returncode, 1)
        self.assertIn("velmora-save restore", check.stderr.decode())

    def test_restore_puts_the_newest_good_backup_in_place_and_keeps_the_damaged_save(self):
        self.write(os.path.join(self.backups, self.names[2]), b"\0" * 20)
        before = sorted(os.listdir(self.backups))
        result = run(TOOL, "restore", self.path)
        self.assertEqual(result.returncode, 0, result.stderr)
        answer = json.loads(result.stdout)
        self.assertEqual(answer["file"], self.path)
        self.assertEqual(answer["restored"], self.names[1])
        kept, = answer["kept"]
        self.assertTrue(kept.startswith("storage.bin.damaged-"), kept)
        self.assertEqual(self.read(os.path.join(self.data, kept)), self.damaged)
        self.assertEqual(self.selected(), 2)
        self.assertEqual(sorted(os.listdir(self.backups)), before)
        self.assertEqual(sorted(os.listdir(self.data)), sorted(["backups", "storage.bin", kept]))
        self.assertEqual(run(TOOL, "check", self.path).returncode, 0)

    def test_a_named_backup_and_what_restore_refuses(self):
        result = run(TOOL, "--data-dir", self.data, "restore", "--backup", self.names[0])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.selected(), 1)

        files = sorted(os.listdir(self.data))
        save = self.read(self.path)
        for args, needle in [(["--backup", "storage-000042-20260101T000000Z.bin"], "no backup named"),
                             (["--backup", "notes.txt"], "no backup named")]:
            with self.subTest(args=args):
                refused = run(TOOL, "restore", self.path, *args)
                self.assertEqual(refused.returncode, 1)
                self.assertIn(needle, refused.stderr.decode())
        for name in self.names:
            self.write(os.path.join(self.backups, name), b"\0" * 48)
        refused = run(TOOL, "restore", self.path)
        self.assertEqual(refused.returncode, 1)
        self.assertIn("can be used", refused.stderr.decode())
        self.assertEqual(sorted(os.listdir(self.data)), files)
        self.assertEqual(self.read(self.path), save)

    def test_no_backups_at_all(self):
        for name in os.listdir(self.backups):
            os.remove(os.path.join(self.backups, name))
        self.assertEqual(self.listed(), [])
        self.assertEqual(run(TOOL, "restore", self.path).returncode, 1)
        self.assertEqual(self.read(self.path), self.damaged)


if __name__ == "__main__":
    unittest.main()
