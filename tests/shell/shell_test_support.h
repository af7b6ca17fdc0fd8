// A whole game shell in a test: an engine on a fixed clock, the shell's own asset root (stub scenes and
// small prefabs in tests/fixtures/shell), preferences in a temporary folder, the simulated sound and
// advertising back ends, a recording link opener and the trace. Scenes are real files loaded the way
// the game loads them; a station that has no file yet arrives as an empty scene of its name.
#pragma once

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/simulated_ads.h"
#include "platform/app/application.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/scene_loader.h"
#include "platform/ui/ui_rect.h"
#include "shell/exit_pop_up.h"
#include "shell/gate_test_support.h"
#include "shell/scene_table.h"
#include "support/game_test.h"

namespace pm::testing {

inline std::string shellFixtureRoot() {
    return std::string(PLAYMILL_TEST_DIR) + "/fixtures/shell";
}

// Builds a scene from its file under the current asset root; a station of the scene table without a
// file yet becomes an empty scene of that name, so a flow can always arrive.
inline std::unique_ptr<Scene> loadShellScene(const std::string& name, std::string& error) {
    if (std::filesystem::exists(AssetPaths::scene(name))) return loadSceneFile(name, error);
    for (int n = 0; n < 14; ++n)
        if (sceneNameForNumber(n) == name) return std::make_unique<Scene>(name);
    error = "no scene file for '" + name + "'";
    return nullptr;
}

// What the recording link opener was asked to start.
struct LaunchLog {
    std::vector<std::vector<std::string>> launched;
    bool storeAppInstalled = true;
};

class ShellTest : public GameTest {
  protected:
    ShellTest() : GameTest(setup()) {}

    void beforeEngine() override {
        Application::clearQuit();
        Application::setStoreWebTemplate("");
        launches_ = std::make_shared<LaunchLog>();
        auto launches = launches_;
        Application::setUrlOpener(UrlOpener(
            [launches](const std::vector<std::string>& argv) {
                launches->launched.push_back(argv);
                return true;
            },
            [launches](const std::vector<std::string>&) {
                return std::optional<std::string>(launches->storeAppInstalled ? "store.desktop\n" : "");
            }));

        // The run-wide statics start as at program start.
        ExitPopUp::exitcheck = false;
    }

    void TearDown() override {
        GameTest::TearDown();
        Application::setStoreWebTemplate("");
        Application::clearQuit();
    }

    std::string loadFailure(const std::string& name) const override {
        return "scene '" + name + "' did not load: " + logText();
    }

    LaunchLog& launches() { return *launches_; }

    void stepSeconds(double seconds) { step(static_cast<int>(std::lround(seconds * 60))); }

    // A finger on the middle of a UI object: down for one frame, then up (the click lands then).
    void tap(const GameObject& target) {
        auto* rect = target.getComponent<UiRect>();
        ASSERT_TRUE(rect) << target.name << " is not a UI object";
        Rect r = rect->screenRect();
        ASSERT_GT(r.w, 0) << target.name << " is not on screen";
        Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
        down(middle);
        step();
        up(middle);
        step();
    }
    void tap(const std::string& path) { tap(object(path)); }
    // A grown-up answers the open grown-ups' gate.
    void passGate() {
        testing::passGate([this](const GameObject& o) { tap(o); });
    }

    // The back key goes down (and stays down until backUp).
    void backDown() { engine().input.backDown(); }
    void backUp() { engine().input.backUp(); }

    // Every scene that became active, in order, with its frame.
    std::vector<std::pair<long, std::string>> scenesLoaded() const {
        std::vector<std::pair<long, std::string>> out;
        for (const auto& l : traced("scene"))
            out.emplace_back(l["frame"].get<long>(), l["name"].get<std::string>());
        return out;
    }
    // The unit identifiers the SDK was asked to load, for one kind of advertisement.
    std::vector<std::string> requestedUnits(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& r : sdk().requests())
            if (r.kind == kind) out.push_back(r.unitId);
        return out;
    }

  private:
    static GameTestSetup setup() {
        GameTestSetup s;
        s.assetRoot = shellFixtureRoot();
        s.prefsTag = "shell";
        s.loader = loadShellScene;
        // A fresh SDK per test, answering quickly so flows stay short.
        s.ads.latency = 0.1;
        s.ads.closeAfter = 0.5;
        s.ads.rewardAfter = 1.0;
        s.stepLimit = 600;
        return s;
    }

    std::shared_ptr<LaunchLog> launches_ = std::make_shared<LaunchLog>();
};

}  // namespace pm::testing
