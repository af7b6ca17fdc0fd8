// What a preference write costs the frame that makes it: the call returns once the values are handed to
// the saving thread, and the disk's fsync calls happen there. The second case waits for the disk too,
// which is what every write cost the frame before the thread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

fs::path freshFolder() {
    std::string pattern = (fs::temp_directory_path() / "playmill-bench-prefs-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

void BM_SetIntInAFrame(benchmark::State& state) {
    const fs::path dir = freshFolder();
    {
        Prefs prefs(dir);
        int i = 0;
        for (auto _ : state) prefs.setInt("rateUsCheck", ++i);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SetIntInAFrame)->Unit(benchmark::kMicrosecond);

void BM_SetIntAndWaitForTheDisk(benchmark::State& state) {
    const fs::path dir = freshFolder();
    {
        Prefs prefs(dir);
        int i = 0;
        for (auto _ : state) {
            prefs.setInt("rateUsCheck", ++i);
            prefs.flush();
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SetIntAndWaitForTheDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pm

BENCHMARK_MAIN();
