# shellcheck shell=bash disable=SC2154
# The menu music; sourced by tools/make_sounds.sh, which provides partial, noiseburst, mix,
# encode, hz, calc, $tmp, $RATE, SOX and F32.
#
# A 16-bar tune in C major at 120 bpm (32 s): phrase a, a again with a half-close, an answer
# b that closes on C, then a middle part in A minor and a return of a with the same cadence,
# which leads straight back to bar 1. Marimba melody (doubled by a glockenspiel in the second
# half), a plucked bass on beats 1 and 3, soft chord taps on 2 and 4 over a quiet pad, a soft
# kick and a shaker on the off-beats.
#
# Seamless loop: everything is rendered 3 s past the end, reverb included, and that overhang
# is added back onto the start, which is exactly what the next pass would hear there.

EIGHTH=11025                 # samples in an eighth note at 120 bpm
BARS=16
LOOP=$((BARS * 8 * EIGHTH))  # 32 s
TAIL=$((3 * RATE))

# One bar per entry; NOTE:LENGTH in eighths, "r" rests. Each bar adds up to 8.
melody=(
  "E5:2 G5:2 A5:1 G5:1 E5:2"     # a
  "D5:2 G5:2 D5:4"
  "E5:2 G5:2 A5:1 G5:1 E5:2"     # a again
  "F5:2 E5:2 D5:4"               # ...ending open, on D
  "A5:2 A5:2 C6:1 A5:1 G5:2"     # b, the answer
  "G5:2 E5:2 C5:4"
  "F5:1 F5:1 E5:2 D5:1 E5:1 F5:2"
  "E5:2 D5:1 D5:1 C5:4"          # home
  "C6:2 B5:1 A5:1 E5:4"          # middle, A minor
  "F5:2 A5:2 C6:4"
  "B5:2 A5:1 G5:1 D5:4"
  "E5:2 G5:2 G5:1 A5:1 B5:2"
  "C6:2 G5:2 A5:1 G5:1 E5:2"     # a returns
  "F5:2 A5:2 G5:4"
  "F5:1 F5:1 E5:2 D5:1 E5:1 F5:2"
  "E5:2 D5:1 D5:1 C5:4"          # home, and round again
)
# Chords per bar, CHORD:LENGTH in eighths.
chords=(
  "C:8" "G:8" "C:8" "F:4 G:4" "F:8" "C:8" "Dm:4 G:4" "C:8"
  "Am:8" "F:8" "G:8" "C:4 G:4" "C:8" "F:4 G:4" "Dm:4 G:4" "C:8"
)
declare -A chord_tones=([C]="C4 E4 G4" [G]="B3 D4 G4" [F]="A3 C4 F4" [Am]="A3 C4 E4" [Dm]="A3 D4 F4")
declare -A chord_root=([C]=C3 [G]=G2 [F]=F2 [Am]=A2 [Dm]=D3)
declare -A chord_fifth=([C]=G2 [G]=D3 [F]=C3 [Am]=E3 [Dm]=A2)

