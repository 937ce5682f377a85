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
  local geometry w h
  geometry=$(xdotool getwindowgeometry --shell "$window")
  w=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
  h=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
  local crop="$(( $4 * w / 1920 ))x$(( $5 * h / 1080 ))+$(( $2 * w / 1920 ))+$(( $3 * h / 1080 ))"
  convert "$work/$1.png" -crop "$crop" +repage -format "%[fx:mean]" info:
}
# red_minus_green SHOT X Y W H: the red mean less the green mean of a design rectangle.
red_minus_green() {
  local geometry w h
  geometry=$(xdotool getwindowgeometry --shell "$window")
  w=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
  h=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
  local crop="$(( $4 * w / 1920 ))x$(( $5 * h / 1080 ))+$(( $2 * w / 1920 ))+$(( $3 * h / 1080 ))"
  convert "$work/$1.png" -crop "$crop" +repage -format "%[fx:mean.r-mean.g]" info:
}
# shot NAME: a screenshot of a whole frame. On a loaded machine a capture can catch the window
# black between frames or half drawn, so it is taken again until two captures in a row agree (the
# editor's picture is still once its fades have run), 60 captures at most.
shot() {
  xdotool mousemove --window "$window" 700 400
  sleep 1
  local previous=-1 mean
  for _ in $(seq 60); do
    import -window "$window" "$work/$1.png"
    mean=$(convert "$work/$1.png" -format "%[fx:mean]" info:)
    awk -v m="$mean" -v p="$previous" 'BEGIN { d = m - p; exit !(m > 0.01 && d < 0.002 && d > -0.002) }' && return 0
    previous=$mean
    sleep 0.2
  done
  fail "no still picture of the window for $1"
}
expect() { awk "BEGIN { exit !($1) }" || fail "$2 ($1)"; }

click_design "$window" 672 630           # Create level
shot editor
click_design "$window" 1770 447          # the load name
sleep 0.3
xdotool type --window "$window" --delay 50 tour.txt
click_design "$window" 1720 567          # LOAD
shot loaded
grep -q '^ERROR: ' "$work/out.txt" && fail "errors after LOAD"
# The map's gate stands at (300, 500), no longer in the empty map's place at (1000, 800).
gate_empty=$(mean_of editor 850 625 300 350)
gate_loaded=$(mean_of loaded 850 625 300 350)
expect "$gate_empty > $gate_loaded + 0.05" "the typed map was not loaded ($gate_empty / $gate_loaded)"

# The gate tab: the Import/Export panel gives way to the gate's own.
panel_io=$(mean_of loaded 1520 120 400 960)
click_design "$window" 429 40            # Gate
shot gate
panel_gate=$(mean_of gate 1520 120 400 960)
expect "$panel_io - $panel_gate > 0.005 || $panel_gate - $panel_io > 0.005" "the tab did not change ($panel_io / $panel_gate)"
click_design "$window" 36 40             # change row
shot rowb
row_a=$(mean_of gate 76 10 1440 60)
row_b=$(mean_of rowb 76 10 1440 60)
expect "$row_a - $row_b > 0.002 || $row_b - $row_a > 0.002" "the toolbar row did not change"

# Test play: the run button turns red, and back to green when it stops.
before=$(red_minus_green rowb 1525 10 190 60)
xdotool windowfocus --sync "$window" key space
shot running
running=$(red_minus_green running 1525 10 190 60)
expect "$running > $before + 0.1" "test play did not start (run button $before -> $running)"
xdotool windowfocus --sync "$window" key space
sleep 2
shot stopped
stopped=$(red_minus_green stopped 1525 10 190 60)
expect "$stopped < $running - 0.1" "test play did not stop (run button $running -> $stopped)"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"

# "back": the loaded map is not empty, so the prompt asks; under this screen it answers at once.
click_design "$window" 36 95
wait_menu "$window" || fail "back did not return to the main menu"
ls "$work/Editor/Levels" | grep -q '^Map_' && fail "a map was saved although the prompt was not answered Yes"
click_design "$window" 672 890           # Exit
wait_exit 10 || fail "Exit did not end the program"
[ "$exit_code" -eq 0 ] || fail "exit code $exit_code"
if grep -q '^ERROR: ' "$work/out.txt"; then fail "errors in the log"; fi
echo "editor tour smoke test passed"
