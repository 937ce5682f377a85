#!/usr/bin/env bash
# Main menu -> "Create level" -> a map loaded by its typed name on the Import/Export tab -> the gate
# tab and row B -> test play started and stopped with Space -> "back", the save prompt answered No
# (the box returns at once on this X screen) -> the main menu, with no map written.
. "$(dirname "$0")/lib.sh"
copy_data
mkdir -p "$work/Editor/Levels"
printf 'PLY 400 840\r\nG 300 500\r\nN 600 700 1 0\r\nSF 0 1000 1400 1000\r\n' >"$work/Editor/Levels/tour.txt"
start_game Vokra-1280x720
window=$(wait_window) || fail "no window"
wait_menu "$window" || fail "the main menu did not show"

# mean_of SHOT X Y W H: the mean brightness (0 to 1) of a design rectangle of a screenshot.
mean_of() {
  convert "$work/$1.png" -crop "$(design_crop "$window" "$2" "$3" "$4" "$5")" +repage -format "%[fx:mean]" info:
}
# red_minus_green SHOT X Y W H: the red mean less the green mean of a design rectangle.
red_minus_green() {
  convert "$work/$1.png" -crop "$(design_crop "$window" "$2" "$3" "$4" "$5")" +repage -format "%[fx:mean.r-mean.g]" info:
}
# holds CONDITION: whether an awk condition holds; it is kept in $measured for a failure's message.
holds() {
  measured="($1)"
  awk "BEGIN { exit !($1) }"
}
# shot NAME CHECK MESSAGE: with the pointer off the panels and buttons, still pictures NAME until
# CHECK NAME holds (see await).
shot() {
  xdotool mousemove --window "$window" 700 400
  sleep 1
  await "$window" "$1" "$2" "$3"
}

# Each click is followed by a wait, the pointer still on the clicked spot, until the click shows
# on screen; only then does the pointer leave it for the judged picture (see click_design).

# The editor shows: its run button is green (the menu is dark blue there).
editor_shown() { holds "$(red_minus_green "$1" 1525 10 190 60) < -0.15"; }
click_design "$window" 672 630           # Create level
await "$window" editor editor_shown "the editor did not open"
shot editor editor_shown "the editor did not open"
gate_empty=$(mean_of editor 850 625 300 350)
name_empty=$(mean_of editor 1630 424 280 40)

# The load name shows what was typed.
name_typed() {
  local name
  name=$(mean_of "$1" 1630 424 280 40)
  holds "$name - $name_empty > 0.005 || $name_empty - $name > 0.005"
}
click_design "$window" 1770 447          # the load name
sleep 0.3
xdotool type --window "$window" --delay 50 tour.txt
await "$window" named name_typed "the load name did not take the typed name"

# The map's gate stands at (300, 500), no longer in the empty map's place at (1000, 800).
map_loaded() {
  local gate_loaded
  gate_loaded=$(mean_of "$1" 850 625 300 350)
  holds "$gate_empty > $gate_loaded + 0.05"
}
click_design "$window" 1720 567          # LOAD
await "$window" loaded map_loaded "the typed map was not loaded"
shot loaded map_loaded "the typed map was not loaded"
grep -q '^ERROR: ' "$work/out.txt" && fail "errors after LOAD"

# The gate tab: the Import/Export panel gives way to the gate's own.
panel_io=$(mean_of loaded 1520 120 400 960)
tab_changed() {
  local panel_gate
  panel_gate=$(mean_of "$1" 1520 120 400 960)
  holds "$panel_io - $panel_gate > 0.005 || $panel_gate - $panel_io > 0.005"
}
click_design "$window" 429 40            # Gate
await "$window" gate tab_changed "the tab did not change"
shot gate tab_changed "the tab did not change"

row_a=$(mean_of gate 76 10 1440 60)
row_changed() {
  local row_b
  row_b=$(mean_of "$1" 76 10 1440 60)
  holds "$row_a - $row_b > 0.002 || $row_b - $row_a > 0.002"
}
click_design "$window" 36 40             # change row
await "$window" rowb row_changed "the toolbar row did not change"
shot rowb row_changed "the toolbar row did not change"

# Test play: the run button turns red, and back to green when it stops.
before=$(red_minus_green rowb 1525 10 190 60)
play_started() {
  running=$(red_minus_green "$1" 1525 10 190 60)
  holds "$running > $before + 0.1"
}
xdotool windowfocus --sync "$window" key space
shot running play_started "test play did not start"
play_stopped() { holds "$(red_minus_green "$1" 1525 10 190 60) < $running - 0.1"; }
xdotool windowfocus --sync "$window" key space
shot stopped play_stopped "test play did not stop"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"

# "back": the loaded map is not empty, so the prompt asks; under this screen it answers at once.
click_design "$window" 36 95
wait_menu "$window" || fail "back did not return to the main menu"
ls "$work/Editor/Levels" | grep -q '^Map_' && fail "a map was saved although the prompt was not answered Yes"
click_design "$window" 672 890           # Exit
wait_exit "$patience" || fail "Exit did not end the program"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code"
if grep -q '^ERROR: ' "$work/out.txt"; then fail "errors in the log"; fi
echo "editor tour smoke test passed"
