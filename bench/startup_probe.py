"""One start-up measurement of a Vokra program, run by startup.sh under its own X screen.

Usage: startup_probe.py PROGRAM DATA_FOLDER IDLE_SECONDS
Starts PROGRAM in DATA_FOLDER (a copy of the game's data) and prints one line of figures:
  first_frame_s   exec to the first frame of the run loop (the main menu), from the game's stamp
  frame_cpu_s     CPU time of all its threads up to that moment (less swayed by a busy machine)
  menu_peak_mib   peak resident memory (VmHWM) two seconds after the menu appeared
  idle_cpu_pct    CPU time of all threads over IDLE_SECONDS at the menu, in % of one core
  level_peak_mib  peak resident memory three seconds after the first shipped level started
The mouse is moved with xdotool; clicks are at points of the 1920 x 1080 design space.
"""
import os
import subprocess
import sys
import time

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the line; here counted after the command name.
    return (int(fields[11]) + int(fields[12])) / TICKS


def peak_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    raise RuntimeError("no VmHWM")


def window_of(pid):
    for _ in range(100):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                             capture_output=True, text=True).stdout.split()
        if out:
            return out[0]
        time.sleep(0.05)
    raise RuntimeError("no window")


def click_design(window, x, y):
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                              capture_output=True, text=True).stdout
    size = dict(line.split("=", 1) for line in geometry.split())
    w, h = int(size["WIDTH"]), int(size["HEIGHT"])
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x * w // 1920), str(y * h // 1080)])
    time.sleep(0.3)
    subprocess.run(["xdotool", "click", "1"])


def main():
    program, data, idle = sys.argv[1], sys.argv[2], float(sys.argv[3])
    env = dict(os.environ, QM_STAMP_FIRST_FRAME="1")
    started = time.monotonic()
    game = subprocess.Popen([program], cwd=data, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True)
    try:
        first_frame = None
        for line in game.stderr:
            if line.startswith("first frame at "):
                first_frame = float(line.split()[-1]) - started
                frame_cpu = cpu_seconds(game.pid)
                break
        if first_frame is None:
            raise RuntimeError("the program ended before its first frame")
        # The rest of its error output is not read: keep the pipe from filling up.
        subprocess.Popen(["cat"], stdin=game.stderr, stdout=subprocess.DEVNULL)
        window = window_of(game.pid)
        # Park the pointer away from the buttons so no hover fade runs while idle.
        subprocess.run(["xdotool", "mousemove", "--window", window, "5", "5"])
        time.sleep(2.0)
        menu_peak = peak_mib(game.pid)
        before = cpu_seconds(game.pid)
        time.sleep(idle)
        idle_cpu = (cpu_seconds(game.pid) - before) / idle * 100.0
        click_design(window, 672, 500)  # Levels
        time.sleep(1.0)
        click_design(window, 480, 500)  # the pack's first level
        subprocess.run(["xdotool", "mousemove", "--window", window, "5", "5"])
        time.sleep(3.0)
        level_peak = peak_mib(game.pid)
        print(f"{first_frame:.3f} {frame_cpu:.2f} {menu_peak:.1f} {idle_cpu:.1f} {level_peak:.1f}", flush=True)
    finally:
        game.terminate()
        try:
            game.wait(10)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()


main()
