// Headless 1080p frames of the stations at their busiest ordinary moments. Station 1: the truck has
// arrived, one bottle is held and dragged about by the pointer while the other bottles pulse. The real
// scene files, the real controllers and the SDL software renderer, as a headless run draws; "draw" 0
// measures the engine step alone.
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
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_passes.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/ui_system.h"
#include "stations/doll/screw_fitting_scene.h"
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

// Station 8 at its busiest: the seventh part has just been put down, so all seven parts ride the belt
// as it moves on, the firework bursts and the picking machine lifts with its jaws opening, while the
// main machine runs its longest state. The moment is held by playing the belt's move back and forth,
// the firework again each time it ends and the state again each time it ends.
void BM_StationEightCelebrationFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    static const bool registered = [] {
        registerAllComponents(ComponentRegistry::instance());
        return true;
    }();
    (void)registered;

    ScratchPrefs prefs;
    Headless target;
    SdlRenderer::Options options;
    options.raster.synchronous = true;
    SdlRenderer renderer(target.renderer, options);
    Screen::setSize(kWidth, kHeight);
    Engine engine;
    engine.scenes.setLoader(loadSceneFile);
    engine.scenes.onSceneLoaded = [&renderer](Scene& s) { renderer.prepare(s); };
    UiPointer::install(engine);
    SessionPasses passes;

    engine.scenes.loadScene("8.ScrewFittingScene");
    engine.step(kStep);
    Scene* scene = engine.scenes.activeScene();
    GameObject* controllerObject = scene ? scene->find("Controller") : nullptr;
    auto* station = controllerObject ? controllerObject->getComponent<ScrewFittingScene>() : nullptr;
    if (!station || !station->fireworkPS) {
        state.SkipWithError("station 8 did not load with its controller and firework");
        return;
    }

    // Fourteen taps on the machine the hand points at, through the pointer, as a child plays.
    for (int i = 0; i < 6000 && station->currentStep < 14; ++i) {
        if (!station->stop) {
            GameObject* machine = station->currentStep % 2 == 0 ? station->holeMachine : station->NailMachine;
            Vec2 p = onScreen(machine->getComponent<BoxCollider2D>()->bounds().center());
            engine.input.pointerDown(p.x, p.y);
            engine.step(kStep);
            engine.input.pointerUp(p.x, p.y);
        }
        engine.step(kStep);
    }
    for (int i = 0; i < 900 && !station->fireworkPS->isPlaying(); ++i) engine.step(kStep);
    if (!station->fireworkPS->isPlaying()) {
        state.SkipWithError("the last part was never put down");
        return;
    }
    Transform& belt = station->beltTransform->transform();
    tween::kill(belt);
    tween::moveX(belt, belt.position().x + 6, 1.0f).loops(-1, LoopType::Yoyo);
    station->mainMachineComponent->play("Nailing_5");
    renderer.drawFrame(engine.scenes);  // warm: every raster of the scene made once

    for (auto _ : state) {
        if (!station->fireworkPS->isAlive()) station->fireworkPS->play();
        if (!station->mainMachineComponent->isPlaying()) station->mainMachineComponent->play("Nailing_5");
        engine.step(kStep);
        if (draw) {
            renderer.drawFrame(engine.scenes);
            SDL_RenderPresent(target.renderer);
        }
    }
    state.counters["parts_on_belt"] = static_cast<double>(station->beltTransform->childCount());
}
BENCHMARK(BM_StationEightCelebrationFrame)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pm

BENCHMARK_MAIN();
