#!/usr/bin/env bash
# The program named by the third argument (one of the six) starts into the main menu, fills its
# window with it and ends with exit code 0 on "Exit". Each program is a test of its own: a start
# takes many times longer on a loaded machine, and six in one test could pass the time-out together.
. "$(dirname "$0")/lib.sh"
program=${3:?"which program to start"}
copy_data
start_game "$program"
window=$(wait_window) || fail "$program: no window"
wait_menu "$window" || fail "$program: the main menu did not show"
import -window "$window" "$work/$program.png"
colours=$(convert "$work/$program.png" -format %k info:)
[ "$colours" -gt 20 ] || fail "$program: main menu looks empty ($colours colours)"
# The menu background reaches the window's far corner: the picture is not black there.
corner=$(convert "$work/$program.png" -gravity SouthEast -crop 8x8+0+0 -format '%[fx:mean]' info:)
awk -v m="$corner" 'BEGIN { exit !(m > 0.02) }' || fail "$program: bottom-right corner is black"
click_design "$window" 672 890
wait_exit "$patience" || fail "$program: Exit did not end the program"
[ "$exit_code" -eq 0 ] || fail "$program: exit code $exit_code"
head -n 1 "$work/out.txt" | grep -q "^$program " || fail "$program: start-up line $(head -n 1 "$work/out.txt")"
echo "$program: $(identify -format "%wx%h" "$work/$program.png") ok"
