#!/usr/bin/env bash
# Runs one fuzz target on its seeds: run.sh TARGET SOURCE_DIR WORK_DIR [libFuzzer options...]
# The corpus in WORK_DIR/corpus grows from run to run; findings land in WORK_DIR as crash-*,
# timeout-*, oom-* files. A long run, for example:
#   bash fuzz/run.sh build-fuzz/fuzz/LevelLineFuzz . build-fuzz/long-line -runs=10000000
# Files given after WORK_DIR instead of options are run once each (a finding replayed), without
# fuzzing:
#   bash fuzz/run.sh build-fuzz/fuzz/LevelFuzz . build-fuzz/long-level build-fuzz/long-level/crash-...
set -euo pipefail
target=$(realpath "$1") source=$(cd "$2" && pwd)
# Absolute: the whole-level target changes into its data folder.
mkdir -p "$3/corpus"
work=$(cd "$3" && pwd)
shift 3
name=$(basename "$target")

case $name in
  PackFuzz)
    cp "$source"/Resources/LevelPacks/*.txt "$source"/fuzz/seeds/packs/* "$work/corpus/"
    dict=$source/fuzz/pack.dict
    # Every unlock writes and syncs the pack file: a folder in memory keeps that cheap.
    if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi ;;
  *)
    for f in "$source"/Resources/LevelPacks/*/*.txt; do cp "$f" "$work/corpus/shipped-$(basename "$(dirname "$f")")-$(basename "$f")"; done
    cp "$source"/fuzz/seeds/levels/* "$work/corpus/"
    dict=$source/fuzz/level.dict ;;
esac

# An input that takes longer than the timeout (s) is reported as a freeze.
timeout=30
[ "$name" = LevelFuzz ] && timeout=120 # a whole level with its pictures, under both sanitizers
options=(-dict="$dict" -artifact_prefix="$work/" -timeout=$timeout -rss_limit_mb=4096 -max_len=8192 -print_final_stats=1)
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

if [ "$name" = LevelFuzz ]; then
  # The game runs in a copy of its data folders, so nothing is written into the checkout.
  mkdir -p "$work/data"
  for folder in Resources Editor QMALengine/glsl; do
    mkdir -p "$work/data/$folder"
    cp -r "$source/$folder/." "$work/data/$folder/"
  done
  export VOKRA_FUZZ_DATA=$work/data
  export ALSOFT_DRIVERS=null GDK_BACKEND=wayland LP_NUM_THREADS=0
  # The OpenGL driver's own allocations are not the game's: no leak check in this target.
  export ASAN_OPTIONS=abort_on_error=1:detect_leaks=0
  options+=(-detect_leaks=0)
  if [ -z "${DISPLAY:-}" ]; then
    display_file=$(mktemp)
    Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp >"$display_file" 2>/dev/null &
    xvfb_pid=$!
    trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$display_file"' EXIT
    for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n 1 "$display_file")"
  fi
fi

# Options start with '-'; anything else is a file to replay, made absolute since the whole-level
# target changes folder before it reads its inputs.
arguments=() replay=0
for a in "$@"; do
  if [[ $a == -* ]]; then arguments+=("$a"); else arguments+=("$(realpath "$a")"); replay=1; fi
done
if [ $replay = 1 ]; then
  "$target" "${options[@]}" "${arguments[@]}"
else
  "$target" "${options[@]}" "${arguments[@]}" "$work/corpus"
fi
