# Helpers for the smoke tests that run the real program under the test command's X screen.
# Each test runs in a fresh copy of the data folders: the game writes pack files when a level is won.

set -euo pipefail

bin_dir=$1
source_dir=$2
work=$(mktemp -d /tmp/vokra-smoke.XXXXXX)
cleanup() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

copy_data() {
  mkdir -p "$work/QMALengine"
  cp -r "$source_dir/Resources" "$source_dir/Editor" "$work/"
  cp -r "$source_dir/QMALengine/glsl" "$work/QMALengine/"
}

fail() {
  echo "FAIL: $*"
  [ -f "$work/out.txt" ] && { echo "--- program output"; cat "$work/out.txt"; }
  exit 1
}

# start_game PROGRAM: starts it from the data copy, output in $work/out.txt.
start_game() {
  (cd "$work" && exec "$bin_dir/$1" >"$work/out.txt" 2>"$work/err.txt") &
  game_pid=$!
}

# How long, in s, a step may take before it counts as failed: a machine loaded many times over
# (parallel builds) starves the game of CPU, so that it handles a click or a key many seconds after
# it was sent and takes as long to draw the screen that follows. Generous, yet well within the
# test's time-out of 300 s.
patience=60

# wait_window: the window id of the game, once it is mapped.
wait_window() {
  local id="" deadline=$(( SECONDS + patience ))
  while (( SECONDS < deadline )); do
    id=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# design_crop WINDOW X Y W H: the ImageMagick crop of a design rectangle in the window's px.
design_crop() {
  local geometry w h
  geometry=$(xdotool getwindowgeometry --shell "$1")
  w=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
  h=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
  echo "$(( $4 * w / 1920 ))x$(( $5 * h / 1080 ))+$(( $2 * w / 1920 ))+$(( $3 * h / 1080 ))"
}

# click_design WINDOW X Y: a left click at a point of the 1920 x 1080 design space. The game reads
# where the pointer is when it gets to the click, not where it was pressed: the pointer has to
# stay there until the click shows on screen, or a late game handles the click somewhere else.
click_design() {
  local geometry w h
  geometry=$(xdotool getwindowgeometry --shell "$1")
  w=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
  h=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
  local x=$(( $2 * w / 1920 )) y=$(( $3 * h / 1080 ))
  xdotool mousemove --window "$1" "$x" "$y"
  sleep 0.3
  xdotool click 1
}

# still WINDOW NAME: a screenshot $work/NAME.png of a whole frame. A capture can catch the window
# black between frames or half drawn, so it is taken again until two captures in a row agree
# (20 captures at most; returns 1 without one). The pointer is left where it is.
still() {
  local previous=-1 mean
  for _ in $(seq 20); do
    import -window "$1" "$work/$2.png" 2>/dev/null || { sleep 0.2; continue; }
    mean=$(convert "$work/$2.png" -format "%[fx:mean]" info: 2>/dev/null || echo 0)
    awk -v m="$mean" -v p="$previous" 'BEGIN { d = m - p; exit !(m > 0.01 && d < 0.002 && d > -0.002) }' && return 0
    previous=$mean
    sleep 0.2
  done
  return 1
}

# await WINDOW NAME CHECK MESSAGE: still pictures NAME until the command CHECK NAME succeeds, for
# $patience s at most; then fails with MESSAGE and what CHECK left in $measured. A screen shows
# some frames after its click or key is handled, which is seconds later on a loaded machine: one
# picture right after the input may still be the screen before it.
measured=""
await() {
  local deadline=$(( SECONDS + patience ))
  while (( SECONDS < deadline )); do
    still "$1" "$2" && "$3" "$2" && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $4 $measured"
    sleep 0.2
  done
  fail "$4 $measured"
}

# wait_exit SECONDS: waits for the game to end and sets exit_code; fails when it is still running.
# (Not to be called in a subshell: only this shell can wait for its child.)
wait_exit() {
  local deadline=$(( SECONDS + $1 ))
  while (( SECONDS < deadline )); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      exit_code=0
      wait "$game_pid" || exit_code=$?
      game_pid=""
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# wait_menu WINDOW: waits ($patience s at most) until the main menu shows, told by the light
# "Levels" button where the splash and the other screens are dark: start-up takes its time on a
# loaded machine, and a click before the menu is there would be lost.
wait_menu() {
  local crop mean deadline=$(( SECONDS + patience ))
  crop=$(design_crop "$1" 300 458 700 50)
  while (( SECONDS < deadline )); do
    import -window "$1" "$work/wait_menu.png" 2>/dev/null || true
    mean=$(convert "$work/wait_menu.png" -crop "$crop" +repage -format "%[fx:mean]" info: 2>/dev/null || echo 0)
    awk -v m="$mean" 'BEGIN { exit !(m > 0.19) }' && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.3
  done
  return 1
}
