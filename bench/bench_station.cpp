// Headless 1080p frames of the stations at their busiest ordinary moments: the real scene files, the
// real controllers and the SDL software renderer, as a headless run draws; "draw" 0 measures the
// engine step alone. The cases live in bench/station/, one file for each part of the factory.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
