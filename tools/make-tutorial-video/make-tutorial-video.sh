#!/usr/bin/env bash
# Records the tutorial's film: the game's own play preview (stage 1 autoplayed over the note
# highway), pictured headless at 30 frames a second, encoded by velmora-make-video into
# resources/TutorialVideo/Basics.mkv. Run from the checkout after a release build:
#   cmake --preset release && cmake --build --preset release
#   tools/make-tutorial-video/make-tutorial-video.sh [--seconds N] [--out FILE]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
seconds=6
out="$here/resources/TutorialVideo/Basics.mkv"
bin="$here/build/bin"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --bin) bin="$2"; shift 2 ;;
    -h|--help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; echo "  --bin DIR   where velmora and velmora-make-video are (default build/bin)"; exit 0 ;;
    *) echo "make-tutorial-video: unknown option $1" >&2; exit 2 ;;
  esac
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
frames=$((seconds * 30))
{
  echo '{"step": "waitScene", "scene": "PlayPreview", "timeoutSeconds": 10}'
  echo '{"step": "wait", "frames": 10}'
  for ((i = 0; i < frames; i++)); do
    # The headless loop runs at 60 frames a second: every second frame is one of the film's.
    printf '{"step": "wait", "frames": 2}\n{"step": "screenshot", "file": "%s/frame%04d.png"}\n' "$work" "$i"
  done
  echo '{"step": "quit"}'
} > "$work/record.jsonl"
echo "make-tutorial-video: recording $frames frames" >&2
"$bin/velmora" --headless --size 640x360 --scene PlayPreview --data-dir "$work/data" --drive "$work/record.jsonl" > /dev/null
mkdir -p "$(dirname "$out")"
"$bin/velmora-make-video" --frames "$work" --fps 30 --quality 4 --out "$out"
echo "make-tutorial-video: wrote $out" >&2
