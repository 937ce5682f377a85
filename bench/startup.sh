#!/usr/bin/env bash
# Start-up, memory and idle figures of a Vokra program, each the median of several runs, under an
# X screen of its own (Xvfb, 1920 x 1080) and with silent audio.
#
#   bash bench/startup.sh [PROGRAM] [RUNS] [IDLE_SECONDS]
#
# PROGRAM defaults to build-rel/Vokra-1920x1080 (configure that folder with
# -DCMAKE_BUILD_TYPE=Release), RUNS to 5, IDLE_SECONDS to 10. Every run starts the program in a fresh
# copy of the data folders, waits for its first menu frame, reads the peak memory at the menu, the
# CPU over the idle seconds there, then clicks Levels and the first level and reads the peak again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build-rel/Vokra-1920x1080}")
runs=${2:-5}
idle=${3:-10}
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

work=$(mktemp -d /tmp/vokra-startup.XXXXXX)
display_file="$work/display"
Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp >"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
display=$(head -n 1 "$display_file")
[ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display" ALSOFT_DRIVERS=null GDK_BACKEND=wayland

echo "program: $program ($runs runs, ${idle} s idle)"
echo "run  first_frame_s  frame_cpu_s  menu_peak_MiB  idle_cpu_%  level_peak_MiB"
results="$work/results"
: >"$results"
for run in $(seq "$runs"); do
  data="$work/data"
  rm -rf "$data"
  mkdir -p "$data/QMALengine"
  cp -r "$root/Resources" "$root/Editor" "$data/"
  cp -r "$root/QMALengine/glsl" "$data/QMALengine/"
  # A warm file cache for every run alike: the first run reads the files once more beforehand.
  cat "$program" "$data"/Resources/Images/*/*.png >/dev/null 2>&1 || true
  line=$(python3 "$root/bench/startup_probe.py" "$program" "$data" "$idle")
  echo "$line" >>"$results"
  echo "$run    $line"
done
awk '
  { for (i = 1; i <= 5; ++i) v[i, NR] = $i }
  END {
    printf "median";
    for (i = 1; i <= 5; ++i) {
      n = 0; for (r = 1; r <= NR; ++r) a[++n] = v[i, r];
      for (x = 1; x <= n; ++x) for (y = x + 1; y <= n; ++y) if (a[y] < a[x]) { t = a[x]; a[x] = a[y]; a[y] = t }
      m = (n % 2) ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2;
      printf "  %s", m;
    }
    printf "\n";
  }' "$results"
