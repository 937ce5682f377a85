#!/usr/bin/env bash
# Main menu -> tutorial (next page) -> Escape -> level select -> Escape -> main menu -> Exit,
# each screen checked by its picture.
. "$(dirname "$0")/lib.sh"
copy_data
start_game Vokra-1280x720
window=$(wait_window) || fail "no window"
wait_menu "$window" || fail "the main menu did not show"
xdotool mousemove --window "$window" 5 5
sleep 0.5
still "$window" menu || fail "no still picture of the main menu"

# difference A B PERCENT: the mean absolute difference of two screenshots, 0 to 1, over the left
# PERCENT of the window: the menu's logo on the right fades for ever, so how far it has got
# depends on how fast the machine runs the test.
difference() {
  convert "$1" -gravity West -crop "$3"%x100%+0+0 +repage "$work/left_a.png"
  convert "$2" -gravity West -crop "$3"%x100%+0+0 +repage "$work/left_b.png"
  { compare -metric MAE "$work/left_a.png" "$work/left_b.png" null: 2>&1 || true; } | sed -n "s/.*(\(.*\)).*/\1/p"
}

# settle NAME REFERENCE above|below LIMIT PERCENT WHAT: still pictures NAME until NAME differs from
# REFERENCE by more (less) than LIMIT over the left PERCENT of the window ($patience s at most;
# then fails with WHAT). A screen shows on the frame after its click or key is handled, and
# entering one may first read its pictures: seconds on a loaded machine.
settle() {
  reference=$2 way=$3 limit=$4 percent=$5
  await "$window" "$1" meets "$6"
  echo "$1 / $2: $measured"
}
meets() {
  local d
  d=$(difference "$work/$1.png" "$work/$reference.png" "$percent")
  measured="(difference $d)"
  awk -v d="$d" -v limit="$limit" -v way="$way" 'BEGIN { exit !(d != "" && (way == "above" ? d > limit : d < limit)) }'
}

# After a click the pointer stays on the button until the screen has changed where no button's
# hover shows (left of the menu's buttons, which span x = 272 to 1072 of 1920; the left half for
# a button in the right half): the game reads the pointer where it is when it gets to the click,
# which on a loaded machine is seconds later. Then the pointer leaves for the judged picture.
click_design "$window" 672 760           # Tutorial
settle tutorial0 menu above 0.002 14 "the tutorial did not open"
xdotool mousemove --window "$window" 5 5
settle tutorial0 menu above 0.03 50 "the tutorial did not open"
click_design "$window" 1700 115          # NEXT PAGE
settle tutorial1 tutorial0 above 0.01 50 "NEXT PAGE did not turn the page"
xdotool mousemove --window "$window" 5 5
settle tutorial1 tutorial0 above 0.01 50 "NEXT PAGE did not turn the page"
# Back on the menu; the logo's slow fade is the only change allowed.
xdotool windowfocus --sync "$window" key Escape
settle menu_again menu below 0.02 50 "Escape did not return to the main menu from the tutorial"
click_design "$window" 672 500           # Levels
settle levels menu above 0.002 14 "the level select did not open"
xdotool mousemove --window "$window" 5 5
settle levels menu above 0.01 50 "the level select did not open"
xdotool windowfocus --sync "$window" key Escape
settle menu_last menu below 0.02 50 "Escape did not return to the main menu from the level select"

click_design "$window" 672 890           # Exit
wait_exit "$patience" || fail "Exit did not end the program"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code"
if grep -q '^ERROR: ' "$work/out.txt"; then fail "errors in the log"; fi
echo "menu screens smoke test passed"
