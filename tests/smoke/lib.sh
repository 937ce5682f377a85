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

# wait_window: the window id of the game, once it is mapped.
wait_window() {
  local id=""
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# click_design WINDOW X Y: a left click at a point of the 1920 x 1080 design space.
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

# wait_exit SECONDS: waits for the game to end and sets exit_code; fails when it is still running.
# (Not to be called in a subshell: only this shell can wait for its child.)
wait_exit() {
  for _ in $(seq $(( $1 * 10 ))); do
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

# wait_menu WINDOW: waits (30 s at most) until the main menu shows, told by the light "Levels"
# button where the splash and the other screens are dark: start-up takes its time on a loaded
# machine, and a click before the menu is there would be lost.
wait_menu() {
  local geometry w h mean
  geometry=$(xdotool getwindowgeometry --shell "$1")
  w=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
  h=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
  local crop="$(( 700 * w / 1920 ))x$(( 50 * h / 1080 ))+$(( 300 * w / 1920 ))+$(( 458 * h / 1080 ))"
  for _ in $(seq 100); do
    import -window "$1" "$work/wait_menu.png" 2>/dev/null || true
    mean=$(convert "$work/wait_menu.png" -crop "$crop" +repage -format "%[fx:mean]" info: 2>/dev/null || echo 0)
    awk -v m="$mean" 'BEGIN { exit !(m > 0.19) }' && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.3
  done
  return 1
}
