#!/bin/sh
# Synthesises every sound of the game with sox into OUT (Resources/Sounds).
# All are mono 44.1 kHz Ogg Vorbis; "steps" is a seamless two-step loop that
# matches the run cycle (16 frames, 2 updates each: 0.533 s at 60 updates/s).
set -eu
OUT="$1"
mkdir -p "$OUT"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1"

# player gun: bright falling zap over a short click
sox -n $R "$T/a.wav" synth 0.16 square 1800:320 gain -14 fade q 0.002 0.16 0.12
sox -n $R "$T/b.wav" synth 0.05 whitenoise gain -18 highpass 3000 fade q 0.001 0.05 0.04
sox -m "$T/a.wav" "$T/b.wav" "$T/c.wav" lowpass 6000
sox "$T/c.wav" -C 5 "$OUT/gun.ogg" norm -6

# camera shot: lower, buzzier two-tone blast
sox -n $R "$T/a.wav" synth 0.24 sawtooth 900:180 sawtooth 906:182 gain -16 fade q 0.003 0.24 0.18
sox "$T/a.wav" "$T/c.wav" lowpass 3500 overdrive 8
sox "$T/c.wav" -C 5 "$OUT/camera.ogg" norm -4

# camera / block destroyed: crunchy burst over a low thump
sox -n $R "$T/a.wav" synth 0.9 brownnoise gain -6 lowpass 1400 fade q 0.002 0.9 0.8
sox -n $R "$T/b.wav" synth 0.35 sine 120:38 gain -4 fade q 0.002 0.35 0.3
sox -n $R "$T/d.wav" synth 0.2 whitenoise gain -14 bandpass 2500 1000 fade q 0.001 0.2 0.18
sox -m "$T/a.wav" "$T/b.wav" "$T/d.wav" "$T/c.wav"
sox "$T/c.wav" -C 5 "$OUT/camera_destroy.ogg" norm -2

# shot hitting something: short metallic tick
sox -n $R "$T/a.wav" synth 0.09 whitenoise gain -10 bandpass 3200 1200 fade q 0.001 0.09 0.08
sox -n $R "$T/b.wav" synth 0.09 sine 2400:1300 gain -16 fade q 0.001 0.09 0.08
sox -m "$T/a.wav" "$T/b.wav" "$T/c.wav"
sox "$T/c.wav" -C 5 "$OUT/shot_destroy.ogg" norm -6

# player hit: dull falling thud with grit
sox -n $R "$T/a.wav" synth 0.3 square 260:70 gain -16 lowpass 900 fade q 0.002 0.3 0.25
sox -n $R "$T/b.wav" synth 0.15 brownnoise gain -10 fade q 0.001 0.15 0.13
sox -m "$T/a.wav" "$T/b.wav" "$T/c.wav"
sox "$T/c.wav" -C 5 "$OUT/hit.ogg" norm -3

# footsteps loop: two soft boot steps, each starting on a beat of the run cycle
sox -n $R "$T/s1.wav" synth 0.07 brownnoise gain -4 lowpass 700 fade q 0.001 0.07 0.06 pad 0 0.19667
sox -n $R "$T/s2.wav" synth 0.07 brownnoise gain -5 lowpass 620 fade q 0.001 0.07 0.06 pad 0 0.19667
sox "$T/s1.wav" "$T/s2.wav" "$T/c.wav" trim 0 0.53333
sox "$T/c.wav" -C 5 "$OUT/steps.ogg" norm -8

# win: rising major arpeggio with a held chord
sox -n $R "$T/a.wav" synth 0.16 pluck C5 fade q 0.002 0.16 0.05
sox -n $R "$T/b.wav" synth 0.16 pluck E5 fade q 0.002 0.16 0.05
sox -n $R "$T/d.wav" synth 0.16 pluck G5 fade q 0.002 0.16 0.05
sox -n $R "$T/e.wav" synth 0.9 pluck C6 pluck E6 pluck G6 fade q 0.002 0.9 0.6
sox "$T/a.wav" "$T/b.wav" "$T/d.wav" "$T/e.wav" "$T/c.wav" reverb 30
sox "$T/c.wav" -C 5 "$OUT/win.ogg" norm -3

# lose: falling minor line on a detuned saw, slowed to a stop
sox -n $R "$T/a.wav" synth 0.28 sawtooth G3 sawtooth 197 fade q 0.005 0.28 0.08
sox -n $R "$T/b.wav" synth 0.28 sawtooth Eb3 fade q 0.005 0.28 0.08
sox -n $R "$T/d.wav" synth 0.9 sawtooth C3:A2 sawtooth C3:A2 fade q 0.005 0.9 0.7
sox "$T/a.wav" "$T/b.wav" "$T/d.wav" "$T/c.wav" lowpass 1500 reverb 20
sox "$T/c.wav" -C 5 "$OUT/lose.ogg" norm -4
