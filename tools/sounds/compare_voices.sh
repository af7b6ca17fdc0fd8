#!/usr/bin/env bash
# Renders one line with every candidate speech voice Debian offers us, as WAV files and
# spectrograms, to judge which one make_sounds.sh should use (natural voices show smooth,
# curving formant bands; formant synthesis shows flat, evenly spaced bars).
#
#   tools/sounds/compare_voices.sh [OUT_DIR] ["some text"]     (default: /tmp/voices)
set -euo pipefail

dir=${1:-/tmp/voices}
text=${2:-Welcome to the toy factory!}
mkdir -p "$dir"

for v in en-us+f3 en-us+f4 en-gb-x-rp+f3 en-us+klatt4; do
  espeak-ng -v "$v" -s 140 -w "$dir/espeak_$v.wav" "$text"
done
for v in kal_diphone cmu_us_slt_arctic_hts; do
  if festival --batch "(voice_$v)" >/dev/null 2>&1; then
    echo "$text" | text2wave -eval "(voice_$v)" -o "$dir/festival_$v.wav"
  else
    echo "festival voice $v is not installed" >&2
  fi
done

for f in "$dir"/*.wav; do
  sox "$f" -n rate 22050 spectrogram -x 600 -y 257 -z 80 -t "$(basename "$f" .wav)" \
    -o "${f%.wav}.png"
  printf '%-40s %s Hz, %s s\n' "$(basename "$f")" "$(soxi -r "$f")" "$(soxi -D "$f")"
done
echo "spectrograms in $dir"
