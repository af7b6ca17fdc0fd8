// Frames of the stations at 1080p as the windowed game draws them (tools/bench.sh runs it on a
// display): each station at its busiest ordinary moment, and each station's first second, when its
// art is made and goes up. "draw" 0 measures the engine step alone and needs no display. The cases
// live in bench/station/, one file for each part of the factory; station_bench.h is their harness.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
