"""Renders a preview with velmora-content into a scratch folder and checks what it reports."""
import json
import subprocess
import sys
import tempfile
from pathlib import Path

tool, song = sys.argv[1], sys.argv[2]
with tempfile.TemporaryDirectory() as scratch:
    out = Path(scratch) / "preview.ogg"
    result = subprocess.run([tool, "preview", "--song", song, "--out", str(out)],
                            capture_output=True, text=True, check=True)
    report = json.loads(result.stdout.strip().splitlines()[-1])
    assert out.stat().st_size > 10_000, out.stat().st_size
    assert 15.0 <= report["seconds"] <= 20.0, report
    assert report["sampleRate"] == 48000, report
    assert report["clipped"] == 0 and report["peak"] < 1.0, report
    assert report["rmsDb"] > -30.0, report
    assert not list(Path(scratch).glob("*.partial")), "a partial file was left behind"

    # A song whose chart runs at another tempo is refused, and no file is written.
    wrong = json.loads(Path(song).read_text())
    wrong["bpm"] = wrong["bpm"] + 10
    wrong_song = Path(scratch) / "wrong.json"
    wrong_song.write_text(json.dumps(wrong))
    refused = subprocess.run([tool, "render", "--song", str(wrong_song), "--out", str(Path(scratch) / "w.ogg")],
                             capture_output=True, text=True)
    assert refused.returncode == 1, refused
    assert "BPM" in refused.stderr, refused.stderr
    assert not (Path(scratch) / "w.ogg").exists()
print("ok")
