#!/usr/bin/env bash
# Installs what is missing, builds the six programs and starts Vokra in a 1280 x 720 window.
# The game reads and writes its data relative to the folder that holds Resources/ (this checkout).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DVOKRA_TESTS=OFF -DVOKRA_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)"
cd "$root"
exec "$root/build/${VOKRA_PROGRAM:-Vokra-1280x720}"
