#!/bin/sh
# Makes the charts of every song that has chart settings (tools/velmora-content/charts/), then
# renders the shipped music and previews, fitted to those charts, into resources/Audio/Music/.
#   tools/velmora-content/render-shipped.sh [path/to/velmora-content]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tool=${1:-$root/build/bin/velmora-content}
out=$root/resources/Audio/Music
mkdir -p "$out"
for song in "$here"/songs/*.json; do
  name=$(basename "$song" .json)
  if [ -f "$here/charts/$name.json" ]; then
    python3 "$here/charts/make_charts.py" "$name" "$root/resources" >/dev/null
  fi
  "$tool" render --song "$song" --out "$out/$name.ogg" --resources "$root/resources"
  "$tool" preview --song "$song" --out "$out/${name}_preview.ogg" --resources "$root/resources"
done
