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
# Levels: voices and effects peak at -3 dBFS; the loops sit lower, at -8 dBFS.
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
((missing == 0)) || exit 1
if ! festival --batch '(voice_cmu_us_slt_arctic_hts)' >/dev/null 2>&1; then
  echo "make_sounds: festival voice cmu_us_slt_arctic_hts not found;" \
    "install it with: apt-get install festvox-us-slt-hts" >&2
  exit 1
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/make_sounds.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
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
# none, a fade would dip at the wrap) and writes assets/sounds/NAME.ogg.
encode() {
  local name=$1 wav=$2 fx=(norm "$3")
  (($# < 5)) || fx+=(fade h "$4" -0 "$5")
  "${SOX[@]}" "$wav" -r "$RATE" -b 16 "$tmp/final.wav" "${fx[@]}"
  local serial
  serial=$(printf %s "$name" | cksum | cut -d' ' -f1)
  oggenc -Q -q 4 --serial "$((serial % 2147483647))" -o "$tmp/final.ogg" "$tmp/final.wav"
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
  "lets_play           0.55 Let's play!"
  "lets_get_creative   0.55 Let's get creative!"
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

# shellcheck source-path=SCRIPTDIR source=sounds/effects.sh
source "$here/sounds/effects.sh"
# shellcheck source-path=SCRIPTDIR source=sounds/music.sh
source "$here/sounds/music.sh"

make_voices
make_effects
make_truck_engine
make_music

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
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/d1.wav" \
    synth ${n}s sawtooth 440 synth ${n}s sine amod 30 35 lowpass 3000 gain $((HEAD - 6))
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/d2.wav" \
    synth ${n}s sine 880 synth ${n}s sine amod 30 50 gain $((HEAD - 10))
  "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$e/d3.wav" \
    synth ${n}s whitenoise synth ${n}s sine amod 30 40 bandpass 2500 1.5q gain $((HEAD - 12))
  mix "$e/drill.wav" "$e/d1.wav" 0 "$e/d2.wav" 0 "$e/d3.wav" 0
  "${SOX[@]}" "$e/drill.wav" "${F32[@]}" "$e/drill_l.wav" repeat 1 highpass 120
  encode screw_drill "$e/drill_l.wav" -8
}

make_screw_fitting
