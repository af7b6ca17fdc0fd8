#!/usr/bin/env bash
# Runs every fuzz target (tests/fuzz/fuzz_targets.cpp) for SECONDS, all at once, seeded from the
# shipped files. The growing corpus stays in build/fuzz/corpus/; any input that crashes, hangs or
# trips a sanitizer is saved under tests/fuzz/regressions/TARGET/, where ./test.sh replays it from
# then on (commit it with the mend). Prints the executions per target; fails when anything was found.
# Usage: tools/fuzz.sh SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: tools/fuzz.sh SECONDS}

tools/install-deps.sh clang libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

export PLAYMILL_ASSETS=$PWD/assets SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
declare -A seeds=(
  [scene]=assets/scenes [prefab]=assets/prefabs [prefs]=tests/fuzz/seeds/prefs
  [effect]=assets/effects [animation]=assets/animations [svg]=assets/sprites
  [ads]=tests/fuzz/seeds/ads [sprites]=tests/fuzz/seeds/sprites [ogg]=tests/fuzz/seeds/ogg
)
targets=(scene prefab prefs effect animation svg ads sprites ogg)
declare -A pids before
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t" "tests/fuzz/regressions/$t"
  before[$t]=$(ls "tests/fuzz/regressions/$t" | wc -l)
  "build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="tests/fuzz/regressions/$t/" \
    "build/fuzz/corpus/$t" "${seeds[$t]}" "tests/fuzz/regressions/$t" >"build/fuzz/$t.log" 2>&1 &
  pids[$t]=$!
done

failed=0
printf '%-10s %14s %8s\n' target executions found
for t in "${targets[@]}"; do
  status=0
  wait "${pids[$t]}" || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/fuzz/$t.log" | tail -1)
  found=$(($(ls "tests/fuzz/regressions/$t" | wc -l) - ${before[$t]}))
  printf '%-10s %14s %8s\n' "$t" "${runs:-?}" "$found"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    failed=1
    echo "  $t: see build/fuzz/$t.log" >&2
  fi
done
exit "$failed"
