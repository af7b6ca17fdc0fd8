// What every station case of the station benchmark runs on: the game's components, scratch
// preferences, the engine with the game's scene loader and the session's render passes, drawn in a
// window as the game draws; and the pointer aimed at world points.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/autoplay/autoplay_driver.h"
#include "game/component_types.h"
#include "platform/ads/ads_sdk.h"
#include "platform/app/engine.h"
#include "platform/app/window.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/collider.h"
#include "platform/core/screen.h"
#include "platform/prefs/prefs.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_passes.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "stations/doll/face_fitting_scene.h"
#include "stations/doll/robot_assembling_scene.h"
#include "stations/doll/screw_fitting_scene.h"
#include "stations/plastic/mold_selection_scene.h"
#include "stations/plastic/mould_cooling_scene.h"
#include "stations/plastic/mould_filling_scene.h"
#include "stations/plastic/mould_pouring_out_scene.h"
#include "stations/plastic/plastic_melting_scene.h"
#include "stations/plastic/waste_plastic_collection_scene.h"
#include "stations/shipping/doll_packing_scene.h"
#include "stations/shipping/dress_up_scene.h"
#include "stations/shipping/load_to_truck_scene.h"

namespace pm::bench {

namespace fs = std::filesystem;

inline constexpr int kWidth = 1920, kHeight = 1080;
inline constexpr float kStep = 1.0f / 60;

// A preference folder of its own, so the benchmark never touches the player's.
struct ScratchPrefs {
    fs::path folder = fs::temp_directory_path() / ("playmill-bench-" + std::to_string(::getpid()));
    Prefs prefs{folder.string()};
    ScratchPrefs() { Prefs::setCurrent(&prefs); }
    ~ScratchPrefs() {
        Prefs::setCurrent(nullptr);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// The render passes a game session adds over the world: the UI and the advertising.
struct SessionPasses {
    int ui = addUiRenderPass();
    int ads = RenderPasses::addAdvertisingPass([](DrawContext& ctx) { AdsSdk::current().draw(ctx); });
    ~SessionPasses() {
        RenderPasses::remove(ads);
        RenderPasses::remove(ui);
    }
};

inline Vec2 onScreen(Vec3 world) {
    Camera* cam = Camera::main();
    Vec3 s = cam ? cam->worldToScreen(world, kWidth, kHeight) : world;
    return {s.x, s.y};
}

// A tap through the pointer: down in one frame, up in the next.
inline void tapWorld(Engine& engine, Vec3 world) {
    Vec2 p = onScreen(world);
    engine.input.pointerDown(p.x, p.y);
    engine.step(kStep);
    engine.input.pointerUp(p.x, p.y);
    engine.step(kStep);
}

// Everything a station case runs on. Drawn cases ("draw" 1) get what the windowed game gets: a
// 1920x1080 window with the renderer SDL gives it (under Xvfb as on a desktop), the raster cache with
// its workers and banded uploads, and each frame's events, step, drawing and present. Undrawn ones
// ("draw" 0, the engine step alone) need no display: an offscreen target whose rasters are made
// before the timing. A drawn case without a window skips with the reason.
//
// Each frame's wall time, main-thread CPU and draw calls become the case's counters: p99_ms, late_pct
// (frames over 18 ms, a vsync and a little), main_ms and calls; the benchmark's own CPU column is the
// whole process's (workers and the GL driver's threads included).
class StationGame {
  public:
    // Drawn as the case's first argument says, or as given.
    explicit StationGame(benchmark::State& state) : StationGame(state, state.range(0) != 0) {}
    StationGame(benchmark::State& state, bool drawn);
    ~StationGame();
    StationGame(const StationGame&) = delete;
    StationGame& operator=(const StationGame&) = delete;

    // False when the case cannot run (the reason is set on the state).
    bool ready() const { return renderer_ != nullptr; }
    bool drawn() const { return drawn_; }
    SdlRenderer& renderer() { return *renderer_; }

    // Loads a scene, runs its first frame and finds its controller (null when either fails).
    template <class Controller>
    Controller* open(const char* sceneName) {
        engine.scenes.loadScene(sceneName);
        engine.step(kStep);
        Scene* scene = engine.scenes.activeScene();
        return scene ? scene->root().getComponentInChildren<Controller>(true) : nullptr;
    }
    // One measured frame of the game; drawn and presented when the case draws.
    void frame();
    // Shows the moment, unchanged, until every raster it draws is made and up, as a player's frames
    // would once it has stood a moment, with the scene's fade-in over; nothing for an undrawn case.
    void settle();
    // With PLAYMILL_BENCH_SHOTS set to a folder, a drawn case leaves the last moment it measured there
    // as SCENE-KIND.png, to see that it draws what it says; KIND is "busiest" unless set.
    void setShotKind(std::string kind) { shotKind_ = std::move(kind); }

  private:
    void report();
    void screenshot();

    benchmark::State& state_;
    bool drawn_;
    ScratchPrefs prefs_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<SdlRenderer> renderer_;

  public:
    Engine engine;  // after the renderer, so the scenes go before their art

  private:
    SessionPasses passes_;
    std::vector<double> frameMs_;
    double mainCpuMs_ = 0;
    long drawCalls_ = 0;
    std::string shotKind_ = "busiest";
};

// A drawn case runs a fixed number of frames (four seconds of play), so each run sets its moment up
// once; an undrawn one for as long as the timing needs. The Time column is wall time per frame, the
// CPU column the whole process's.
inline constexpr long kDrawnFrames = 240;
// PLAYMILL_BENCH_SMOKE=1 runs every case for two frames (CI: a case that no longer reaches its moment
// reports an error).
bool smokeRun();
// The frames a fixed-length case runs: `frames`, or two in a smoke run.
long framesOf(long frames);
void drawnCase(benchmark::internal::Benchmark* b);
void undrawnCase(benchmark::internal::Benchmark* b);

}  // namespace pm::bench

// Registers a station case twice: drawn ("draw" 1) and the engine step alone ("draw" 0).
#define STATION_CASE(fn)                          \
    BENCHMARK(fn)->Apply(::pm::bench::drawnCase); \
    BENCHMARK(fn)->Apply(::pm::bench::undrawnCase)