# --- instruments: each prints the path of its (cached) clip ---------------------------------
marimba() {
  local c=$tmp/mu/marimba_$1.wav f
  if [[ ! -e $c ]]; then
    f=$(hz "$1")
    partial "$c.1.wav" "$f" 0.9 0
    partial "$c.4.wav" "$(calc "$f * 4")" 0.16 -14
    mix "$c" "$c.1.wav" 0 "$c.4.wav" 0
  fi
  echo "$c"
}
glock() {
  local c=$tmp/mu/glock_$1.wav f
  if [[ ! -e $c ]]; then
    f=$(hz "$1")
    partial "$c.1.wav" "$(calc "$f * 2")" 1.1 0
    partial "$c.2.wav" "$(calc "$f * 2 * 2.76")" 0.35 -12
    partial "$c.3.wav" "$(calc "$f * 2 * 5.40")" 0.12 -20
    mix "$c" "$c.1.wav" 0 "$c.2.wav" 0 "$c.3.wav" 0
  fi
  echo "$c"
}
bass() {
  local c=$tmp/mu/bass_$1.wav f
  if [[ ! -e $c ]]; then
    f=$(hz "$1")
    # Upper partials carry the line on small speakers that cannot play the fundamental.
    partial "$c.1.wav" "$f" 0.7 0
    partial "$c.2.wav" "$(calc "$f * 2")" 0.45 -5
    partial "$c.3.wav" "$(calc "$f * 3")" 0.25 -12
    mix "$c.m.wav" "$c.1.wav" 0 "$c.2.wav" 0 "$c.3.wav" 0
    "${SOX[@]}" "$c.m.wav" "${F32[@]}" "$c" lowpass 1200
  fi
  echo "$c"
}
tap() { # a soft chord tap
  local c=$tmp/mu/tap_$1.wav n i=0 parts=()
  if [[ ! -e $c ]]; then
    for n in ${chord_tones[$1]}; do
      partial "$c.$i.wav" "$(hz "$n")" 0.45 0
      partial "$c.$i.h.wav" "$(calc "$(hz "$n") * 2")" 0.15 -10
      parts+=("$c.$i.wav" 0 "$c.$i.h.wav" 0)
      i=$((i + 1))
    done
    mix "$c.m.wav" "${parts[@]}"
    "${SOX[@]}" "$c.m.wav" "${F32[@]}" "$c" lowpass 3000
  fi
  echo "$c"
}
pad() { # CHORD EIGHTHS: a soft held chord that swells in and lets go after its time
  local c=$tmp/mu/pad_$1_$2.wav n len parts=() i=0
  if [[ ! -e $c ]]; then
    len=$(calc "$2 * $EIGHTH / $RATE + 0.4")
    for n in ${chord_tones[$1]}; do
      "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$c.$i.wav" synth "$len" triangle "$(hz "$n")" gain $((HEAD - 6))
      parts+=("$c.$i.wav" 0)
      i=$((i + 1))
    done
    mix "$c.m.wav" "${parts[@]}"
    "${SOX[@]}" "$c.m.wav" "${F32[@]}" "$c" lowpass 1100 lowpass 1100 fade q 0.25 -0 0.45
  fi
  echo "$c"
}
kick() {
  local c=$tmp/mu/kick.wav
  if [[ ! -e $c ]]; then
    partial "$c.1.wav" 120/48 0.22 0
    "${SOX[@]}" "$c.1.wav" "${F32[@]}" "$c" lowpass 500
  fi
  echo "$c"
}
shaker() {
  local c=$tmp/mu/shaker.wav
  [[ -e $c ]] || noiseburst "$c" whitenoise 0.05 0 highpass 5000 lowpass 11000
  echo "$c"
}

