// A station scene in a test: the game's real scene files and assets, an engine on a fixed 1/60 s clock,
// the simulated sound and advertising back ends, preferences in a temporary folder, links that open
// nothing, and the trace captured. The pointer is driven in screen pixels, aimed through the main
// camera, exactly as a finger would reach the game.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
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
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "shell/loading_scene.h"
#include "shell/scene_table.h"

namespace pm::testing {

inline constexpr float kFrame = 1.0f / 60;

class StationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousRoot_ = AssetPaths::root();
        AssetPaths::setRoot(PLAYMILL_ASSET_DIR);
        AssetCache::clear();
        clearSceneLoaderCache();
        registerAllComponents(ComponentRegistry::instance());
        Screen::setSize(1920, 1080);
        setLogToStderr(false);
        trace.clear();
        Trace::capture(&trace);

        static int serial = 0;
        prefsDir_ = std::filesystem::temp_directory_path() /
                    ("playmill-stations-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(prefsDir_);
        prefs_ = std::make_unique<Prefs>(prefsDir_);
        Prefs::setCurrent(prefs_.get());

        SimulatedAdsSettings settings;
        settings.latency = 0.1;
        auto sdk = std::make_unique<SimulatedAds>(settings);
        AdsSdk::install(std::move(sdk));
        Application::setUrlOpener(UrlOpener::offline());
        LoadingScene::SceneNumber = 0;

        Mixer::openSimulated();
        engine_ = std::make_unique<Engine>(1);
        Engine* e = engine_.get();
        e->scenes.setLoader(loadSceneFile);
        e->scenes.setBuildList(buildOrder());
        e->inputPhase.push_back(
            [e] { e->input.setCaptured(AdsSdk::current().update(e->time.realtime, e->input)); });
        UiPointer::install(*e);
    }

    void TearDown() override {
        engine_.reset();
        AdsSdk::install(nullptr);
        Mixer::close();
        Prefs::setCurrent(nullptr);
        prefs_.reset();
        std::filesystem::remove_all(prefsDir_);
        Application::setUrlOpener(UrlOpener::offline());
        Trace::capture(nullptr);
        setLogToStderr(true);
        Screen::setSize(1920, 1080);
        AssetPaths::setRoot(previousRoot_);
        AssetCache::clear();
        clearSceneLoaderCache();
    }

    Engine& engine() { return *engine_; }
    long frame() const { return engine_->time.frameCount; }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->step(kFrame);
    }
    // Steps until `done` holds after a frame; false if it never did within `limit` frames.
    bool stepUntil(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            step();
            if (done()) return true;
        }
        return false;
    }

    // Loads a scene and runs its first frame (awake, start, one update).
    Scene& open(const std::string& name) {
        engine_->scenes.loadScene(name);
        step();
        Scene* s = engine_->scenes.activeScene();
        if (!s || s->name() != name) {
            std::string problems;
            for (const auto& l : trace)
                if (l["kind"] == "log") problems += l["line"].get<std::string>() + "\n";
            ADD_FAILURE() << "scene '" << name << "' did not load:\n" << problems;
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

    // ---- The pointer, aimed at world points through the main camera, or at UI objects ----------------

    static Vec2 screenOf(Vec3 world) {
        Vec3 s = Camera::main()->worldToScreen(world);
        return {s.x, s.y};
    }
    static Vec2 screenOf(const GameObject& ui) {
        Rect r = ui.getComponent<UiRect>()->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void down(Vec2 p) { engine_->input.pointerDown(p.x, p.y); }
    void move(Vec2 p) { engine_->input.pointerMove(p.x, p.y); }
    void up(Vec2 p) { engine_->input.pointerUp(p.x, p.y); }
    void downAt(Vec3 world) { down(screenOf(world)); }
    void moveTo(Vec3 world) { move(screenOf(world)); }
    void upAt(Vec3 world) { up(screenOf(world)); }

    // ---- The trace --------------------------------------------------------------------------------------

    // Clips started, in order, with their frames: {frame, clip, mode}.
    struct Sound {
        long frame;
        std::string clip;
        std::string mode;
    };
    std::vector<Sound> sounds(long fromFrame = 0) const {
        std::vector<Sound> out;
        for (const auto& l : trace)
            if (l["kind"] == "sound" && l["frame"].get<long>() >= fromFrame)
                out.push_back(
                    {l["frame"].get<long>(), l["clip"].get<std::string>(), l["mode"].get<std::string>()});
        return out;
    }
    std::vector<std::string> clipsSince(long fromFrame) const {
        std::vector<std::string> out;
        for (const auto& s : sounds(fromFrame)) out.push_back(s.clip);
        return out;
    }
    // Frames in which the advertising facade was asked for `call` ("HideBanner", "ShowInterstitial", ...).
    std::vector<long> adCallFrames(const std::string& call) const {
        std::vector<long> out;
        for (const auto& l : trace)
            if (l["kind"] == "ad" && l.contains("call") && l["call"] == call)
                out.push_back(l["frame"].get<long>());
        return out;
    }
    std::vector<std::string> scenesLoaded() const {
        std::vector<std::string> out;
        for (const auto& l : trace)
            if (l["kind"] == "scene") out.push_back(l["name"].get<std::string>());
        return out;
    }

    std::vector<nlohmann::json> trace;

  private:
    std::string previousRoot_;
    std::filesystem::path prefsDir_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Engine> engine_;
};

// The screen at another size for a while (the fixture puts 1920x1080 back).
class StationScreen {
  public:
    StationScreen(int w, int h) { Screen::setSize(w, h); }
    ~StationScreen() { Screen::setSize(1920, 1080); }
    StationScreen(const StationScreen&) = delete;
    StationScreen& operator=(const StationScreen&) = delete;
};

// The object's animator runs (an object without one does not).
inline bool animating(const GameObject& o) {
    auto* a = o.getComponent<Animator>();
    return a && a->enabled();
}

// Cheer-ups are drawn from the sound manager's list; any of them counts.
inline bool isCheerUp(const std::string& clip) {
    return clip.rfind("cheer_", 0) == 0;
}

}  // namespace pm::testing
