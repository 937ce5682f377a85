#!/usr/bin/env bash
# own_screen.sh WIDTHxHEIGHT PROGRAM [ARGUMENTS...]: runs the program on an X screen of its own of
# that size (Xvfb), for a window larger than the test command's screen lets it be.
set -euo pipefail
size=$1
shift
display_file=$(mktemp)
# The sanitizers' preloaded library is the tests' own, not the X server's.
env -u LD_PRELOAD Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp >"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
display=$(head -n 1 "$display_file")
if [ -z "$display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
  echo "The X screen of ${size} (Xvfb) did not start." >&2
  exit 1
fi
DISPLAY=":$display" "$@"
