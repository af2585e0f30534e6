#!/usr/bin/env python3
"""End-to-end checks of `velmora-sim runner` on small charts."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SIM = sys.argv.pop(1) if len(sys.argv) > 1 else "velmora-sim"

# 60 BPM, 4 lines per beat: "num" 4 is 1 s. Lane 0: a long note from 1 s to 2 s.
# Lane 3: a tap at 1 s with the skill attribute. Lane 5: an Up flick at 3 s.
CHART = {
    "name": "sim test",
    "maxBlock": 6,
    "BPM": 60,
    "offset": 0,
    "notes": [
        {"LPB": 4, "num": 4, "block": 3, "type": 1, "attributes": 1},
        {"LPB": 4, "num": 4, "block": 0, "type": 2, "notes": [{"LPB": 4, "num": 8, "block": 0}]},
        {"LPB": 4, "num": 12, "block": 5, "type": 1, "direction": 1},
    ],
}

NONE, MISS, BAD, GOOD, GREAT, PERFECT = range(6)


class RunnerTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.chart = self.write("chart.json", CHART)

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, content):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as out:
            out.write(content if isinstance(content, str) else json.dumps(content))
        return path

    def run_sim(self, operations, *options, chart=None):
        text = "\n".join(op if isinstance(op, str) else json.dumps(op) for op in operations) + "\n"
        return subprocess.run([SIM, "runner", "--chart", chart or self.chart, *options], input=text,
                              capture_output=True, text=True, timeout=30)

    def answers(self, operations, *options):
        done = self.run_sim(operations, *options)
        self.assertEqual(done.returncode, 0, done.stderr)
        return [json.loads(line) for line in done.stdout.splitlines()]

    def test_one_answer_per_operation_in_order(self):
        out = self.answers([
            {"op": "StartPressLane", "lane": 3, "t": 1.0},
            {"op": "RegisterPress", "lane": 3, "t": 1.0},
            {"op": "StartPressLane", "lane": 0, "t": 1.05},
            {"op": "RegisterPress", "lane": 0, "t": 1.05},
            {"op": "Tick", "t": 1.05},
            {"op": "ReleasePressLane", "lane": 3, "t": 1.1},
            {"op": "ChangePressLane", "from": 1, "to": 2, "t": 1.1},
            {"op": "Tick", "t": 1.5},
            {"op": "StopPressLane", "lane": 0, "t": 2.0},
            {"op": "ReleasePressLane", "lane": 0, "t": 2.0},
            {"op": "FlickLane", "lane": 5, "t": 3.0, "direction": 2},
            {"op": "Tick", "t": 3.0},
        ])
        self.assertEqual(out, [
            {"op": "StartPressLane", "result": PERFECT, "hit": 1, "scoredNoteType": 1, "releaseLaneIndex": 3,
             "noteDirection": 0},
            {"op": "RegisterPress"},
            # The long note is the first group of the chart's list, lane 0 coming first.
            {"op": "StartPressLane", "result": GREAT, "hit": 0, "scoredNoteType": 2, "releaseLaneIndex": 0,
             "noteDirection": 0},
            {"op": "RegisterPress"},
            {"op": "Tick", "results": [
                {"index": 3, "result": PERFECT, "attributes": 1, "lineNumber": 4},
                {"index": 0, "result": GREAT, "attributes": 0, "lineNumber": 4}]},
            {"op": "ReleasePressLane"},
            {"op": "ChangePressLane"},
            {"op": "Tick", "results": []},
            {"op": "StopPressLane", "result": PERFECT},
            {"op": "ReleasePressLane"},
            {"op": "FlickLane", "result": PERFECT, "hit": 2, "scoredNoteType": 1, "releaseLaneIndex": 5,
             "noteDirection": 1},
            {"op": "Tick", "results": [
                {"index": 0, "result": PERFECT, "attributes": 0, "lineNumber": 8},
                {"index": 5, "result": PERFECT, "attributes": 0, "lineNumber": 12}]},
        ])

    def test_answers_without_a_group(self):
        out = self.answers([
            {"op": "FlickLane", "lane": 3, "t": 1.0, "direction": 1},  # not a flick note
            {"op": "FlickLane", "lane": 9, "t": 1.0, "direction": 1},  # no such lane
            {"op": "StopPressLane", "lane": 0, "t": 1.0},
            {"op": "Tick", "t": 9.0},
            {"op": "StartPressLane", "lane": 3, "t": 9.0},  # lane exhausted
        ])
        empty = {"result": NONE, "hit": None, "scoredNoteType": 0, "releaseLaneIndex": 0, "noteDirection": 0}
        self.assertEqual(out[0], {"op": "FlickLane", **empty})
        self.assertEqual(out[1], {"op": "FlickLane", **empty})
        self.assertEqual(out[2], {"op": "StopPressLane", "result": NONE})
        self.assertEqual([r["result"] for r in out[3]["results"]], [MISS] * 4)
        self.assertEqual(out[4], {"op": "StartPressLane", **empty})

    def test_times_are_single_precision(self):
        # 1.0 + 0.0330000001 is a Great in double precision but 1.033 in single precision,
        # the edge of the Perfect window.
        out = self.answers([{"op": "StartPressLane", "lane": 3, "t": 1.0330000001}])
        self.assertEqual(out[0]["result"], PERFECT)

    def test_windows_file_overrides_only_what_it_names(self):
        windows = self.write("windows.json", {"SingleNoteWindow": {"PerfectTime": 0.06}})
        press = [{"op": "StartPressLane", "lane": 3, "t": 1.05}]
        self.assertEqual(self.answers(press)[0]["result"], GREAT)
        self.assertEqual(self.answers(press, "--windows", windows)[0]["result"], PERFECT)
        # The Bad window is still the default: 0.2 s early judges nothing.
        early = [{"op": "StartPressLane", "lane": 3, "t": 0.8}]
        self.assertEqual(self.answers(early, "--windows", windows)[0]["result"], NONE)

    def test_long_window_judges_the_release(self):
        windows = self.write("windows.json", {"LongNoteWindow": {"PerfectTime": 0.2, "GreatTime": 0.3,
                                                                 "GoodTime": 0.4, "BadTime": 0.5}})
        out = self.answers([
            {"op": "StartPressLane", "lane": 0, "t": 1.0},
            {"op": "RegisterPress", "lane": 0, "t": 1.0},
            {"op": "Tick", "t": 1.0},
            {"op": "StopPressLane", "lane": 0, "t": 1.85},
        ], "--windows", windows)
        self.assertEqual(out[3], {"op": "StopPressLane", "result": PERFECT})

    def test_malformed_operation_lines(self):
        good = json.dumps({"op": "Tick", "t": 0.5})
        for name, bad in [("not json", "{\"op\":"), ("not an object", "[1]"), ("unknown op", '{"op":"Jump"}'),
                          ("no op", '{"lane":1}'), ("missing lane", '{"op":"StartPressLane","t":1}'),
                          ("lane as text", '{"op":"RegisterPress","lane":"1","t":1}'),
                          ("fractional lane", '{"op":"RegisterPress","lane":1.5,"t":1}'),
                          ("time as text", '{"op":"Tick","t":"1"}'),
                          ("time beyond float", '{"op":"Tick","t":1e300}'),
                          ("missing direction", '{"op":"FlickLane","lane":1,"t":1}'),
                          ("garbage after a NUL byte", '{"op":"Tick","t":1}\x00garbage')]:
            with self.subTest(name):
                done = self.run_sim([good, "", bad, good])
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn("line 3", done.stderr)
                self.assertEqual(done.stdout.splitlines(), ['{"op":"Tick","results":[]}'])

    def test_chart_that_cannot_be_loaded(self):
        cases = [
            ("missing file", os.path.join(self.dir.name, "absent.json"), "cannot open"),
            ("invalid json", self.write("bad.json", "{"), "invalid JSON"),
            ("block outside", self.write("block.json", {**CHART, "notes": [{"LPB": 4, "block": 6}]}),
             "block 6 is outside"),
            ("zero LPB", self.write("lpb.json", {**CHART, "notes": [{"LPB": 0}]}), "LPB must be positive"),
            ("no notes", self.write("nonotes.json", {"maxBlock": 6, "BPM": 60}), 'no "notes"'),
        ]
        for name, chart, message in cases:
            with self.subTest(name):
                done = self.run_sim([{"op": "Tick", "t": 1}], chart=chart)
                self.assertEqual(done.returncode, 3)
                self.assertIn(chart, done.stderr)
                self.assertIn(message, done.stderr)
                self.assertEqual(done.stdout, "")

    def test_unusable_windows_file(self):
        for name, windows, message in [
            ("not a number", {"SingleNoteWindow": {"BadTime": "wide"}}, "SingleNoteWindow.BadTime"),
            ("misspelt time", {"SingleNoteWindow": {"GoodTme": 0.05}}, "SingleNoteWindow.GoodTme: unknown key"),
            ("misspelt window", {"SingleNoteWindows": {}}, "SingleNoteWindows: unknown key"),
            ("negative", {"FlickNoteWindow": {"PerfectTime": -0.01}}, "FlickNoteWindow: windows must be"),
            ("inverted", {"LongNoteWindow": {"BadTime": 0.01}}, "LongNoteWindow: windows must be"),
        ]:
            with self.subTest(name):
                done = self.run_sim([], "--windows", self.write("windows.json", windows))
                self.assertEqual(done.returncode, 1)
                self.assertIn(message, done.stderr)

    def test_help(self):
        done = subprocess.run([SIM, "runner", "--help"], capture_output=True, text=True, timeout=30)
        self.assertEqual(done.returncode, 0)
        for text in ["--chart", "--windows", "StartPressLane", "ChangePressLane", "Exit status"]:
            self.assertIn(text, done.stdout)


if __name__ == "__main__":
    unittest.main()
