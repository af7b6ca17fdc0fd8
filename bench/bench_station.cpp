// Headless 1080p frames of the stations at their busiest ordinary moments. Station 1: the truck has
// arrived, one bottle is held and dragged about by the pointer while the other bottles pulse. Station
// 5: the cooling machine runs (fan, cold air, air trails, the piece whitening, the hum). Station 6: the
// second after a piece is lifted out, when the jaws open, the gripper returns, the hit burst plays and
// the belt moves, all at once. The real scene files, the real controllers and the SDL software renderer, as a
// headless run draws; "draw" 0 measures the engine step alone.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/component_types.h"
#include "platform/ads/ads_sdk.h"
#include "platform/app/engine.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/collider.h"
#include "platform/core/screen.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/render_passes.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/ui_system.h"
#include "stations/plastic/mould_cooling_scene.h"
#include "stations/plastic/mould_pouring_out_scene.h"
#include "stations/plastic/waste_plastic_collection_scene.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920, kHeight = 1080;
constexpr float kStep = 1.0f / 60;
const char* const kScene = "2.WastePlasticCollectionScene";

// A 1080p software target, as headless runs draw on.
struct Headless {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Headless() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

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

Vec2 onScreen(Vec3 world) {
    Camera* cam = Camera::main();
    Vec3 s = cam ? cam->worldToScreen(world, kWidth, kHeight) : world;
    return {s.x, s.y};
}

void BM_StationOneDragFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    static const bool registered = [] {
        registerAllComponents(ComponentRegistry::instance());
        return true;
    }();
    (void)registered;

    ScratchPrefs prefs;
    Headless target;
    SdlRenderer::Options options;
    options.raster.synchronous = true;  // as headless runs: every raster made on the spot
    SdlRenderer renderer(target.renderer, options);
    Screen::setSize(kWidth, kHeight);
    Engine engine;
    engine.scenes.setLoader(loadSceneFile);
    engine.scenes.onSceneLoaded = [&renderer](Scene& s) { renderer.prepare(s); };
    UiPointer::install(engine);
    SessionPasses passes;

    engine.scenes.loadScene(kScene);
    engine.step(kStep);
    Scene* scene = engine.scenes.activeScene();
    GameObject* controllerObject = scene ? scene->find("Controller") : nullptr;
    auto* station =
        controllerObject ? controllerObject->getComponent<WastePlasticCollectionScene>() : nullptr;
    if (!station || station->arrayOfBottlesToDrag.empty()) {
        state.SkipWithError("station 1 did not load with its controller and bottles");
        return;
    }

    // The truck drives in and stops by itself.
    station->RunTheTruck();
    for (int i = 0; i < 600 && (station->allowToRun || station->stop); ++i) engine.step(kStep);
    if (station->allowToRun || station->stop) {
        state.SkipWithError("the truck never arrived");
        return;
    }

    // Press on the first bottle and keep holding it.
    GameObject* bottle = station->arrayOfBottlesToDrag.front();
    Vec3 start = bottle->getComponent<SpriteRenderer>()->bounds().center();
    Vec2 press = onScreen(start);
    engine.input.pointerDown(press.x, press.y);
    engine.step(kStep);
    if (station->selectedItem != bottle) {
        state.SkipWithError("the bottle was not picked up");
        return;
    }
    renderer.drawFrame(engine.scenes);  // warm: every raster of the scene made once

    // A slow loop over the pavement and the sky, clear of the truck's bed.
    const Vec3 centre{start.x + 1.2f, start.y + 1.4f, 0};
    long frame = 0;
    for (auto _ : state) {
        float a = static_cast<float>(frame++) * 0.05f;
        Vec2 p = onScreen({centre.x + 1.2f * std::cos(a), centre.y + 1.2f * std::sin(a), 0});
        engine.input.pointerMove(p.x, p.y);
        engine.step(kStep);
        if (draw) {
            renderer.drawFrame(engine.scenes);
            SDL_RenderPresent(target.renderer);
        }
    }
    if (station->selectedItem != bottle) state.SkipWithError("the bottle was dropped during the run");
    Vec3 now = bottle->transform().position();
    if (std::abs(now.x - start.x) + std::abs(now.y - start.y) < 0.5f)
        state.SkipWithError("the bottle did not follow the pointer");
    state.counters["bottles_left"] = static_cast<double>(station->arrayOfBottlesToDrag.size());
    engine.input.pointerUp(press.x, press.y);
}
BENCHMARK(BM_StationOneDragFrame)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Everything a station case runs on, as a headless run has it: components registered, scratch
// preferences, the 1080p software target, the engine and the session's render passes.
struct HeadlessGame {
    ScratchPrefs prefs;
    Headless target;
    SdlRenderer renderer{target.renderer, synchronousRasters()};
    Engine engine;
    SessionPasses passes;

