# The assembling station's robot: the picking hand's servo whirring up and settling, looped while
# the hand moves. Sourced by make_sounds.sh, which defines the helpers used here.

make_assembly_sounds() {
  echo "assembly"
  local e=$tmp/assembly cyc=22050 # samples: a 0.5 s cycle at 44.1 kHz, so the loop wraps cleanly
  mkdir -p "$e"
  # A servo tone wobbling between two pitches, a little gear buzz on top, and a soft mechanical tick
  # at the start of each cycle.
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/servo.wav" \
    synth ${cyc}s sine 420 synth ${cyc}s sine amod 4 60 gain $((HEAD - 4))
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/buzz.wav" \
    synth ${cyc}s square 140 synth ${cyc}s sine amod 8 40 gain $((HEAD - 20)) lowpass 900
  noiseburst "$e/tick.wav" whitenoise 0.04 -10 bandpass 2500 800
  mix "$e/cycle.wav" "$e/servo.wav" 0 "$e/buzz.wav" 0 "$e/tick.wav" 0
  fit "$e/cycle.wav" "$e/cycle_fit.wav" ${cyc}s
  "${SOX[@]}" "$e/cycle_fit.wav" "${F32[@]}" "$e/loop.wav" repeat 3 lowpass 3000 highpass 80
  encode assembly_robot "$e/loop.wav" -8
}
