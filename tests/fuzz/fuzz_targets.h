// The bodies of the fuzz targets, shared by the libFuzzer programs (tests/fuzz/main/) and by the
// test that replays the regression corpus in every test run. Each reads one input the way the game
// reads that kind of file and checks what must hold for any input; it returns an empty string, or
// what did not hold. Crashes, hangs and sanitizer reports are the fuzzer's to catch.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pm::fuzz {

struct Target {
    const char* name;  // "scene", "prefab", "prefs", "effect", "animation", "svg", "ads",
                       // "sprites" (sprites.json), "ogg"
    std::string (*run)(std::string_view input);
};

const std::vector<Target>& targets();
const Target* findTarget(std::string_view name);

// Once per process, before the first input: the game's components, quiet logs, the asset root from
// PLAYMILL_ASSETS.
void setUp();

}  // namespace pm::fuzz
