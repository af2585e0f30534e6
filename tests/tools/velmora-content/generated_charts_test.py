"""The generated charts that ship are what the chart generator makes of their songs today: each
song with chart settings is made again into a scratch folder and compared byte for byte."""
import subprocess
import sys
import tempfile
from pathlib import Path

tools, resources = Path(sys.argv[1]), Path(sys.argv[2])
settings = sorted((tools / "charts").glob("*.json"))
assert settings, "no chart settings"
with tempfile.TemporaryDirectory() as scratch:
    (Path(scratch) / "Scores").mkdir()
    for song in settings:
        subprocess.run([sys.executable, str(tools / "charts" / "make_charts.py"), song.stem, scratch],
                       check=True, capture_output=True)
    made = sorted((Path(scratch) / "Scores").glob("*.json"))
    assert made, "the generator made nothing"
    stale = [chart.name for chart in made if chart.read_bytes() != (resources / "Scores" / chart.name).read_bytes()]
    assert not stale, f"shipped charts differ from what their settings make (run render-shipped.sh): {stale}"
print(f"ok: {len(made)} charts")
