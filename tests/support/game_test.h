// The part every whole-game fixture shares: an engine on a fixed 1/60 s clock under a chosen asset
// root, the game's components registered, preferences in a temporary folder, the simulated sound and
// advertising back ends, links that open nothing, and the trace captured. On top of that: stepping,
// opening scenes, finding objects, the pointer in screen pixels and queries on the trace. A fixture
// says where its assets are and how it builds scenes, and adds what only its own tests need.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/component_types.h"
#include "platform/ads/simulated_ads.h"
#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/app/trace.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/audio/mixer.h"
#include "platform/core/asset_cache.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "shell/loading_scene.h"
#include "shell/run_state.h"
#include "shell/scene_table.h"

namespace pm::testing {

inline constexpr float kFrame = 1.0f / 60;

// What differs between the fixtures built on GameTest.
struct GameTestSetup {
    std::string assetRoot;
    std::string prefsTag;  // names the temporary preference folders ("playmill-TAG-PID-N")
    SceneManager::Loader loader;
    SimulatedAdsSettings ads;
    int stepLimit = 600;  // stepUntil's frame limit when the test gives none
};

class GameTest : public ::testing::Test {
  protected:
    explicit GameTest(GameTestSetup setup) : setup_(std::move(setup)) {}

    void SetUp() override {
        previousRoot_ = AssetPaths::root();
        useAssetRoot(setup_.assetRoot);
        registerAllComponents(ComponentRegistry::instance());
        Screen::setSize(1920, 1080);
        setLogToStderr(false);
        trace.clear();
        Trace::capture(&trace);

        static int serial = 0;
        prefsDir_ = std::filesystem::temp_directory_path() /
                    ("playmill-" + setup_.prefsTag + "-" + std::to_string(::getpid()) + "-" +
                     std::to_string(++serial));
        std::filesystem::remove_all(prefsDir_);
        prefs_ = std::make_unique<Prefs>(prefsDir_);
        Prefs::setCurrent(prefs_.get());

        installAds(setup_.ads);
        Application::setUrlOpener(UrlOpener::offline());
        LoadingScene::SceneNumber = 0;
        // Every test is a first start: nothing an earlier test's run chose carries over.
        run_state::reset();
        beforeEngine();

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
        Trace::capture(nullptr);
        setLogToStderr(true);
        useAssetRoot(previousRoot_);
    }

    // Run-wide state a fixture sets once the SDK is in and before the engine exists.
    virtual void beforeEngine() {}

    // The failure reported when open() did not arrive in its scene.
    virtual std::string loadFailure(const std::string& name) const {
        return "scene '" + name + "' did not load:\n" + logText();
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
        e->scenes.setLoader(setup_.loader);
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
    const SimulatedAds& sdk() const { return *ads_; }
    Prefs& prefs() { return *prefs_; }
    long frame() const { return engine_->time.frameCount; }

    // ---- Time -------------------------------------------------------------------------------------------

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine_->step(kFrame);
    }
    // Steps until `done` holds (checked after each frame); false if it never did within `limit` frames.
    bool stepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            step();
            if (done()) return true;
        }
        return false;
    }
    bool stepUntil(const std::function<bool()>& done) { return stepUntil(done, setup_.stepLimit); }

    // ---- Scenes and objects -----------------------------------------------------------------------------

    // Loads a scene and runs its first frame (awake, start, one update).
    Scene& open(const std::string& name) {
        engine_->scenes.loadScene(name);
        step();
        Scene* s = engine_->scenes.activeScene();
        if (!s || s->name() != name) {
            ADD_FAILURE() << loadFailure(name);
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
    // A finger down on a world point for one frame and up the next; returns the frame of the press.
    long tapAt(Vec3 world) {
        downAt(world);
        step();
        const long pressed = frame();
        upAt(world);
        step();
        return pressed;
    }

    // ---- The trace --------------------------------------------------------------------------------------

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
    // Frames in which the advertising facade was asked for `call` ("HideBanner", "ShowInterstitial", ...).
    std::vector<long> adCallFrames(const std::string& call) const {
        std::vector<long> out;
        for (const auto& l : traced("ad", "call", call)) out.push_back(l["frame"].get<long>());
        return out;
    }

    std::vector<nlohmann::json> trace;

  private:
    GameTestSetup setup_;
    std::string previousRoot_;
    std::filesystem::path prefsDir_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Engine> engine_;
    SimulatedAds* ads_ = nullptr;
};

}  // namespace pm::testing
