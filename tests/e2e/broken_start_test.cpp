// Runs of the real binary that cannot go as planned: no assets at all, a station's scene missing or
// damaged. Each must say what is wrong and end with a nonzero exit, never wait in silence.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/game_run.h"

namespace pm::e2e {
namespace {

namespace fs = std::filesystem;

class TempFolder {
  public:
    // mkdtemp writes the final name over the X's, so it needs a mutable string. If it fails, path
    // stays empty, which the tests check before using it.
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "playmill-broken-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    // The error_code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would end the test program.
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

TEST(NoAssets, TheStartSaysWhereItLookedAndFails) {
    TempFolder work;
    // With an empty path, the folders below would be made relative to the working directory, so
    // the test stops here.
    ASSERT_FALSE(work.path.empty());
    fs::create_directories(work.path / "empty");
    struct Case {
        const char* name;
        std::string assets;
        std::string line;
    };
    // "gone" is never created and "empty" has no scenes/ folder; both must give the same message,
    // differing only in the path.
    const std::vector<Case> cases = {
        {"a folder that is not there", (work.path / "gone").string(),
         "playmill: no assets: PLAYMILL_ASSETS is " + (work.path / "gone").string() +
             ", which holds no scenes/ folder"},
        {"an empty folder", (work.path / "empty").string(),
         "playmill: no assets: PLAYMILL_ASSETS is " + (work.path / "empty").string() +
             ", which holds no scenes/ folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An ordinary run and a --check run must fail alike, giving four runs in all.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--frames", "30"}, std::vector<std::string>{"--check"}}) {
            RunOptions o;
            o.environment = {{"PLAYMILL_ASSETS", c.assets}};
            // This folder is named but not created, so finding it after a run means that run wrote
            // it.
            o.prefsDir = (work.path / "prefs").string();
            GameRun run = runGame(args, o);
            ASSERT_TRUE(run.exitedNormally()) << run.describe();
            EXPECT_EQ(run.exitCode, 2) << run.describe();
            // Comparing the whole text also fails the test on any extra line of error output.
            EXPECT_EQ(run.stderrText, c.line + "\n");
            EXPECT_TRUE(run.scenes().empty());
            EXPECT_FALSE(fs::exists(work.path / "prefs")) << "a start that fails leaves nothing behind";
        }
    }
}

// The autoplay plays the road from the splash; a station it cannot reach is a failure it names.
TEST(AutoplayVerdict, AStationThatCannotBeReachedIsAFailure) {
    struct Case {
        const char* name;
        // Receives the scene file inside the case's own copy of the assets.
        std::function<void(const fs::path& scene)> damage;
        std::string outcome;
    };
    // Outcomes are matched as substrings. The second stops after the colon, leaving the parser's
    // own wording open. Its damage halves the file: 1001 bytes become 500, cutting the JSON off
    // partway.
    const std::vector<Case> cases = {
        {"its scene file deleted", [](const fs::path& scene) { fs::remove(scene); },
         "cannot play on: 2.WastePlasticCollectionScene did not load (assets/scenes/"
         "2.WastePlasticCollectionScene.json: no such scene file)"},
        {"its scene file cut short",
         [](const fs::path& scene) { fs::resize_file(scene, fs::file_size(scene) / 2); },
         "cannot play on: 2.WastePlasticCollectionScene did not load (assets/scenes/"
         "2.WastePlasticCollectionScene.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder work;
        ASSERT_FALSE(work.path.empty());
        // A fresh copy for each case keeps the damage away from the source assets and from the
        // next case.
        fs::copy(PLAYMILL_ASSET_DIR, work.path / "assets", fs::copy_options::recursive);
        c.damage(work.path / "assets/scenes/2.WastePlasticCollectionScene.json");
        RunOptions o;
        o.environment = {{"PLAYMILL_ASSETS", (work.path / "assets").string()}};
        GameRun run = runGame({"--autoplay"}, o);
        ASSERT_TRUE(run.exitedNormally()) << run.describe();
        // Here the game does start and the failure comes during play, so the code is 3, not the 2
        // of a start without assets.
        EXPECT_EQ(run.exitCode, 3) << run.describe();
        const std::vector<Record> verdicts =
            run.where([](const Record& r) { return r["kind"] == "autoplay" && r.contains("finished"); });
        // Exactly one verdict is required, and the assertion also guards the indexing below.
        ASSERT_EQ(verdicts.size(), 1u) << run.describe();
        EXPECT_FALSE(verdicts[0]["finished"].get<bool>());
        EXPECT_NE(verdicts[0]["outcome"].get<std::string>().find(c.outcome), std::string::npos)
            << verdicts[0].dump();
        EXPECT_LT(run.seconds, 30) << "it stops at once, not after the stuck-scene budget";
    }
}

}  // namespace
}  // namespace pm::e2e
