#!/usr/bin/env bash
# Synthesises every sound clip of the game into assets/sounds/*.ogg.
#
#   tools/make_sounds.sh            (works from any directory)
#
# The clips are committed together with this script; the build never runs it. Run it again
# (and commit the clips) only when a sound changes. Two runs give bit-identical files: sox
# runs with -R (fixed seeds for noise and dither) and every Ogg stream gets a fixed serial.
#
# Voices come from festival's HTS voice cmu_us_slt_arctic_hts: the most natural English voice
# Debian ships (espeak-ng's formant voices sound buzzy, festival's kal diphones sound male and
# 16 kHz muffled). tools/sounds/compare_voices.sh renders the candidates side by side.
# Levels: every clip ends at one loudness (tools/sounds/loudness.sh); the mix of music, machines and
# effects is set by the sources' volumes in the scenes. The run ends with the loudness table, also
# written to docs/sound-levels.txt.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
out="$root/assets/sounds"

# --- tools -------------------------------------------------------------------------------
missing=0
need() { # command, Debian package that provides it
  if ! command -v "$1" >/dev/null 2>&1; then
    echo "make_sounds: '$1' not found; install it with: apt-get install $2" >&2
    missing=1
  fi
}
need sox sox
need oggenc vorbis-tools
need festival festival
need awk mawk
need cksum coreutils
need ffmpeg ffmpeg
((missing == 0)) || exit 1
if ! festival --batch '(voice_cmu_us_slt_arctic_hts)' >/dev/null 2>&1; then
  echo "make_sounds: festival voice cmu_us_slt_arctic_hts not found;" \
    "install it with: apt-get install festvox-us-slt-hts" >&2
  exit 1
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/make_sounds.XXXXXX")
# A run that made every clip ends with their loudness table, whatever steps were added after
# this one; the table is kept in docs so a change of level shows in review.
finish() {
  local rc=$?
  if ((rc == 0)); then loudness_table | tee "$root/docs/sound-levels.txt"; fi
  rm -rf "$tmp"
  return "$rc"
}
trap finish EXIT
mkdir -p "$out"

RATE=44100
SOX=(sox -R -V2)                    # -R: repeatable noise and dither; -V2: warn on clipping
F32=(-e floating-point -b 32)       # working format between steps: no dither, no rounding
HEAD=-12                            # dB every generated sound starts below full scale, so
                                    # sums and filters never clip before the final norm

# Seconds or Hz arithmetic without bc.
calc() { awk "BEGIN { printf \"%.6f\", $* }"; }

# Frequency in Hz of a note name such as C5, F#3 or Bb4 (equal temperament, A4 = 440).
hz() {
  awk -v n="$1" 'BEGIN {
    split("9 11 0 2 4 5 7", base, " ")          # semitone of A B C D E F G above C
    s = base[index("ABCDEFG", substr(n, 1, 1))]; rest = substr(n, 2)
    if (substr(rest, 1, 1) == "#") { s++; rest = substr(rest, 2) }
    else if (substr(rest, 1, 1) == "b") { s--; rest = substr(rest, 2) }
    printf "%.4f", 440 * 2 ^ ((12 * (rest + 1) + s - 69) / 12) }'
}

# partial OUT FREQ RING GAIN_DB [WAVE]: one tone that falls 40 dB exponentially over RING
# seconds (FREQ may be a sweep such as 900/300); a 2 ms attack keeps the onset click-free.
partial() {
  local f=$2 ring=$3 gain=$4 wave=${5:-sine}
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$1" \
    synth "$ring" "$wave" "$f" synth "$ring" exp amod "$(calc "1 / $ring")" 0 0 0 20 \
    fade q 0.002 -0 0.004 gain "$((gain + HEAD))"
}

# noiseburst OUT COLOUR RING GAIN_DB FILTER...: a decaying burst of noise, filtered.
noiseburst() {
  local o=$1 colour=$2 ring=$3 gain=$4
  shift 4
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$o" \
    synth "$ring" "$colour" synth "$ring" exp amod "$(calc "1 / $ring")" 0 0 0 20 \
    gain "$((gain + HEAD))" "$@" fade q 0.001 -0 0.004
}

