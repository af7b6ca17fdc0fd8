// A whole game shell in a test: an engine on a fixed clock, the shell's own asset root (stub scenes and
// small prefabs in tests/fixtures/shell), preferences in a temporary folder, the simulated sound and
// advertising back ends, a recording link opener and the trace. Scenes are real files loaded the way
// the game loads them; a station that has no file yet arrives as an empty scene of its name.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/component_types.h"
#include "platform/ads/simulated_ads.h"
#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/app/trace.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "shell/exit_pop_up.h"
#include "shell/loading_scene.h"
#include "shell/scene_table.h"

namespace pm::testing {

inline constexpr float kFrame = 1.0f / 60;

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

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousRoot_ = AssetPaths::root();
        useAssetRoot(shellFixtureRoot());
        registerAllComponents(ComponentRegistry::instance());
        Screen::setSize(1920, 1080);
        setLogToStderr(false);
        trace.clear();
        Trace::capture(&trace);

        static int serial = 0;
        prefsDir_ = std::filesystem::temp_directory_path() /
                    ("playmill-shell-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(prefsDir_);
        prefs_ = std::make_unique<Prefs>(prefsDir_);
        Prefs::setCurrent(prefs_.get());

        // A fresh SDK per test, answering quickly so flows stay short.
        SimulatedAdsSettings settings;
        settings.latency = 0.1;
        settings.closeAfter = 0.5;
        settings.rewardAfter = 1.0;
        installAds(settings);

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
        LoadingScene::SceneNumber = 0;
        ExitPopUp::exitcheck = false;

        Mixer::openSimulated();
        makeEngine();
    }

    void TearDown() override {
        // The engine goes first: its advertisements still talk to the SDK while they are destroyed.
        engine_.reset();
        AdsSdk::install(nullptr);
        Mixer::close();
        Prefs::setCurrent(nullptr);
        prefs_.reset();
        std::filesystem::remove_all(prefsDir_);
        Application::setUrlOpener(UrlOpener::offline());
        Application::setStoreWebTemplate("");
        Application::clearQuit();
        Trace::capture(nullptr);
        setLogToStderr(true);
        useAssetRoot(previousRoot_);
    }

    static void useAssetRoot(const std::string& root) {
        AssetPaths::setRoot(root);
        AssetCache::clear();
        clearSceneLoaderCache();
    }

    void makeEngine(std::uint64_t seed = 1) {
        engine_.reset();
        engine_ = std::make_unique<Engine>(seed);
        Engine* e = engine_.get();
        e->scenes.setLoader(loadShellScene);
        e->scenes.setBuildList(buildOrder());
        // As the game session does: the SDK sees the frame first and may take the pointer.
        e->inputPhase.push_back(
            [e] { e->input.setCaptured(AdsSdk::current().update(e->time.realtime, e->input)); });
        UiPointer::install(*e);
    }

    SimulatedAds& installAds(SimulatedAdsSettings settings) {
        auto sdk = std::make_unique<SimulatedAds>(settings);
        ads_ = sdk.get();
        AdsSdk::install(std::move(sdk));
        return *ads_;
    }

    Engine& engine() { return *engine_; }
    SimulatedAds& sdk() { return *ads_; }
    Prefs& prefs() { return *prefs_; }
    LaunchLog& launches() { return *launches_; }
    long frame() const { return engine_->time.frameCount; }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->step(kFrame);
    }
    // Steps until `done` holds (checked after each frame); false if it never did within `limit` frames.
    bool stepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            step();
            if (done()) return true;
        }
        return false;
    }
    void stepSeconds(double seconds) { step(static_cast<int>(std::lround(seconds * 60))); }

    // Loads a scene and runs its first frame (awake, start, one update).
    Scene& open(const std::string& name) {
        engine_->scenes.loadScene(name);
        step();
        Scene* s = engine_->scenes.activeScene();
        if (!s || s->name() != name) {
            ADD_FAILURE() << "scene '" << name << "' did not load: " << logText();
            static Scene none("none");
            return none;
        }
        return *s;
    }
    std::string activeSceneName() {
        Scene* s = engine_->scenes.activeScene();
        return s ? s->name() : "";
    }
    GameObject& object(const std::string& path) {
        Scene* s = engine_->scenes.activeScene();
        GameObject* o = s ? s->find(path) : nullptr;
        if (!o) {
            ADD_FAILURE() << "no object '" << path << "' in the active scene";
            static GameObject none("none");
            return none;
        }
        return *o;
    }
    template <class T>
    T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on '" + path + "'");
        return *c;
    }

    // A finger on the middle of a UI object: down for one frame, then up (the click lands then).
    void tap(const GameObject& target) {
        auto* rect = target.getComponent<UiRect>();
        ASSERT_TRUE(rect) << target.name << " is not a UI object";
        Rect r = rect->screenRect();
        ASSERT_GT(r.w, 0) << target.name << " is not on screen";
        float x = r.x + r.w / 2, y = r.y + r.h / 2;
        engine_->input.pointerDown(x, y);
        step();
        engine_->input.pointerUp(x, y);
        step();
    }
    void tap(const std::string& path) { tap(object(path)); }

    // The back key goes down (and stays down until backUp).
    void backDown() { engine_->input.backDown(); }
    void backUp() { engine_->input.backUp(); }

    // Trace lines of one kind, optionally with one field equal to a value.
    std::vector<nlohmann::json> traced(const std::string& kind, const std::string& field = "",
                                       const nlohmann::json& value = nullptr) const {
        std::vector<nlohmann::json> out;
        for (const auto& line : trace)
            if (line["kind"] == kind && (field.empty() || (line.contains(field) && line[field] == value)))
                out.push_back(line);
        return out;
    }
    std::vector<std::string> logLines() const {
        std::vector<std::string> out;
        for (const auto& l : traced("log")) out.push_back(l["line"].get<std::string>());
        return out;
    }
    int logCount(const std::string& line) const {
        int n = 0;
        for (const auto& l : logLines()) n += l == line;
        return n;
    }
    std::string logText() const {
        std::string all;
        for (const auto& l : logLines()) all += l + "\n";
        return all;
    }
    // Facade calls ("ShowInterstitial", "InitializeAds", ...) as traced.
    std::vector<long> adCallFrames(const std::string& call) const {
        std::vector<long> out;
        for (const auto& l : traced("ad", "call", call)) out.push_back(l["frame"].get<long>());
        return out;
    }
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
        for (const auto& r : ads_->requests())
            if (r.kind == kind) out.push_back(r.unitId);
        return out;
    }

    std::vector<nlohmann::json> trace;

  private:
    std::string previousRoot_;
    std::filesystem::path prefsDir_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Engine> engine_;
    SimulatedAds* ads_ = nullptr;
    std::shared_ptr<LaunchLog> launches_ = std::make_shared<LaunchLog>();
};

}  // namespace pm::testing
