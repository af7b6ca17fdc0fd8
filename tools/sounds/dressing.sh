# The dressing and shipping stations: a fabric swish for every dress and hair button, the belt
# rolling the next doll to the front, and the packing machine's loop. Sourced by make_sounds.sh,
# which defines the helpers used here.

make_dressing_sounds() {
  echo "dressing"
  local e=$tmp/dressing cyc=22050 # samples: a 0.5 s cycle at 44.1 kHz, so the packing loop wraps
  mkdir -p "$e"

  # Swish: a quick breath of filtered noise, as cloth flicks, with a soft two-note chime on top.
  noiseburst "$e/cloth.wav" pinknoise 0.22 -2 bandpass 3200 1800 fade t 0.06 -0 0.12
  partial "$e/ding_a.wav" "$(hz E6)" 0.35 -10
  partial "$e/ding_b.wav" "$(hz B6)" 0.30 -12
  mix "$e/swish.wav" "$e/cloth.wav" 0 "$e/ding_a.wav" 0.05 "$e/ding_b.wav" 0.11
  encode dressup_swish "$e/swish.wav" -4 0.005 0.05

  # Belt: rubber rolling over rollers for a second, a low hum with a rattle of the rollers.
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/hum.wav" \
    synth 1.0 sine 95 synth 1.0 sine amod 11 50 gain $((HEAD - 2))
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/roll.wav" \
    synth 1.0 brownnoise synth 1.0 square amod 22 30 gain $((HEAD - 4)) lowpass 700
  mix "$e/belt.wav" "$e/hum.wav" 0 "$e/roll.wav" 0
  encode dressup_belt "$e/belt.wav" -7 0.08 0.3

  # Packing machine: a press coming down with a thump, a hiss of air, and a whirr between, looped.
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/motor.wav" \
    synth ${cyc}s sawtooth 110 synth ${cyc}s sine amod 6 40 gain $((HEAD - 14)) lowpass 1200
  partial "$e/thump.wav" 70 0.16 0 sine
  noiseburst "$e/hiss.wav" whitenoise 0.18 -12 highpass 3000
  mix "$e/press.wav" "$e/motor.wav" 0 "$e/thump.wav" 0 "$e/hiss.wav" 0.2
  fit "$e/press.wav" "$e/press_fit.wav" ${cyc}s
  # Filtered over six cycles and cut from the middle two, so the filters have settled at both ends.
  "${SOX[@]}" "$e/press_fit.wav" "${F32[@]}" "$e/packing_long.wav" repeat 5 lowpass 5000 highpass 50
  "${SOX[@]}" "$e/packing_long.wav" "${F32[@]}" "$e/packing.wav" trim $((cyc * 2))s $((cyc * 2))s
  encode packing_machine "$e/packing.wav" -8
}