# samples SECONDS: the nearest whole number of samples.
samples() { awk -v t="$1" -v r=$RATE 'BEGIN { printf "%d", t * r + 0.5 }'; }

# fit IN OUT LENGTH [EFFECT...]: applies the effects, then pads with silence or cuts with a
# 5 ms fade to exactly LENGTH (seconds, or samples with an "s" suffix).
fit() {
  local in=$1 o=$2 want=$3 have
  shift 3
  if (($#)); then
    "${SOX[@]}" "$in" "${F32[@]}" "$o.pre.wav" "$@"
    in=$o.pre.wav
  fi
  [[ $want == *s ]] && want=${want%s} || want=$(samples "$want")
  have=$(soxi -s "$in")
  if ((have > want)); then
    "${SOX[@]}" "$in" "${F32[@]}" "$o" trim 0 "${want}s" fade t 0 "${want}s" 220s
  else
    "${SOX[@]}" "$in" "${F32[@]}" "$o" pad 0 "$((want - have))s"
  fi
}

# mix OUT IN AT [IN AT]...: sums its inputs, each starting AT seconds in.
mix() {
  local o=$1 i=0 args=()
  shift
  while (($#)); do
    local f=$1 at=$2
    shift 2
    if [[ $at != 0 ]]; then
      "${SOX[@]}" "$f" "${F32[@]}" "$tmp/at_$i.wav" pad "$at" 0
      f=$tmp/at_$i.wav
    fi
    args+=(-v 1 "$f")
    i=$((i + 1))
  done
  if ((${#args[@]} == 3)); then cp "${args[2]}" "$o"; else "${SOX[@]}" -m "${args[@]}" "${F32[@]}" "$o"; fi
}

# encode NAME WAV PEAK_DB [FADE_IN FADE_OUT]: normalises, fades the ends (seconds; loops pass
# none, a fade would dip at the wrap), brings the clip to the game's one loudness
# (tools/sounds/loudness.sh) and writes assets/sounds/NAME.ogg.
LOOPS=()
encode() {
  local name=$1 wav=$2 fx=(norm "$3") kind=loop
  if (($# >= 5)); then
    fx+=(fade h "$4" -0 "$5")
    kind=
  else
    LOOPS+=("$name")
  fi
  "${SOX[@]}" "$wav" -r "$RATE" "${F32[@]}" "$tmp/shaped.wav" "${fx[@]}"
  level_clip "$tmp/shaped.wav" "$tmp/final.wav" "$kind"
  local serial
  serial=$(printf %s "$name" | cksum | cut -d' ' -f1)
  # Vorbis blurs a clip's first and last blocks; at quality 8 that stays under the loop's own
  # sample-to-sample movement, so the wrap does not tick. Effects keep the smaller quality 4.
  local quality=4
  [[ -z $kind ]] || quality=8
  oggenc -Q -q "$quality" --serial "$((serial % 2147483647))" -o "$tmp/final.ogg" "$tmp/final.wav"
  check_level "$tmp/final.ogg" "$name" "$kind"
  mv "$tmp/final.ogg" "$out/$name.ogg"
  echo "  $name.ogg  $(sox --i -D "$out/$name.ogg") s"
}

# --- voices ------------------------------------------------------------------------------
# HTS renders slowly (-r, which stretches the phone durations naturally); sox then speeds the
# result up by three semitones, which raises pitch and formants together into a brighter,
# younger register without the warble of a time-stretching pitch shift.
VOICE_UP=1.189207   # 2^(3/12)
voices=(
  # file               HTS rate  text
  "cheer_great_job     0.55 Great job!"
  "cheer_well_done     0.50 Well done!"
  "cheer_awesome       0.50 Awesome!"
  "cheer_super         0.50 Super!"
  "cheer_yay           0.45 Yay!"
  "cheer_fantastic     0.55 Fantastic!"
  "welcome             0.55 Welcome to the toy factory!"
)

# sparkle OUT: four quick bell tinkles climbing a major chord, a little glitter after "Yay!".
sparkle() {
  local n i=0 parts=()
  for n in G6 C7 E7 G7; do
    local f
    f=$(hz $n)
    partial "$tmp/sp_a$i.wav" "$f" 0.30 0
    partial "$tmp/sp_b$i.wav" "$(calc "$f * 2.0")" 0.12 -14
    mix "$tmp/sp$i.wav" "$tmp/sp_a$i.wav" 0 "$tmp/sp_b$i.wav" 0
    parts+=("$tmp/sp$i.wav" "$(calc "$i * 0.065")")
    i=$((i + 1))
  done
  mix "$1" "${parts[@]}"
}

make_voices() {
  echo "voices"
  local line name r text scm=$tmp/voices.scm
  echo "(voice_cmu_us_slt_arctic_hts)" >"$scm"
  for line in "${voices[@]}"; do
    read -r name r text <<<"$line"
    text=${text//\\/\\\\}
    text=${text//\"/\\\"}
    cat >>"$scm" <<EOF
(set! hts_engine_params (append cmu_us_slt_arctic_hts::hts_engine_params '(("-r" $r))))
(utt.save.wave (utt.synth (Utterance Text "$text")) "$tmp/raw_$name.wav" 'riff)
EOF
  done
  festival --batch "$scm"
  for line in "${voices[@]}"; do
    read -r name r text <<<"$line"
    # Trim the silences, brighten (speed), warm the low end a touch, tame the sibilants and
    # the model's hiss up top, and give it a small room so it sounds spoken, not dry.
    "${SOX[@]}" "$tmp/raw_$name.wav" "${F32[@]}" "$tmp/v_$name.wav" norm -1 \
      silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse gain $HEAD \
      highpass 90 speed $VOICE_UP rate -v $RATE \
      bass +2 220 equalizer 7000 1.0q -4 sinc -11k \
      pad 0 0.3 reverb 18 60 30 100 0 -8 \
      norm -1 reverse silence 1 0.01 -55d reverse
    if [[ $name == cheer_yay ]]; then
      sparkle "$tmp/sparkle.wav"
      "${SOX[@]}" "$tmp/v_$name.wav" "${F32[@]}" "$tmp/v_norm.wav" norm -3
      "${SOX[@]}" "$tmp/sparkle.wav" "${F32[@]}" "$tmp/sp_norm.wav" norm -17
      local len
      len=$(sox --i -D "$tmp/v_norm.wav")
      mix "$tmp/v_$name.wav" "$tmp/v_norm.wav" 0 "$tmp/sp_norm.wav" "$(calc "$len - 0.08")"
    fi
    encode "$name" "$tmp/v_$name.wav" -3 0.02 0.02
  done
}

# shellcheck source-path=SCRIPTDIR source=sounds/loudness.sh
source "$here/sounds/loudness.sh"
# shellcheck source-path=SCRIPTDIR source=sounds/effects.sh
source "$here/sounds/effects.sh"
# shellcheck source-path=SCRIPTDIR source=sounds/music.sh
source "$here/sounds/music.sh"
# shellcheck source-path=SCRIPTDIR source=sounds/assembly.sh
source "$here/sounds/assembly.sh"
# shellcheck source-path=SCRIPTDIR source=sounds/dressing.sh
source "$here/sounds/dressing.sh"

make_voices
make_effects
make_truck_engine
make_music
make_assembly_sounds

# --- station 4: mould filling ------------------------------------------------------------
# filling_pour: a filling machine's loop while it pours into a mould: a thick stream (brown
# noise, lowpassed, swelling six times a cycle) with four glugs (short rising blips) at uneven
# places. One cycle is exactly 1.2 s and the swell fits it whole, so the loop wraps cleanly.
make_filling_pour() {
  echo "mould filling"
  local e=$tmp/filling len=52920 # samples: 1.2 s at 44.1 kHz
  mkdir -p "$e"
  # The stream runs 0.3 s past the cycle and that overhang is faded in over the cycle's start,
  # so the wrap carries the noise straight on (noise has no period of its own to cut at).
  local over=13230 # samples: 0.3 s, a whole number of the swell's cycles
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/stream_long.wav" \
    synth $((len + over))s brownnoise lowpass 900 highpass 120 tremolo 5 30 gain $((HEAD - 4))
  "${SOX[@]}" "$e/stream_long.wav" "${F32[@]}" "$e/stream_head.wav" trim 0 ${len}s fade q ${over}s
  "${SOX[@]}" "$e/stream_long.wav" "${F32[@]}" "$e/stream_tail.wav" trim ${len}s \
    fade q 0 ${over}s ${over}s pad 0 $((len - over))s
  mix "$e/stream.wav" "$e/stream_head.wav" 0 "$e/stream_tail.wav" 0
  partial "$e/glug_a.wav" 260/520 0.09 -2
  partial "$e/glug_b.wav" 200/420 0.11 -4
  partial "$e/glug_c.wav" 300/600 0.07 -3
  mix "$e/glugs.wav" "$e/glug_a.wav" 0.05 "$e/glug_b.wav" 0.42 "$e/glug_c.wav" 0.71 "$e/glug_a.wav" 0.98
  fit "$e/glugs.wav" "$e/glugs_fit.wav" ${len}s
  mix "$e/cycle.wav" "$e/stream.wav" 0 "$e/glugs_fit.wav" 0
  encode filling_pour "$e/cycle.wav" -8
}
make_filling_pour
# ==========================================================================================
# Station 2, the melting hall: the melting machine's rumble, the pour of liquid and the valve
# wheel's ratchet. All three are loops.
# ==========================================================================================

# seamless LONG OUT SECONDS: cuts SECONDS from the settled middle of LONG and folds the next
# 0.25 s back over its start (fading out as the start fades in), so the wrap continues the
# sound exactly where it left off.
seamless() {
  local long=$1 o=$2 len=$3 x=0.25
  "${SOX[@]}" "$long" "${F32[@]}" "$tmp/sl_body.wav" trim 0.5 "$len" fade t "$x" -0 0
  "${SOX[@]}" "$long" "${F32[@]}" "$tmp/sl_tail.wav" trim "$(calc "0.5 + $len")" "$x" fade t 0 -0 "$x"
  mix "$o" "$tmp/sl_body.wav" 0 "$tmp/sl_tail.wav" 0
}

make_melting_sounds() {
  echo "melting hall"
  local e=$tmp/melt
  mkdir -p "$e"

  # melting_machine: a warm furnace roar (brown noise, low) over a 55 Hz hum that swells twice a
  # second, with soft bubbles popping in the melt.
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/roar.wav" synth 3 brownnoise gain $((HEAD - 2)) \
    lowpass 700 highpass 50 tremolo 2 30
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/hum.wav" \
    synth 3 sine 55 synth 3 sine mix 110 gain $((HEAD - 10))
  local b=0 bub=() t
  for t in 0.61 0.83 1.07 1.22 1.49 1.71 1.93 2.18 2.34; do
    partial "$e/bub$b.wav" "$((260 + (b % 3) * 90))/$((520 + (b % 4) * 60))" 0.07 -10
    bub+=("$e/bub$b.wav" "$t")
    b=$((b + 1))
  done
  mix "$e/machine_long.wav" "$e/roar.wav" 0 "$e/hum.wav" 0 "${bub[@]}"
  seamless "$e/machine_long.wav" "$e/machine.wav" 2
  encode melting_machine "$e/machine.wav" -8

  # melting_pour: a thick stream (band-passed pink noise that wavers) with glugs under it.
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/stream.wav" synth 2.5 pinknoise gain "$HEAD" \
    bandpass 900 700 tremolo 5 25 lowpass 3000
  local g=0 glug=()
  for t in 0.52 0.78 1.01 1.3 1.55 1.86; do
    partial "$e/glug$g.wav" "$((180 + (g % 3) * 40))/$((420 + (g % 2) * 80))" 0.09 -4
    glug+=("$e/glug$g.wav" "$t")
    g=$((g + 1))
  done
  mix "$e/pour_long.wav" "$e/stream.wav" 0 "${glug[@]}"
  seamless "$e/pour_long.wav" "$e/pour.wav" 1.5
  encode melting_pour "$e/pour.wav" -8

  # melting_valve: a ratchet, eight clicks a second with a faint squeak of metal, 1 s long:
  # the clicks fall on whole eighths, so the wrap is just the next click.
  local c=0 clicks=()
  for c in 0 1 2 3 4 5 6 7; do
    partial "$e/rk$c.wav" "$((2100 + (c % 2) * 300))/1400" 0.025 "$(((c % 2) * -4))"
    noiseburst "$e/rn$c.wav" whitenoise 0.008 -14 bandpass 3500 1500
    clicks+=("$e/rk$c.wav" "$(calc "$c * 0.125")" "$e/rn$c.wav" "$(calc "$c * 0.125")")
  done
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/squeak.wav" \
    synth 1 sine 880 synth 1 sine fmod 2 gain $((HEAD - 24)) tremolo 4 60
  mix "$e/valve_mix.wav" "${clicks[@]}" "$e/squeak.wav" 0
  fit "$e/valve_mix.wav" "$e/valve.wav" 1
  encode melting_valve "$e/valve.wav" -8
}

make_melting_sounds

# --- Stations 5 and 6: the mould cooler and the picking robot ----------------------------------
# Both are 2 s loops on the loop channel. Every periodic part repeats a whole number of times in
# 2 s; the noise is made seamless by fading the 0.3 s after the loop's end into its start.

# seamless_noise OUT FILTER...: 2 s of filtered pink noise whose end runs on into its start.
seamless_noise() {
  local o=$1
  shift
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$o.long.wav" synth 2.3 pinknoise gain "$HEAD" "$@"
  "${SOX[@]}" "$o.long.wav" "${F32[@]}" "$o.head.wav" trim 0 2 fade t 0.3
  "${SOX[@]}" "$o.long.wav" "${F32[@]}" "$o.tail.wav" trim 2 0.3 fade t 0 0.3 0.3 pad 0 1.7
  "${SOX[@]}" -m -v 1 "$o.head.wav" -v 1 "$o.tail.wav" "${F32[@]}" "$o"
}

make_mould_machines() {
  echo "mould machines"
  local e=$tmp/mould
  mkdir -p "$e"

  # cooling_machine: a fan's cool breath that swells with each blade pass (8 a second), a soft
  # fridge hum under it and a faint icy shimmer on top.
  seamless_noise "$e/air.wav" highpass 250 lowpass 2200 tremolo 8 35
  seamless_noise "$e/shimmer.wav" highpass 5000 lowpass 9000 tremolo 4 60
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/hum.wav" \
    synth 2 sine 100 synth 2 sine mix 200 gain $((HEAD - 12))
  "${SOX[@]}" -m -v 1 "$e/air.wav" -v 1 "$e/hum.wav" -v 0.25 "$e/shimmer.wav" "${F32[@]}" "$e/cool.wav"
  encode cooling_machine "$e/cool.wav" -8

  # robot_gripper: a small servo's whirr (a buzzing motor and a whine that wavers twice a
  # second) over a gear's quick ticking, twelve ticks a second. Every part repeats within 2 s;
  # they are made three times as long and the middle 2 s kept, so the filters have settled and
  # the wrap meets exactly what follows it.
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/motor.wav" \
    synth 6 sawtooth 96 gain $((HEAD - 4)) lowpass 900
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/whine.wav" \
    synth 6 sine 2 gain -24 synth 6 sine fmod 700 gain $((HEAD - 10))
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/ticks.wav" \
    synth 6 square 12 gain $((HEAD - 14)) highpass 2500 lowpass 6000
  "${SOX[@]}" -m -v 0.5 "$e/motor.wav" -v 1 "$e/whine.wav" -v 1 "$e/ticks.wav" "${F32[@]}" "$e/robot_long.wav"
  "${SOX[@]}" "$e/robot_long.wav" "${F32[@]}" "$e/robot.wav" trim 2 2
  encode robot_gripper "$e/robot.wav" -8
}

make_mould_machines

# --- station 7: face fitting -------------------------------------------------------------
# face_robot: the machines' servo whirr while they lift, cut and glue (a seamless 2 s loop:
# every partial and the wobble fit whole cycles into a quarter second).
make_face_fitting() {
  echo "face fitting"
  local f=$tmp/face q=11025 # samples: 1/4 s at 44.1 kHz
  mkdir -p "$f"
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$f/hum.wav" \
    synth ${q}s sine 160 synth ${q}s sine mix 320 synth ${q}s sine mix 480 gain $((HEAD - 10))
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$f/whirr.wav" \
    synth ${q}s square 640 synth ${q}s sine amod 8 0 gain $((HEAD - 14)) lowpass 1500
  noiseburst "$f/tick.wav" whitenoise 0.02 -6 highpass 2500
  fit "$f/tick.wav" "$f/tick8.wav" $((q / 2))s
  "${SOX[@]}" "$f/tick8.wav" "$f/tick8.wav" "${F32[@]}" "$f/ticks.wav"
  mix "$f/cycle.wav" "$f/hum.wav" 0 "$f/whirr.wav" 0 "$f/ticks.wav" 0
  "${SOX[@]}" "$f/cycle.wav" "${F32[@]}" "$f/loop.wav" repeat 7 highpass 60
  encode face_robot "$f/loop.wav" -8
}
make_face_fitting

# --- station 8: screw fitting ----------------------------------------------------------------
# Two loops for the machine channel, each a whole number of cycles of every tone in it so the wrap
# is seamless: the picking machine's servo whir and the drill's whine (the screwdriver shares it).
make_screw_fitting() {
  echo "screw fitting"
  local e=$tmp/screw n=22050 # samples: 0.5 s
  mkdir -p "$e"
  # screw_robot: a soft servo hum at 110 Hz with its fifth, swelling six times a second, and a
  # little filtered air; calm enough to run for several seconds at a time.
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/r1.wav" \
    synth ${n}s square 110 synth ${n}s sine amod 6 40 gain $((HEAD - 8)) lowpass 900
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/r2.wav" \
    synth ${n}s sine 330 synth ${n}s sine amod 6 60 gain $((HEAD - 10))
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/r3.wav" \
    synth ${n}s pinknoise synth ${n}s sine amod 12 30 bandpass 1200 1.2q gain $((HEAD - 14))
  mix "$e/robot.wav" "$e/r1.wav" 0 "$e/r2.wav" 0 "$e/r3.wav" 0
  "${SOX[@]}" "$e/robot.wav" "${F32[@]}" "$e/robot_l.wav" repeat 3 highpass 50
  encode screw_robot "$e/robot_l.wav" -8

  # screw_drill: a bright electric whine at 440 Hz over its octave, trembling thirty times a
  # second as the bit bites, with a gritty band of noise.
  # Each part is one 0.5 s cycle repeated six times before its filter, and the loop is cut from
  # the middle two cycles, so every filter has settled and the wrap meets what follows it.
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/d1.wav" \
    synth ${n}s sawtooth 440 synth ${n}s sine amod 30 35 repeat 5 lowpass 3000 gain $((HEAD - 6))
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/d2.wav" \
    synth ${n}s sine 880 synth ${n}s sine amod 30 50 repeat 5 gain $((HEAD - 10))
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/d3.wav" \
    synth ${n}s whitenoise synth ${n}s sine amod 30 40 repeat 5 bandpass 2500 1.5q gain $((HEAD - 12))
  mix "$e/drill.wav" "$e/d1.wav" 0 "$e/d2.wav" 0 "$e/d3.wav" 0
  "${SOX[@]}" "$e/drill.wav" "${F32[@]}" "$e/drill_long.wav" highpass 120
  "${SOX[@]}" "$e/drill_long.wav" "${F32[@]}" "$e/drill_l.wav" trim $((n * 2))s $((n * 2))s
  encode screw_drill "$e/drill_l.wav" -8
}

make_screw_fitting
make_dressing_sounds
source "$here/sounds/gate.sh"  # shellcheck source=sounds/gate.sh
# shellcheck source-path=SCRIPTDIR source=sounds/hints.sh
source "$here/sounds/hints.sh" && make_hint_sounds
