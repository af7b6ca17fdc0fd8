// One libFuzzer program per target, chosen when it is built (PLAYMILL_FUZZ_TARGET). Not part of the
// test binary: tests/fuzz/regression_replay_test.cpp runs the same bodies on the saved inputs.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "fuzz/fuzz_targets.h"

namespace {
const pm::fuzz::Target* g_target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pm::fuzz::setUp();
    g_target = pm::fuzz::findTarget(PLAYMILL_FUZZ_TARGET);
    if (!g_target) {
        std::fprintf(stderr, "no fuzz target named %s\n", PLAYMILL_FUZZ_TARGET);
        return 1;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string broken = g_target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!broken.empty()) {
        std::fprintf(stderr, "fuzz %s: %s\n", g_target->name, broken.c_str());
        __builtin_trap();
    }
    return 0;
}