    HeadlessGame() {
        static const bool registered = [] {
            registerAllComponents(ComponentRegistry::instance());
            return true;
        }();
        (void)registered;
        Screen::setSize(kWidth, kHeight);
        engine.scenes.setLoader(loadSceneFile);
        engine.scenes.onSceneLoaded = [this](Scene& s) { renderer.prepare(s); };
        UiPointer::install(engine);
    }
    // As headless runs: every raster made on the spot.
    static SdlRenderer::Options synchronousRasters() {
        SdlRenderer::Options options;
        options.raster.synchronous = true;
        return options;
    }
};

// Station 5 with its cooling machine running. A cooling lasts 2 s: when one ends the scene is opened
// again and the machine pressed anew, outside the timing.
void BM_StationFiveCoolingFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    HeadlessGame game;
    Engine& engine = game.engine;
    SdlRenderer& renderer = game.renderer;

    MouldCoolingScene* station = nullptr;
    auto startCooling = [&]() -> bool {
        engine.scenes.loadScene("6.0.MouldCoolingScene");
        engine.step(kStep);
        Scene* scene = engine.scenes.activeScene();
        GameObject* controllerObject = scene ? scene->find("Controller") : nullptr;
        station = controllerObject ? controllerObject->getComponent<MouldCoolingScene>() : nullptr;
        if (!station || !station->coolingMachineButtonPlace) return false;
        for (int i = 0; i < 70; ++i) engine.step(kStep);  // the belt arrives
        Vec2 press = onScreen(station->coolingMachineButtonPlace->transform().position());
        engine.input.pointerDown(press.x, press.y);
        engine.step(kStep);
        engine.input.pointerUp(press.x, press.y);
        engine.step(kStep);
        for (int i = 0; i < 30; ++i) engine.step(kStep);  // the cold air and the trails fill in
        return station->stop;
    };
    if (!startCooling()) {
        state.SkipWithError("station 5 did not load or its machine did not start");
        return;
    }
    renderer.drawFrame(engine.scenes);  // warm: every raster of the scene made once

    long frames = 0;
    for (auto _ : state) {
        if (++frames % 80 == 0) {  // before the 2 s cooling ends
            state.PauseTiming();
            bool started = startCooling();
            state.ResumeTiming();
            if (!started) {
                state.SkipWithError("the machine did not start again");
                break;
            }
        }
        engine.step(kStep);
        if (draw) {
            renderer.drawFrame(engine.scenes);
            SDL_RenderPresent(game.target.renderer);
        }
    }
}
BENCHMARK(BM_StationFiveCoolingFrame)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Station 6 while the belt moves on after a piece has been lifted out. Frames outside that second
// (the gripper going down and up, a new tap, a fresh scene after the last mould) run untimed.
void BM_StationSixBeltMoveFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    HeadlessGame game;
    Engine& engine = game.engine;
    SdlRenderer& renderer = game.renderer;

    MouldPouringOutScene* station = nullptr;
    auto open = [&]() -> bool {
        engine.scenes.loadScene("6.1.MouldPouringOutScene");
        engine.step(kStep);
        Scene* scene = engine.scenes.activeScene();
        GameObject* controllerObject = scene ? scene->find("Controller") : nullptr;
        station = controllerObject ? controllerObject->getComponent<MouldPouringOutScene>() : nullptr;
        return station != nullptr;
    };
    // Plays on untimed until the belt is moving on from an emptied mould.
    auto toTheBeltMove = [&]() -> bool {
        for (int i = 0; i < 600; ++i) {
            if (station->nextButton && station->nextButton->activeSelf() && !open()) return false;
            if (station->stop && station->currentPart && tween::isTweening(*station->beltTransform))
                return true;
            if (!station->stop && !station->ArrayOfParts.empty()) {
                auto* box = station->pickingMachine->getComponent<BoxCollider2D>();
                Vec2 press = onScreen(box->bounds().center());
                engine.input.pointerDown(press.x, press.y);
                engine.step(kStep);
                engine.input.pointerUp(press.x, press.y);
            }
            engine.step(kStep);
        }
        return false;
    };
    if (!open() || !toTheBeltMove()) {
        state.SkipWithError("station 6 did not load or its gripper never lifted a piece");
        return;
    }
    renderer.drawFrame(engine.scenes);  // warm: every raster of the scene made once

    for (auto _ : state) {
        if (!tween::isTweening(*station->beltTransform)) {
            state.PauseTiming();
            bool moving = toTheBeltMove();
            state.ResumeTiming();
            if (!moving) {
                state.SkipWithError("the belt did not move on again");
                break;
            }
        }
        engine.step(kStep);
        if (draw) {
            renderer.drawFrame(engine.scenes);
            SDL_RenderPresent(game.target.renderer);
        }
    }
}
BENCHMARK(BM_StationSixBeltMoveFrame)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pm

BENCHMARK_MAIN();
