# shellcheck shell=bash disable=SC2154
# Sound effects and the truck engine loop; sourced by tools/make_sounds.sh, which provides
# partial, noiseburst, mix, encode, hz, calc, $tmp, $RATE, SOX and F32.
# Effects keep a 2 ms fade-in (a longer one would blunt their attack) and a 20 ms fade-out.

make_effects() {
  echo "effects"
  local e=$tmp/fx
  mkdir -p "$e"

  # click: a soft wooden pop for picking a toy up, a quick downward blip with a breath of air.
  partial "$e/c1.wav" 900/320 0.08 0
  partial "$e/c2.wav" 1800/700 0.03 -12
  noiseburst "$e/c3.wav" pinknoise 0.012 -16 lowpass 3000
  mix "$e/click.wav" "$e/c1.wav" 0 "$e/c2.wav" 0 "$e/c3.wav" 0
  fit "$e/click.wav" "$e/click_lp.wav" 0.08 lowpass 5000
  encode click "$e/click_lp.wav" -3 0.002 0.02

  # button_click: a brighter, shorter tap with a hollow upper partial, so UI and toys differ.
  partial "$e/b1.wav" 1500/1100 0.05 0
  partial "$e/b2.wav" 3300/2600 0.02 -9 triangle
  mix "$e/button.wav" "$e/b1.wav" 0 "$e/b2.wav" 0
  fit "$e/button.wav" "$e/button_lp.wav" 0.06 lowpass 7000
  encode button_click "$e/button_lp.wav" -3 0.002 0.02

  # hit: a landing thump, a springy "boing" (a falling tone whose wobble dies away) and a
  # little sparkle on top.
  partial "$e/h1.wav" 140/45 0.25 0
  noiseburst "$e/h2.wav" brownnoise 0.08 -8 lowpass 500
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/h3.wav" \
    synth 0.38 sine 14 synth 0.38 exp amod 2.63 0 0 0 12 \
    synth 0.38 sine fmod 330/190 synth 0.38 exp amod 2.63 0 0 0 20 \
    fade q 0.004 -0 0.02 gain $((HEAD - 3))
  local i=0 n sp=()
  for n in C7 E7 G7; do
    partial "$e/hs$i.wav" "$(hz $n)" 0.14 -15
    sp+=("$e/hs$i.wav" "$(calc "0.09 + $i * 0.06")")
    i=$((i + 1))
  done
  mix "$e/hit.wav" "$e/h1.wav" 0 "$e/h2.wav" 0 "$e/h3.wav" 0.01 "${sp[@]}"
  fit "$e/hit.wav" "$e/hit_lp.wav" 0.4 lowpass 8000
  encode hit "$e/hit_lp.wav" -3 0.002 0.02

  # whoosh: three bands of noise that swell one after another, low to high, so the air
  # seems to rush past.
  local layers=("500 0.10" "1300 0.17" "3200 0.24") l=0 w=() fq pk
  for fq in "${layers[@]}"; do
    read -r fq pk <<<"$fq"
    "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/w$l.wav" \
      synth 0.4 pinknoise gain "$HEAD" bandpass "$fq" "$((fq / 2))" bandpass "$fq" "$((fq / 2))" \
      fade h "$pk" -0 "$(calc "0.4 - $pk")"
    w+=("$e/w$l.wav" 0)
    l=$((l + 1))
  done
  mix "$e/whoosh.wav" "${w[@]}"
  encode whoosh "$e/whoosh.wav" -3 0.002 0.02

  # chime: two bell notes a fifth apart, up, for "well done"-type moments.
  local k=0 bells=() note at f
  for note in C6:0 G6:0.14; do
    at=${note#*:}
    f=$(hz "${note%:*}")
    partial "$e/k${k}a.wav" "$f" 0.46 0
    partial "$e/k${k}b.wav" "$(calc "$f * 2")" 0.30 -10
    partial "$e/k${k}c.wav" "$(calc "$f * 3")" 0.15 -18
    partial "$e/k${k}d.wav" "$(calc "$f * 4.2")" 0.06 -22
    mix "$e/k$k.wav" "$e/k${k}a.wav" 0 "$e/k${k}b.wav" 0 "$e/k${k}c.wav" 0 "$e/k${k}d.wav" 0
    bells+=("$e/k$k.wav" "$at")
    k=$((k + 1))
  done
  mix "$e/chime.wav" "${bells[@]}"
  fit "$e/chime.wav" "$e/chime_t.wav" 0.6
  encode chime "$e/chime_t.wav" -3 0.002 0.02
}

# truck_engine: a 2 s loop of a friendly putter, six chugs a second (loud, soft) over a low hum.
# Seamless by construction: the hum's partials are whole multiples of 3 Hz, so each 1/3 s
# cycle (two chugs) holds a whole number of their periods; the filters run over seven cycles
# and the loop is cut from the settled middle, so the wrap is just another chug boundary.
make_truck_engine() {
  echo "loops"
  local e=$tmp/truck cyc=14700 half=7350 # samples: 1/3 s and 1/6 s at 44.1 kHz
  mkdir -p "$e"
  local s g
  for s in 0:0 1:-5; do
    g=${s#*:}
    s=${s%:*}
    partial "$e/p$s.wav" 150/85 0.16 0
    partial "$e/q$s.wav" 300/170 0.08 -8
    noiseburst "$e/n$s.wav" brownnoise 0.10 -5 lowpass 700
    mix "$e/m$s.wav" "$e/p$s.wav" 0 "$e/q$s.wav" 0 "$e/n$s.wav" 0
    fit "$e/m$s.wav" "$e/chug$s.wav" ${half}s gain "$g"
  done
  "${SOX[@]}" "$e/chug0.wav" "$e/chug1.wav" "${F32[@]}" "$e/chugs.wav"
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/hum.wav" \
    synth ${cyc}s sine 60 synth ${cyc}s sine mix 120 synth ${cyc}s sine mix 180 gain $((HEAD - 16))
  mix "$e/cycle.wav" "$e/chugs.wav" 0 "$e/hum.wav" 0
  "${SOX[@]}" "$e/cycle.wav" "${F32[@]}" "$e/long.wav" repeat 6 lowpass 1400 highpass 40
  "${SOX[@]}" "$e/long.wav" "${F32[@]}" "$e/loop.wav" trim ${cyc}s $((cyc * 6))s
  encode truck_engine "$e/loop.wav" -8
}
