# The grown-ups' gate: the numbers one to nine, spoken calmly in the game's voice, so a grown-up
# who cannot read the numerals (or looks away) still hears which keys to tap. Sourced at the end of
# make_sounds.sh, which defines the helpers used here; the clips are gate_1.ogg to gate_9.ogg.

make_gate_sounds() {
  echo "gate numbers"
  local words=(one two three four five six seven eight nine)
  local i name scm=$tmp/gate.scm
  echo "(voice_cmu_us_slt_arctic_hts)" >"$scm"
  for i in "${!words[@]}"; do
    name=gate_$((i + 1))
    cat >>"$scm" <<SCM
(set! hts_engine_params (append cmu_us_slt_arctic_hts::hts_engine_params '(("-r" 0.9))))
(utt.save.wave (utt.synth (Utterance Text "${words[$i]}.")) "$tmp/raw_$name.wav" 'riff)
SCM
  done
  festival --batch "$scm"
  for i in "${!words[@]}"; do
    name=gate_$((i + 1))
    # The voices' own chain without the brightening: these are said to a grown-up, plainly.
    "${SOX[@]}" "$tmp/raw_$name.wav" "${F32[@]}" "$tmp/v_$name.wav" norm -1 \
      silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse gain $HEAD \
      highpass 90 rate -v $RATE equalizer 7000 1.0q -4 sinc -11k \
      pad 0 0.15 reverb 12 60 30 100 0 -8 \
      norm -1 reverse silence 1 0.01 -55d reverse
    encode "$name" "$tmp/v_$name.wav" -3 0.01 0.02
  done
}

make_gate_sounds
