# shellcheck shell=bash disable=SC2154
# What helps a child along: the spoken hints (a line at each station's start, and one with each idle
# hint's gesture) and the soft answers to a touch that does nothing yet. Sourced by make_sounds.sh,
# which provides make_voices, partial, noiseburst, mix, fit, encode, hz, calc, $tmp, SOX and F32.

make_hint_sounds() {
  # hint_start_NN: the line of the station with scene number NN, said as it opens.
  # hint_<gesture>: said with the idle hint's hand, whatever the station (the gesture tells it all).
  # make_voices reads this list (bash scoping: the caller's local is the one it sees).
  local voices=(
    # file               HTS rate  text
    "hint_start_01       0.55 Bring the truck, and fill it with bottles!"
    "hint_start_02       0.55 Put the bottles in the melting machine!"
    "hint_start_03       0.55 Choose a mould for your doll!"
    "hint_start_04       0.55 Tap the machines to fill the moulds!"
    "hint_start_05       0.55 Press the button to cool the moulds!"
    "hint_start_06       0.55 Tap the robot to take the parts out!"
    "hint_start_07       0.55 Let's make the doll's face!"
    "hint_start_08       0.55 Tap the machines to fix the arms and legs!"
    "hint_start_09       0.55 Put each part on the doll!"
    "hint_start_10       0.55 Pick a dress and a hairstyle!"
    "hint_start_11       0.55 Press the button to pack the doll!"
    "hint_start_12       0.55 Put the dolls in the box, then load the truck!"
    "hint_start_13       0.55 Hold the button to drive to the shop!"
    "hint_tap            0.55 Tap here!"
    "hint_drag           0.55 Drag it over there!"
    "hint_hold           0.55 Press and hold!"
    "hint_turn           0.55 Turn the wheel round and round!"
  )
  make_voices

  echo "answers to a touch"
  local e=$tmp/answers
  mkdir -p "$e"
  # touch_return: a held toy going back where it was, a soft falling "whoo" of two round tones.
  partial "$e/r1.wav" 700/380 0.26 0
  partial "$e/r2.wav" 1400/760 0.16 -14
  noiseburst "$e/r3.wav" pinknoise 0.18 -20 bandpass 900 600
  mix "$e/return.wav" "$e/r1.wav" 0 "$e/r2.wav" 0 "$e/r3.wav" 0
  fit "$e/return.wav" "$e/return_lp.wav" 0.3 lowpass 4000
  encode touch_return "$e/return_lp.wav" -9 0.01 0.04

  # touch_not_yet: "uh-uh", two soft low boops, the second lower: not now, a little later.
  partial "$e/n1.wav" "$(hz E4)" 0.12 0 triangle
  partial "$e/n2.wav" "$(hz C4)" 0.16 0 triangle
  mix "$e/notyet.wav" "$e/n1.wav" 0 "$e/n2.wav" 0.15
  fit "$e/notyet.wav" "$e/notyet_lp.wav" 0.34 lowpass 2500
  encode touch_not_yet "$e/notyet_lp.wav" -9 0.005 0.04

  # touch_scenery: a little wooden "tock" and a spring, for a first touch on the scenery.
  partial "$e/s1.wav" "$(hz G5)" 0.07 0
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/s2.wav" \
    synth 0.3 sine 11 synth 0.3 exp amod 3.3 0 0 0 14 \
    synth 0.3 sine fmod 520/360 synth 0.3 exp amod 3.3 0 0 0 20 \
    fade q 0.004 -0 0.02 gain $((HEAD - 6))
  mix "$e/scenery.wav" "$e/s1.wav" 0 "$e/s2.wav" 0.01
  fit "$e/scenery.wav" "$e/scenery_lp.wav" 0.32 lowpass 5000
  encode touch_scenery "$e/scenery_lp.wav" -9 0.003 0.04
}
