# shellcheck shell=bash disable=SC2154
# One loudness for every clip: encode() in tools/make_sounds.sh passes each clip through
# level_clip, and the script ends with loudness_table. Sourced by make_sounds.sh, which
# provides $tmp, $out, SOX and F32.
#
# Every clip is brought to LOUDNESS_TARGET LUFS integrated (EBU R128, measured by ffmpeg's
# ebur128) with its true peak under PEAK_CEILING dBFS. Where the gain alone would push the peak
# over, a look-ahead limiter takes the transient down; short clicks need that, speech and loops
# rarely do. The balance between music, machines and
# effects is then the sources' volumes in the scenes, not the clips'.
#
# A clip shorter than one 400 ms measuring block is measured with silence after it, so its
# loudness is its energy over that block (the way a short sound is heard). A loop is measured,
# and limited, as it plays: several times over, so the limiter sees the wrap as the clip does.

LOUDNESS_TARGET=-16  # LUFS integrated
LOUDNESS_TOLERANCE=0.3
PEAK_CEILING=-1      # dBFS true peak, measured on the encoded file
LIMIT_DB=-2.2        # the limiter's sample ceiling; leaves room for inter-sample peaks and Vorbis

# measure WAV [loop]: prints "INTEGRATED TRUE_PEAK" of a file.
measure() {
  local in=$1 af=apad=pad_dur=0.4
  if [[ ${2:-} == loop ]]; then
    "${SOX[@]}" "$in" "${F32[@]}" "$tmp/measure_loop.wav" repeat "$(loop_repeats "$in")"
    in=$tmp/measure_loop.wav
    af=anull
  fi
  ffmpeg -nostdin -hide_banner -nostats -i "$in" -af "$af,ebur128=peak=true:framelog=verbose" \
    -f null - 2>&1 | awk '
      /Summary:/ { s = 1 }
      s && $1 == "I:" { i = $2 }
      s && $1 == "Peak:" { p = $2 }
      END { if (i == "" || p == "") exit 1; printf "%s %s\n", i, p }'
}

# loop_repeats WAV: how many extra passes make at least 6 s, so a loop is heard several times.
loop_repeats() {
  awk -v d="$(soxi -D "$1")" 'BEGIN { n = int(6 / d); print (n < 2 ? 2 : n) }'
}

# gain_clip IN OUT GAIN_DB [loop]: IN raised by GAIN_DB in floating point (no clipping), then,
# if that would peak over LIMIT_DB, through a 1 ms look-ahead limiter. A loop is limited three
# times over and the middle pass kept, so the limiter's state at the wrap is the one it plays with.
gain_clip() {
  local in=$1 o=$2 gain=$3 kind=${4:-} peak lim n
  peak=$("${SOX[@]}" "$in" -n stat 2>&1 | awk '($1 == "Maximum" || $1 == "Minimum") && $2 == "amplitude:" {
    a = ($3 < 0 ? -$3 : $3); if (a > m) m = a } END { printf "%.3f", 20 * log(m) / log(10) }')
  local af="volume=${gain}dB"
  if awk -v p="$peak" -v g="$gain" -v c="$LIMIT_DB" 'BEGIN { exit !(p + g > c) }'; then
    lim=$(awk -v d="$LIMIT_DB" 'BEGIN { printf "%.6f", 10 ^ (d / 20) }')
    af+=",alimiter=limit=$lim:attack=1:release=40:level=false:latency=true"
  fi
  if [[ $kind == loop ]]; then
    n=$(soxi -s "$in")
    "${SOX[@]}" "$in" "${F32[@]}" "$tmp/gain_in.wav" repeat 2
    ffmpeg -nostdin -hide_banner -loglevel error -bitexact -y -i "$tmp/gain_in.wav" -af "$af" \
      -c:a pcm_f32le "$tmp/gain_out.wav"
    "${SOX[@]}" -V1 "$tmp/gain_out.wav" "${F32[@]}" "$o" trim "${n}s" "${n}s"
  else
    ffmpeg -nostdin -hide_banner -loglevel error -bitexact -y -i "$in" -af "$af" \
      -c:a pcm_f32le "$tmp/gain_out.wav"
    "${SOX[@]}" -V1 "$tmp/gain_out.wav" "${F32[@]}" "$o"
  fi
}

