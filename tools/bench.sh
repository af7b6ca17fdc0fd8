#!/usr/bin/env bash
# Runs the station benchmark as the windowed game draws: in a 1920x1080 window on a display (Xvfb,
# started here when there is none), with the load average before and after, since figures taken on a
# busy machine are worth only as much as its quiet. Arguments go to the benchmark.
#
#     tools/bench.sh                                         # every case
#     tools/bench.sh --benchmark_filter='FirstSecond|draw:1' --benchmark_repetitions=3
#     tools/bench.sh --smoke                                 # every case of every benchmark, briefly
#
# --smoke runs each case of every benchmark for a frame or two and fails when one reports an error
# (a case that no longer reaches its moment), as CI does. BENCH_BUILD=build/dev measures another
# build (default build/release; the benchmark is brought up to date first); BENCH_PROGRAM=bench_render
# runs another of the benchmarks. A drawn case's CPU column is the whole process's: on Xvfb that is
# mostly the GL driver drawing in software, and it varies far less with the machine's load than the
# wall time does.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

build=${BENCH_BUILD:-build/release}
# build/NAME is the preset NAME.
[ -f "$build/build.ninja" ] || cmake --preset "$(basename "$build")" >/dev/null

if [ "${1:-}" = --smoke ]; then
    programs=$(sed -n 's/^build \(bench_[a-z_]*\): .*/\1/p' "$build/build.ninja" | sort -u)
    cmake --build "$build" --target $programs >/dev/null
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    for program in $programs; do
        echo "bench: smoke $program"
        PLAYMILL_BENCH_SMOKE=1 "$build/$program" --benchmark_min_time=0.001 >"$log" 2>&1 || {
            cat "$log"
            exit 1
        }
        if grep -q "ERROR OCCURRED" "$log"; then
            grep "ERROR OCCURRED" "$log" >&2
            exit 1
        fi
    done
    exit 0
fi

program=${BENCH_PROGRAM:-bench_station}
cmake --build "$build" --target "$program" >/dev/null
echo "bench: $(uptime)"
"$build/$program" "$@"
echo "bench: $(uptime)"
