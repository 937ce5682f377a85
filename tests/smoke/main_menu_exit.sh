#!/usr/bin/env bash
# The real program starts from a copy of the data, prints its start-up line, shows the main menu,
# and "Exit" ends it with exit code 0.
. "$(dirname "$0")/lib.sh"
copy_data
start_game Vokra-1280x720
window=$(wait_window) || fail "no window"
wait_menu "$window" || fail "the main menu did not show"
[ "$(xdotool getwindowname "$window")" = "Vokra" ] || fail "window title is not Vokra"
import -window "$window" "$work/menu.png"
# The main menu is drawn: the picture is not one flat colour.
colours=$(convert "$work/menu.png" -format %k info:)
[ "$colours" -gt 20 ] || fail "main menu looks empty ($colours colours)"
click_design "$window" 672 890
wait_exit "$patience" || fail "Exit did not end the program"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code"
head -n 1 "$work/out.txt" | grep -Eq '^Vokra-1280x720 [0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}-[0-9]{2}-[0-9]{2}$' \
  || fail "start-up line: $(head -n 1 "$work/out.txt")"
if grep -q '^ERROR: ' "$work/out.txt"; then fail "errors in the log"; fi
echo "main menu smoke test passed"