# lane OUT START:CLIP...: one track in which each clip plays from its start (in samples,
# ascending) until the next one begins, cut with a 5 ms fade; notes that should overlap go
# into separate lanes. The track is LOOP + TAIL samples long.
lane() {
  local o=$1 total=$((LOOP + TAIL)) pieces=() i start next len
  shift
  local ev=("$@")
  start=${ev[0]%%:*}
  if ((start > 0)); then
    "${SOX[@]}" -r "$RATE" -c 1 -n "${F32[@]}" "$o.lead.wav" trim 0 "${start}s"
    pieces+=("$o.lead.wav")
  fi
  for ((i = 0; i < ${#ev[@]}; i++)); do
    start=${ev[i]%%:*}
    next=$total
    ((i + 1 == ${#ev[@]})) || next=${ev[i + 1]%%:*}
    len=$((next - start))
    fit "${ev[i]#*:}" "$o.$i.wav" "${len}s"
    pieces+=("$o.$i.wav")
  done
  if ((${#pieces[@]} == 1)); then cp "${pieces[0]}" "$o"; else "${SOX[@]}" "${pieces[@]}" "$o"; fi
}

# lanes OUT N START:CLIP...: deals the events round-robin into N lanes and sums them, so a
# note rings on until the N-th note after it starts.
lanes() {
  local o=$1 n=$2 k i ins=()
  shift 2
  local ev=("$@")
  for ((k = 0; k < n; k++)); do
    local mine=()
    for ((i = k; i < ${#ev[@]}; i += n)); do mine+=("${ev[i]}"); done
    lane "$o.lane$k.wav" "${mine[@]}"
    ins+=("$o.lane$k.wav" 0)
  done
  mix "$o" "${ins[@]}"
}

make_music() {
  echo "music"
  mkdir -p "$tmp/mu"
  local tok note len pos mel=() glk=() bas=() taps=() pads=() kicks=() shakes=() b e
  for ((b = 0; b < BARS; b++)); do
    pos=$((b * 8))
    for tok in ${melody[b]}; do
      note=${tok%:*}
      len=${tok#*:}
      if [[ $note != r ]]; then
        mel+=("$((pos * EIGHTH)):$(marimba "$note")")
        ((b < 8)) || glk+=("$((pos * EIGHTH)):$(glock "$note")")
      fi
      pos=$((pos + len))
    done
    ((pos == (b + 1) * 8)) || { echo "make_sounds: melody bar $((b + 1)) is not 8 eighths" >&2; exit 1; }

    pos=$((b * 8))
    for tok in ${chords[b]}; do
      note=${tok%:*}
      len=${tok#*:}
      bas+=("$((pos * EIGHTH)):$(bass "${chord_root[$note]}")")
      ((len < 8)) || bas+=("$(((pos + 4) * EIGHTH)):$(bass "${chord_fifth[$note]}")")
      pads+=("$((pos * EIGHTH)):$(pad "$note" "$len")")
      for ((e = pos; e < pos + len; e++)); do
        ((e % 4 != 2)) || taps+=("$((e * EIGHTH)):$(tap "$note")")
      done
      pos=$((pos + len))
    done
    ((pos == (b + 1) * 8)) || { echo "make_sounds: chord bar $((b + 1)) is not 8 eighths" >&2; exit 1; }

    for e in 0 4; do kicks+=("$(((b * 8 + e) * EIGHTH)):$(kick)"); done
    for e in 1 3 5 7; do shakes+=("$(((b * 8 + e) * EIGHTH)):$(shaker)"); done
  done

  local m=$tmp/mu
  lanes "$m/melody.wav" 2 "${mel[@]}"
  lanes "$m/glock.wav" 2 "${glk[@]}"
  lanes "$m/bass.wav" 2 "${bas[@]}"
  lanes "$m/taps.wav" 2 "${taps[@]}"
  lanes "$m/pads.wav" 2 "${pads[@]}"
  lanes "$m/kick.wav" 1 "${kicks[@]}"
  lanes "$m/shaker.wav" 1 "${shakes[@]}"

  # Place each part in the stereo field (left gain, right gain) and set the balance.
  local part layer l r stems=()
  for layer in "melody 1.00 0.90" "glock 0.24 0.40" "bass 0.70 0.70" "taps 0.30 0.22" \
    "pads 0.16 0.16" "kick 0.40 0.40" "shaker 0.06 0.10"; do
    read -r part l r <<<"$layer"
    local fx=(remix "1v$l" "1v$r")
    [[ $part != pads ]] || fx+=(delay 0 0.011)  # a hair of delay on one side widens the pad
    fit "$m/$part.wav" "$m/$part.st.wav" "$((LOOP + TAIL))s" "${fx[@]}"
    stems+=("$m/$part.st.wav" 0)
  done
  mix "$m/mix.wav" "${stems[@]}"
  fit "$m/mix.wav" "$m/room.wav" "$((LOOP + TAIL))s" reverb 30 50 60 100 10 -7
  "${SOX[@]}" "$m/room.wav" "${F32[@]}" "$m/head.wav" trim 0 "${LOOP}s"
  "${SOX[@]}" "$m/room.wav" "${F32[@]}" "$m/tail.wav" trim "${LOOP}s"
  mix "$m/loop.wav" "$m/head.wav" 0 "$m/tail.wav" 0
  encode music_menu "$m/loop.wav" -8
}
