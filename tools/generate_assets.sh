#!/bin/sh
# Rebuilds every image, sound and the font that the game loads, from scratch.
# Needs Debian's python3-pil, python3-numpy, sox, libsox-fmt-all and
# fonts-clear-sans:
#   apt-get install -y python3-pil python3-numpy sox libsox-fmt-all fonts-clear-sans
# Run from anywhere: sh tools/generate_assets.sh
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PY=/usr/bin/python3  # Debian's interpreter, where python3-pil lives
[ -x "$PY" ] || PY=python3

"$PY" "$ROOT/tools/assetgen/generate_images.py" "$ROOT"
echo "sounds ..."
sh "$ROOT/tools/assetgen/sounds.sh" "$ROOT/Resources/Sounds"
echo "font ..."
mkdir -p "$ROOT/Resources/Fonts"
cp /usr/share/fonts/truetype/clear-sans/ClearSans-Regular.ttf "$ROOT/Resources/Fonts/QM-ClearSans.ttf"
cp /usr/share/doc/fonts-clear-sans/copyright "$ROOT/Resources/Fonts/QM-ClearSans-COPYRIGHT.txt"
cp /usr/share/common-licenses/Apache-2.0 "$ROOT/Resources/Fonts/QM-ClearSans-LICENSE-Apache-2.0.txt"
mkdir -p "$ROOT/Editor/Levels"
touch "$ROOT/Editor/Levels/.gitkeep"
echo "done"
