#!/bin/sh
# Makes the pack's sounds with sox: mono, 22050 Hz, 16-bit WAV. Run from this folder.
set -e
R="-r 22050 -c 1 -b 16"
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT

# intro: the ladder's rungs as a rising arpeggio on the C major chord, each note a
# plucked string under a quiet sine, then the whole chord rings out
i=0
for n in C5 E5 G5 C6 E6; do
  d=$(awk "BEGIN { print 0.12 * $i }")
  sox -n $R "$t/p$i.wav" synth 0.45 pluck $n fade q 0.004 0.45 0.38
  sox -n $R "$t/s$i.wav" synth 0.45 sine $n fade q 0.01 0.45 0.4 vol 0.35
  sox -m "$t/p$i.wav" "$t/s$i.wav" $R "$t/n$i.wav" pad "$d" 0
  i=$((i + 1))
done
sox -n $R "$t/chord.wav" synth 0.85 pluck C5 pluck E5 pluck G5 pluck C6 fade q 0.01 0.85 0.7 pad 0.62 0 vol 0.8
sox -m "$t"/n0.wav "$t"/n1.wav "$t"/n2.wav "$t"/n3.wav "$t"/n4.wav "$t/chord.wav" $R "$t/intro.wav"
sox "$t/intro.wav" $R intro.wav lowpass 3800 reverb 25 50 60 trim 0 1.5 fade q 0 1.5 0.25 norm -3

# chime: a soft bell, three partials that die away at different speeds
sox -n $R "$t/a.wav" synth 0.9 sine 1318.5 fade q 0.003 0.9 0.85 vol 0.6
sox -n $R "$t/b.wav" synth 0.9 sine 1975.5 fade q 0.003 0.6 0.58 vol 0.25
sox -n $R "$t/c.wav" synth 0.9 sine 2637 fade q 0.002 0.3 0.29 vol 0.12
sox -m "$t/a.wav" "$t/b.wav" "$t/c.wav" $R "$t/chime.wav"
sox "$t/chime.wav" $R chime.wav reverb 30 50 70 trim 0 1.0 fade q 0 1.0 0.3 norm -6

# click: a short, soft tap
sox -n $R click.wav synth 0.045 sine 880 fade q 0.002 0.045 0.035 norm -8

# applause: a crowd clapping for a second and a half; each clap a burst of noise
# through a band-pass, at times and pitches drawn from a fixed seed so that the file
# comes out the same on every run, swelling in and dying away
awk 'BEGIN { srand(11); for (i = 0; i < 48; i++) printf "%.3f %d %.2f\n", rand() * 1.35, 900 + int(rand() * 1400), 0.4 + rand() * 0.6 }' |
while read -r at centre loud; do
  i=$((i + 1))
  sox -n $R "$t/clap$i.wav" synth 0.05 whitenoise fade q 0.001 0.05 0.045 \
    bandpass "$centre" 900h vol "$loud" pad "$at" 0
done
sox -m "$t"/clap*.wav $R "$t/crowd.wav"
sox "$t/crowd.wav" $R applause.wav reverb 40 50 80 fade q 0.15 1.6 0.6 trim 0 1.6 norm -4

# wrong: two falling, muffled square tones, the second held a little
sox -n $R "$t/w1.wav" synth 0.22 square 233 fade q 0.005 0.22 0.05 vol 0.5
sox -n $R "$t/w2.wav" synth 0.5 square 175 fade q 0.005 0.5 0.3 vol 0.5
sox "$t/w1.wav" "$t/w2.wav" $R "$t/wrong.wav"
sox "$t/wrong.wav" $R wrong.wav lowpass 1400 reverb 15 trim 0 0.9 fade q 0 0.9 0.2 norm -5

# fanfare: a brassy call up the C major chord (three quick notes, then a long one) and
# the whole chord held under it, a sawtooth softened by a low-pass
i=0
for n in G4 C5 E5 G5; do
  d=$(awk "BEGIN { print 0.14 * $i }")
  len=0.2; [ "$n" = G5 ] && len=1.1
  sox -n $R "$t/f$i.wav" synth "$len" sawtooth $n sawtooth $n fade q 0.015 "$len" 0.08 \
    vol 0.35 pad "$d" 0
  i=$((i + 1))
done
sox -n $R "$t/fchord.wav" synth 1.2 sawtooth C4 sawtooth E4 sawtooth G4 fade q 0.05 1.2 0.6 vol 0.22 pad 0.42 0
sox -m "$t"/f0.wav "$t"/f1.wav "$t"/f2.wav "$t"/f3.wav "$t/fchord.wav" $R "$t/fanfare.wav"
sox "$t/fanfare.wav" $R fanfare.wav lowpass 3000 reverb 30 50 70 trim 0 1.9 fade q 0 1.9 0.5 norm -3
