#!/usr/bin/env bash
# Main menu -> tutorial (next page) -> Escape -> level select -> Escape -> main menu -> Exit,
# each screen checked by its picture.
. "$(dirname "$0")/lib.sh"
copy_data
start_game Vokra-1280x720
window=$(wait_window) || fail "no window"
sleep 2
xdotool mousemove --window "$window" 5 5
sleep 0.5
import -window "$window" "$work/menu.png"

# difference DIR_A DIR_B: the mean absolute difference of two screenshots, 0 to 1.
difference() { compare -metric MAE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'; }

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

awk -v d="$(difference "$work/menu.png" "$work/tutorial0.png")" 'BEGIN { exit !(d > 0.03) }' \
  || fail "the tutorial did not open"
awk -v d="$(difference "$work/tutorial0.png" "$work/tutorial1.png")" 'BEGIN { exit !(d > 0.01) }' \
  || fail "NEXT PAGE did not turn the page"
awk -v d="$(difference "$work/menu.png" "$work/levels.png")" 'BEGIN { exit !(d > 0.01) }' \
  || fail "the level select did not open"
# Back on the menu; the logo's slow fade is the only change allowed.
for shot in menu_again menu_last; do
  awk -v d="$(difference "$work/menu.png" "$work/$shot.png")" 'BEGIN { exit !(d < 0.02) }' \
    || fail "Escape did not return to the main menu ($shot)"
done

click_design "$window" 672 890           # Exit
wait_exit 10 || fail "Exit did not end the program"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code"
if grep -q '^ERROR: ' "$work/out.txt"; then fail "errors in the log"; fi
echo "menu screens smoke test passed"
