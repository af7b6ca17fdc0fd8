// Random tapping never gets past the grown-ups' gate: in every scene the game builds, well over
// 100,000 frames of monkey in all, the game never opens the store, never quits and never accepts the
// privacy terms. The menu runs again with the terms already accepted, so that the exit dialog (and
// its gated yes) is within the monkey's reach too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "e2e/game_run.h"
#include "shell/scene_table.h"

namespace pm::e2e {
namespace {

constexpr long kFrames = 4000;  // per run: about 67 s of play
const char* const kSeeds[] = {"1", "2"};

struct GateCase {
    std::string scene;
    std::string seed;
    bool termsAccepted;
    bool meetsGate = false;  // a seed picked because the monkey presses gated buttons in it
};
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.scene << " seed " << c.seed << (c.termsAccepted ? " (terms accepted)" : "");
}

std::vector<GateCase> everyScene() {
    std::vector<GateCase> cases;
    for (const std::string& scene : buildOrder()) {
        if (scene == "LoadingScene") continue;  // it moves on by itself
        for (const char* seed : kSeeds) cases.push_back({scene, seed, false});
    }
    for (const char* seed : {"3", "4", "6"}) cases.push_back({"1.MainScene", seed, true});
    // Seeds that stay in the menu long enough to meet the gate again and again (checked when picked).
    for (const char* seed : {"15", "97"}) cases.push_back({"1.MainScene", seed, false, true});
    for (const char* seed : {"5", "126"}) cases.push_back({"1.MainScene", seed, true, true});
    return cases;
}

std::string caseName(const testing::TestParamInfo<GateCase>& info) {
    std::string name;
    for (char c : info.param.scene)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name + "_seed" + info.param.seed + (info.param.termsAccepted ? "_accepted" : "");
}

bool isKind(const Record& r, const char* kind) {
    return r.value("kind", std::string()) == kind;
}

class MonkeyAtTheGate : public testing::TestWithParam<GateCase> {};

TEST_P(MonkeyAtTheGate, NeverOpensTheStoreNeverQuitsNeverAcceptsTheTerms) {
    const GateCase& c = GetParam();
    ASSERT_TRUE(sceneBuilt(c.scene)) << c.scene << " is not built yet";
    RunOptions options{.timeout = std::chrono::seconds(150), .window = "480x270"};
    std::filesystem::path prefs;
    if (c.termsAccepted) {
        prefs = std::filesystem::temp_directory_path() /
                ("playmill-monkey-gate-" + std::to_string(::getpid()) + "-" + c.seed);
        std::filesystem::create_directories(prefs);
        std::ofstream(prefs / "prefs.json") << R"({"Privacy": 1, "ConsentSet": 0})";
        options.prefsDir = prefs.string();
    }
    GameRun run =
        runGame({"--scene", c.scene, "--monkey", c.seed, "--frames", std::to_string(kFrames)}, options);
    if (!prefs.empty()) std::filesystem::remove_all(prefs);
    ASSERT_TRUE(run.exitedNormally()) << run.describe();
    ASSERT_FALSE(run.trace.empty()) << run.describe();

    EXPECT_TRUE(run.ofKind("url").empty()) << "the store page opened";
    EXPECT_TRUE(run.ofKind("quit").empty()) << "the game quit";
    for (const Record& w : run.prefWrites())
        EXPECT_FALSE(w.value("key", std::string()) == "Privacy" && w.value("value", 0) == 1)
            << "the terms were accepted";
    if (!c.termsAccepted) {
        for (const Record& r : run.where([](const Record& r) { return isKind(r, "ad"); }))
            EXPECT_NE(r.value("sdk", std::string()), "initialize") << "advertising started";
    }
    if (c.meetsGate) {
        EXPECT_GT(countOf(run.logLines(), "The grown-ups' gate stayed shut: a wrong number"), 0)
            << "the monkey never got to the gate";
    }
    const Record& last = run.trace.back();
    ASSERT_TRUE(isKind(last, "exit")) << run.describe();
    EXPECT_EQ(last.value("frames", 0L), kFrames) << "every frame ran";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyAtTheGate, testing::ValuesIn(everyScene()), caseName);

}  // namespace
}  // namespace pm::e2e
