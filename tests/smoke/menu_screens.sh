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
import -window "$window" "$work/menu.png"

# difference A B: the mean absolute difference of two screenshots, 0 to 1, over the left half of
# the window: the menu's logo on the right fades for ever, so how far it has got depends on how
# fast the machine runs the test.
difference() {
  convert "$1" -gravity West -crop 50%x100%+0+0 +repage "$work/left_a.png"
  convert "$2" -gravity West -crop 50%x100%+0+0 +repage "$work/left_b.png"
  { compare -metric MAE "$work/left_a.png" "$work/left_b.png" null: 2>&1 || true; } | sed -n "s/.*(\(.*\)).*/\1/p"
}

click_design "$window" 672 760           # Tutorial
xdotool mousemove --window "$window" 5 5
sleep 1
import -window "$window" "$work/tutorial0.png"
click_design "$window" 1700 115          # NEXT PAGE
xdotool mousemove --window "$window" 5 5
sleep 1
import -window "$window" "$work/tutorial1.png"
xdotool windowfocus --sync "$window" key Escape
sleep 1
import -window "$window" "$work/menu_again.png"
click_design "$window" 672 500           # Levels
xdotool mousemove --window "$window" 5 5
sleep 1
import -window "$window" "$work/levels.png"
xdotool windowfocus --sync "$window" key Escape
sleep 1
import -window "$window" "$work/menu_last.png"

# expect A B above|below LIMIT WHAT: the two screenshots differ by more (less) than LIMIT.
expect() {
  local d
  d=$(difference "$work/$1.png" "$work/$2.png")
  echo "$1 / $2: $d"
  awk -v d="$d" -v limit="$4" -v way="$3" 'BEGIN { exit !(way == "above" ? d > limit : d < limit) }' || fail "$5"
}
expect menu tutorial0 above 0.03 "the tutorial did not open"
expect tutorial0 tutorial1 above 0.01 "NEXT PAGE did not turn the page"
expect menu levels above 0.01 "the level select did not open"
# Back on the menu; the logo's slow fade is the only change allowed.
expect menu menu_again below 0.02 "Escape did not return to the main menu from the tutorial"
expect menu menu_last below 0.02 "Escape did not return to the main menu from the level select"

click_design "$window" 672 890           # Exit
wait_exit 10 || fail "Exit did not end the program"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code"
if grep -q '^ERROR: ' "$work/out.txt"; then fail "errors in the log"; fi
echo "menu screens smoke test passed"
