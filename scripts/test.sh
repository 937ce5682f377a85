#!/usr/bin/env bash
# Installs what is missing, builds everything (plain and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test under a virtual X screen with silent audio.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
bash "$root/scripts/setup.sh"

# Tests and the benchmark are asked for explicitly: the play command configures the same folder without them.
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOKRA_TESTS=ON -DVOKRA_BENCHMARKS=ON >/dev/null
cmake --build "$root/build" -j "$jobs"
cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DVOKRA_SANITIZE=ON -DVOKRA_TESTS=ON -DVOKRA_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-asan" -j "$jobs"

# A screen of our own: Xvfb picks a free display number itself and tells it. Every test process
# holds two connections to it (Allegro's) and a third while it reads the lock keys, and a process
# keeps them until it has ended; at the server's default of 255 clients a refused connection makes
# Allegro's mouse install fail and the test with it ("Maximum number of clients reached").
display_file=$(mktemp)
Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp -maxclients 2048 >"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
display=$(head -n 1 "$display_file")
if [ -z "$display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
  echo "The virtual X screen (Xvfb) did not start." >&2
  exit 1
fi

export DISPLAY=":$display"
export ALSOFT_DRIVERS=null        # no sound card: OpenAL's silent output
export GDK_BACKEND=wayland        # a native message box returns at once (a backstop: tests never show one)

status=0
echo "== tests"
ctest --test-dir "$root/build" -j "$jobs" --output-on-failure --no-tests=error || status=1
echo "== tests with AddressSanitizer and UndefinedBehaviorSanitizer"
# The OpenGL driver is unloaded before the leak check runs; keeping every library mapped lets the
# suppressions name the driver's own allocations.
gcc -shared -fPIC -o "$root/build-asan/keep_libraries.so" "$root/tests/sanitizer/keep_libraries.c"
# The leak check at exit also scans the thread-local blocks of libraries loaded at run time (the
# OpenGL driver's LLVM). This libasan (GCC 12) sizes such a block from the 16 bytes before it, where
# glibc 2.19 kept its size and start; glibc now takes the block from malloc, so those bytes are
# AddressSanitizer's own chunk header whenever the block lands 16 bytes past a 4 KiB boundary, and
# the check scans a range made of header fields and crashes ("Tracer caught signal 11"; see
# tests/sanitizer/tls_size_guess.c). Not recording those blocks keeps the check whole for our code:
# what the driver keeps in them is the driver's, and the blocks themselves are the loader's.
LD_PRELOAD="$root/build-asan/keep_libraries.so" \
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:verify_asan_link_order=0:intercept_tls_get_addr=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0" \
  ctest --test-dir "$root/build-asan" -j "$jobs" --output-on-failure --no-tests=error -E '^smoke\.' \
  || status=1
echo "== fuzz targets, a minute each"
# clang's libFuzzer with both sanitizers; a folder of its own, since the compiler differs.
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOKRA_FUZZ=ON \
  -DVOKRA_SANITIZE=ON -DVOKRA_TESTS=OFF -DVOKRA_BENCHMARKS=OFF -DVOKRA_FUZZ_SECONDS=60 >/dev/null
cmake --build "$root/build-fuzz" -j "$jobs" --target LevelLineFuzz LevelFuzz PackFuzz
ctest --test-dir "$root/build-fuzz" -j 3 --output-on-failure --no-tests=error || status=1
if [ -x "$root/build/bench/vokra_bench" ]; then
  echo "== benchmark (a short run, to see that it works)"
  "$root/build/bench/vokra_bench" --benchmark_min_time=0.01 || status=1
fi
exit $status
