#!/usr/bin/env bash
# The window's close button ends the program with exit code 0, whatever screen is shown.
. "$(dirname "$0")/lib.sh"
copy_data
start_game Vokra-1280x720
window=$(wait_window) || fail "no window"
wait_menu "$window" || fail "the main menu did not show"
click_design "$window" 672 760   # the tutorial
sleep 1
python3 "$(dirname "$0")/close_window.py" "$window"
wait_exit "$patience" || fail "the close button did not end the program"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code"
echo "close button smoke test passed"
