// Every input the fuzzers ever crashed on (tests/fuzz/regressions/TARGET/) and the hand-made seeds
// (tests/fuzz/seeds/TARGET/), replayed through the same bodies in every test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzz_targets.h"
#include "support/file_bytes.h"

namespace pm::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = fs::path(PLAYMILL_TEST_DIR) / "fuzz";

class RegressionCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(RegressionCorpus, EverySavedInputStillPasses) {
    setUp();
    const Target& target = GetParam();
    int replayed = 0;
    for (const char* kind : {"regressions", "seeds"}) {
        const fs::path dir = kFuzzDir / kind / target.name;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(target.run(testing::fileBytes(entry.path())), "");
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "nothing saved for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, RegressionCorpus, ::testing::ValuesIn(targets()),
                         [](const ::testing::TestParamInfo<Target>& kind) {
                             return std::string(kind.param.name);
                         });

// A folder named after no target would never be replayed.
TEST(RegressionCorpusFolders, EachNamesATarget) {
    for (const char* kind : {"regressions", "seeds"})
        for (const auto& entry : fs::directory_iterator(kFuzzDir / kind))
            EXPECT_NE(findTarget(entry.path().filename().string()), nullptr) << entry.path();
}

}  // namespace
}  // namespace pm::fuzz
