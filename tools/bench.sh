#!/usr/bin/env bash
# Runs the station benchmark as the windowed game draws: in a 1920x1080 window on a display (Xvfb,
# started here when there is none), with the load average before and after, since figures taken on a
# busy machine are worth only as much as its quiet. Arguments go to the benchmark.
#
#     tools/bench.sh                                         # every case
#     tools/bench.sh --benchmark_filter='FirstSecond|draw:1' --benchmark_repetitions=3
#
# BENCH_BUILD=build/dev measures another build (default build/release, built when missing);
# BENCH_PROGRAM=bench_render runs another of the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

build=${BENCH_BUILD:-build/release}
program=${BENCH_PROGRAM:-bench_station}
if [ ! -x "$build/$program" ]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target "$program"
fi
echo "bench: $(uptime)"
"$build/$program" "$@"
echo "bench: $(uptime)"