# level_clip IN OUT [loop]: IN (any format) at the target loudness as 16-bit OUT. Limiting makes
# the loudness grow more slowly than the gain, so the gain is found by secant steps, each one
# applied to the untouched clip (one pass of limiting, never a limiter over a limiter).
level_clip() {
  local in=$1 o=$2 kind=${3:-} src=$tmp/level_src.wav cur=$tmp/level_cur.wav
  local i tp gain prev_gain= prev_i= pass
  "${SOX[@]}" "$in" "${F32[@]}" "$src"
  read -r i tp < <(measure "$src" "$kind")
  gain=$(awk -v t="$LOUDNESS_TARGET" -v i="$i" 'BEGIN { printf "%.3f", t - i }')
  for pass in 1 2 3 4 5 6 7 8; do
    gain_clip "$src" "$cur" "$gain" "$kind"
    read -r i tp < <(measure "$cur" "$kind")
    if awk -v t="$LOUDNESS_TARGET" -v i="$i" -v tol="$LOUDNESS_TOLERANCE" \
      'BEGIN { d = t - i; exit !((d < 0 ? -d : d) <= tol) }'; then
      break
    fi
    local next
    next=$(awk -v t="$LOUDNESS_TARGET" -v i="$i" -v g="$gain" -v pg="$prev_gain" -v pi="$prev_i" '
      BEGIN {
        slope = 1
        if (pg != "" && g != pg) slope = (i - pi) / (g - pg)
        if (slope < 0.2) slope = 0.2
        printf "%.3f", g + (t - i) / slope }')
    prev_gain=$gain
    prev_i=$i
    gain=$next
  done
  "${SOX[@]}" "$cur" -b 16 "$o"
}

# check_level OGG NAME [loop]: fails the run when an encoded clip misses the loudness or the
# ceiling, or a loop jumps at its wrap.
check_level() {
  local i tp
  read -r i tp < <(measure "$1" "${3:-}")
  if ! awk -v i="$i" -v t="$LOUDNESS_TARGET" -v p="$tp" -v c="$PEAK_CEILING" \
    'BEGIN { d = i - t; exit !((d < 0 ? -d : d) <= 1 && p < c) }'; then
    echo "make_sounds: $2 measures $i LUFS, true peak $tp dBFS;" \
      "wanted $LOUDNESS_TARGET LUFS and a peak under $PEAK_CEILING dBFS" >&2
    return 1
  fi
  if [[ ${3:-} == loop ]] && ! awk -v w="$(wrap_step "$1")" 'BEGIN { exit !(w <= 1.5) }'; then
    echo "make_sounds: $2 jumps at its wrap (step $(wrap_step "$1") times its neighbours')" >&2
    return 1
  fi
}

# wrap_step OGG: how hard a loop's wrap jumps: the step from its last sample to its first over
# the largest step in the 10 ms either side of the wrap. About 1 or less: the wrap sounds like its
# neighbourhood; a click is many times that.
wrap_step() {
  sox "$1" -t dat - remix - | awk '
    /^;/ { next }
    { v[n++] = $2 }
    END {
      w = 441; m = 0
      for (k = 1; k < w; k++) {
        d = v[k] - v[k - 1]; if (d < 0) d = -d; if (d > m) m = d
        d = v[n - k] - v[n - k - 1]; if (d < 0) d = -d; if (d > m) m = d
      }
      d = v[0] - v[n - 1]; if (d < 0) d = -d
      printf "%.2f\n", (m > 0 ? d / m : 0)
    }'
}

# loudness_table: every clip's measured loudness, true peak and, for loops, its wrap.
loudness_table() {
  local f name kind
  printf "%-22s %8s %9s %9s %6s\n" clip seconds "LUFS-I" "TP dBFS" wrap
  for f in "$out"/*.ogg; do
    name=$(basename "$f" .ogg)
    kind=
    [[ " ${LOOPS[*]} " != *" $name "* ]] || kind=loop
    read -r i tp < <(measure "$f" "$kind")
    printf "%-22s %8.2f %9s %9s %6s\n" "$name" "$(soxi -D "$f")" "$i" "$tp" \
      "$([[ -n $kind ]] && wrap_step "$f" || echo -)"
  done
}
