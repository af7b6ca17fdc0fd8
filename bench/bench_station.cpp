// Headless 1080p frames of the stations at their busiest ordinary moments, each described above its
// case; first station 1: the truck has arrived, one bottle is held and dragged about by the pointer
// while the other bottles pulse. The real scene files, the real controllers and the SDL software
// renderer, as a headless run draws; "draw" 0 measures the engine step alone.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/autoplay/autoplay_driver.h"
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

// Station 9 at its busiest: a part held and dragged about over the hall while the doll's shadows,
// the belt and the hand with its crate stand in view.
void BM_StationNineDragFrame(benchmark::State& state) {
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

    engine.scenes.loadScene("9.DollAssemblingScene");
    engine.step(kStep);
    Scene* scene = engine.scenes.activeScene();
    auto* station = scene ? scene->root().getComponentInChildren<RobotAssemblingScene>(true) : nullptr;
    if (!station) {
        state.SkipWithError("station 9 did not load with its controller");
        return;
    }
    // The belt brings the first part and stops.
    for (int i = 0; i < 6 * 60; ++i) engine.step(kStep);
    if (station->stop || station->arrayOfPartsToDrag.empty()) {
        state.SkipWithError("the parts never arrived");
        return;
    }
    GameObject* part = station->arrayOfPartsToDrag.front();
    Vec3 start = part->getComponent<SpriteRenderer>()->bounds().center();
    Vec2 press = onScreen(start);
    engine.input.pointerDown(press.x, press.y);
    engine.step(kStep);
    if (station->selectedItem != part) {
        state.SkipWithError("the part was not picked up");
        return;
    }
    renderer.drawFrame(engine.scenes);

    // A loop over the middle of the hall, clear of the doll.
    const Vec3 centre{-0.5f, 1.0f, 0};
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
    if (station->selectedItem != part) state.SkipWithError("the part was dropped during the run");
    engine.input.pointerUp(press.x, press.y);
}
BENCHMARK(BM_StationNineDragFrame)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A tap through the pointer: down in one frame, up in the next.
void tapWorld(Engine& engine, Vec3 world) {
    Vec2 p = onScreen(world);
    engine.input.pointerDown(p.x, p.y);
    engine.step(kStep);
    engine.input.pointerUp(p.x, p.y);
    engine.step(kStep);
}

// Station 4 at its busiest: all three machines pour at once into the parts below them, their knobs
// turned and needles swung, the hall and the belt behind.
void BM_StationFourPouringFrame(benchmark::State& state) {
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

    MouldFillingScene::startValveOpening = true;
    engine.scenes.loadScene("5.MoldFillingScene");
    engine.step(kStep);
    Scene* scene = engine.scenes.activeScene();
    GameObject* controllerObject = scene ? scene->find("Controller") : nullptr;
    auto* station = controllerObject ? controllerObject->getComponent<MouldFillingScene>() : nullptr;
    if (!station || station->arrayOfMachines.size() != 3) {
        state.SkipWithError("station 4 did not load with its controller and machines");
        return;
    }
    auto centre = [](GameObject* o) { return o->getComponent<SpriteRenderer>()->bounds().center(); };
    while (!station->arrayOfValves.empty()) tapWorld(engine, centre(station->arrayOfValves.front()));
    for (int i = 0; i < 120; ++i) engine.step(kStep);  // the parts ride in
    std::vector<GameObject*> machines = station->arrayOfMachines;
    std::vector<GameObject*> parts = station->arrayOfItemsToBeFilled;
    for (GameObject* m : machines) tapWorld(engine, centre(m));
    if (!station->arrayOfMachines.empty()) {
        state.SkipWithError("the machines did not all start");
        return;
    }
    // The parts stay half filled, so every measured frame pours from all three machines.
    for (int i = 0; i < 80; ++i) engine.step(kStep);
    for (GameObject* p : parts) tween::pause(*p->findChild("Mixture")->getComponent<SpriteRenderer>());
    renderer.drawFrame(engine.scenes);

    for (auto _ : state) {
        engine.step(kStep);
        if (draw) {
            renderer.drawFrame(engine.scenes);
            SDL_RenderPresent(target.renderer);
        }
    }
    if (station->itemFilledCount != 0) state.SkipWithError("a part finished during the run");
    auto* pour = machines.front()->findChild("MaterialPouringPS")->getComponent<ParticleEffect>();
    if (!pour->isPlaying()) state.SkipWithError("the pour stopped during the run");
    MouldFillingScene::startValveOpening = true;
}
BENCHMARK(BM_StationFourPouringFrame)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Station 2 at its busiest: the melting machine is on (shaking, its smoke, flames and porthole running,
// the burner pulsing, the hint moving) over the wide hall. The automated player brings it there.
void BM_StationTwoMachineRunning(benchmark::State& state) {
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

    engine.scenes.loadScene("3.PlasticMelthingScene");
    engine.step(kStep);
    Scene* scene = engine.scenes.activeScene();
    GameObject* controllerObject = scene ? scene->find("Controller") : nullptr;
    auto* station = controllerObject ? controllerObject->getComponent<PlasticMeltingScene>() : nullptr;
    if (!station) {
        state.SkipWithError("station 2 did not load with its controller");
        return;
    }
    auto* lamp = station->meltingMachine->findChild("LightOffButton")->getComponent<SpriteRenderer>();
    AutoplayDriver driver;
    for (int i = 0; i < 3000 && lamp->color.g < 0.5f; ++i) {
        driver.beforeStep(engine, engine.time.frameCount);
        engine.step(kStep);
    }
    if (lamp->color.g < 0.5f) {
        state.SkipWithError("the machine never came on");
        return;
    }
    renderer.drawFrame(engine.scenes);  // warm
    for (auto _ : state) {
        engine.step(kStep);
        if (draw) {
            renderer.drawFrame(engine.scenes);
            SDL_RenderPresent(target.renderer);
        }
    }
    if (station->meltingMachineWorkDone) state.SkipWithError("the machine was switched off during the run");
}
BENCHMARK(BM_StationTwoMachineRunning)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Station 3 while the strip pages: the world-space strip of four inviting moulds sliding under the
// camera, back and forth between its first and last pages.
void BM_StationThreePagingFrame(benchmark::State& state) {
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

    MoldSelectionScene::lastPosition = MoldSelectionScene::kFirstPage;
    engine.scenes.loadScene("4.MouldSelectionScene");
    engine.step(kStep);
    Scene* scene = engine.scenes.activeScene();
    GameObject* controllerObject = scene ? scene->find("Controller") : nullptr;
    auto* station = controllerObject ? controllerObject->getComponent<MoldSelectionScene>() : nullptr;
    if (!station || !station->mainContainTransform) {
        state.SkipWithError("station 3 did not load with its controller");
        return;
    }
    Transform& strip = *station->mainContainTransform;
    renderer.drawFrame(engine.scenes);  // warm
    bool towardsEnd = true;
    long pages = 0;
    for (auto _ : state) {
        if (!tween::isTweening(strip)) {
            float x = strip.localPosition.x;
            if (x <= MoldSelectionScene::kLastPageX + 1) towardsEnd = false;
            if (x >= MoldSelectionScene::kFirstPage.x - 1) towardsEnd = true;
            if (towardsEnd)
                station->MoveTheMainContianerLeft(*station->leftArrow);
            else
                station->MoveTheMainContianerRight(*station->rightArrow);
            ++pages;
        }
        engine.step(kStep);
        if (draw) {
            renderer.drawFrame(engine.scenes);
            SDL_RenderPresent(target.renderer);
        }
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_StationThreePagingFrame)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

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

// Station 7 at its busiest: the cutting machine runs its eye cut (arm, laser spot and trail), the
// firework of the last step and a landing burst are in the air, and a face part is held and dragged
// about by the pointer. Each effect starts again when it ends, so every frame measured is this busy.
void BM_StationSevenFaceFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    HeadlessGame game;
    Engine& engine = game.engine;
    SdlRenderer& renderer = game.renderer;

    engine.scenes.loadScene("7.FaceFittingScene");
    engine.step(kStep);
    Scene* scene = engine.scenes.activeScene();
    GameObject* controllerObject = scene ? scene->find("Controller") : nullptr;
    auto* station = controllerObject ? controllerObject->getComponent<FaceFittingScene>() : nullptr;
    if (!station || station->arrayOfDraggableItems.empty()) {
        state.SkipWithError("station 7 did not load with its controller and parts");
        return;
    }
    for (int i = 0; i < 600 && station->stop; ++i) engine.step(kStep);
    if (station->stop) {
        state.SkipWithError("the machines never arrived");
        return;
    }

    // Tap the cutting machine, then bring the first part into view and hold it.
    tapWorld(engine, station->cuttingMachine->getComponent<BoxCollider2D>()->bounds().center());
    GameObject* part = station->arrayOfDraggableItems.front();
    part->transform().setPosition({-5, -2, 0});
    Vec3 start = part->getComponent<BoxCollider2D>()->bounds().center();
    for (int i = 0; i < 240 && station->stop; ++i) engine.step(kStep);
    Vec2 press = onScreen(start);
    engine.input.pointerDown(press.x, press.y);
    engine.step(kStep);
    if (station->selectedItem != part) {
        state.SkipWithError("the part was not picked up");
        return;
    }
    auto* cutter = station->cuttingMachine->getComponent<Animator>();
    renderer.drawFrame(engine.scenes);

    // A slow loop over the belt's left end, clear of the face and its slots.
    const Vec3 centre{start.x + 0.8f, start.y + 0.6f, 0};
    long frame = 0;
    for (auto _ : state) {
        if (!cutter->isPlaying()) cutter->play("CuttingMachine_EyesCuttingAnimatin");
        if (!station->fireworkPS->isAlive()) station->fireworkPS->play();
        if (!station->hitPS->isAlive()) station->hitPS->play();
        float a = static_cast<float>(frame++) * 0.05f;
        Vec2 p = onScreen({centre.x + 0.7f * std::cos(a), centre.y + 0.5f * std::sin(a), 0});
        engine.input.pointerMove(p.x, p.y);
        engine.step(kStep);
        if (draw) {
            renderer.drawFrame(engine.scenes);
            SDL_RenderPresent(game.target.renderer);
        }
    }
    if (station->selectedItem != part) state.SkipWithError("the part was dropped during the run");
    engine.input.pointerUp(press.x, press.y);
}
BENCHMARK(BM_StationSevenFaceFrame)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Station 8 at its busiest: the seventh part has just been put down, so all seven parts ride the belt
// as it moves on, the firework bursts and the picking machine lifts with its jaws opening, while the
// main machine runs its longest state. The moment is held by playing the belt's move back and forth,
// the firework again each time it ends and the state again each time it ends.
void BM_StationEightCelebrationFrame(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    HeadlessGame game;
    Engine& engine = game.engine;
    SdlRenderer& renderer = game.renderer;

    engine.scenes.loadScene("8.ScrewFittingScene");
    engine.step(kStep);
    Scene* scene = engine.scenes.activeScene();
    auto* station = scene ? scene->root().getComponentInChildren<ScrewFittingScene>(true) : nullptr;
    if (!station || !station->fireworkPS) {
        state.SkipWithError("station 8 did not load with its controller and firework");
        return;
    }

    // Fourteen taps on the machine the hand points at, through the pointer, as a child plays.
    for (int i = 0; i < 6000 && station->currentStep < 14; ++i) {
        if (station->stop) {
            engine.step(kStep);
            continue;
        }
        GameObject* machine = station->currentStep % 2 == 0 ? station->holeMachine : station->NailMachine;
        tapWorld(engine, machine->getComponent<BoxCollider2D>()->bounds().center());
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
            SDL_RenderPresent(game.target.renderer);
        }
    }
    state.counters["items_left"] = static_cast<double>(station->arrayOfItems.size());
}
BENCHMARK(BM_StationEightCelebrationFrame)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Station 10 at its busiest: the child keeps picking dresses for the second doll as it rolls in and
// after, so the firework bursts again and again and the doll's dress changes under it.
void BM_StationTenPickFrame(benchmark::State& state) {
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

    engine.scenes.loadScene("10.DollDressupScene");
    engine.step(kStep);
    Scene* scene = engine.scenes.activeScene();
    auto* station = scene ? scene->root().getComponentInChildren<DressUpScene>(true) : nullptr;
    if (!station || station->arrayOfClothes.empty()) {
        state.SkipWithError("station 10 did not load with its controller and dresses");
        return;
    }
    for (int i = 0; i < 60; ++i) engine.step(kStep);
    station->selectDressAt(0);
    station->selectHairsAt(0);
    station->sendNextDollToFront();
    renderer.drawFrame(engine.scenes);  // warm: every raster of the scene made once

    const int dresses = static_cast<int>(station->arrayOfClothes.size());
    long frame = 0;
    for (auto _ : state) {
        if (frame % 20 == 0) station->selectDressAt(static_cast<int>(frame / 20) % dresses);
        ++frame;
        engine.step(kStep);
        if (draw) {
            renderer.drawFrame(engine.scenes);
            SDL_RenderPresent(target.renderer);
        }
    }
    state.counters["doll"] = station->currentNumber;
}
BENCHMARK(BM_StationTenPickFrame)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Station 11 at its busiest: the machine running its press and lamp over a freshly boxed doll, with
// the firework of the doll before bursting and the dressed dolls waiting on the belt.
void BM_StationElevenPackingFrame(benchmark::State& state) {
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

    engine.scenes.loadScene("11.PackingDollScene");
    engine.step(kStep);
    Scene* scene = engine.scenes.activeScene();
    auto* station = scene ? scene->root().getComponentInChildren<DollPackingScene>(true) : nullptr;
    if (!station) {
        state.SkipWithError("station 11 did not load with its controller");
        return;
    }
    for (int i = 0; i < 60; ++i) engine.step(kStep);
    station->sendCurrentDollInsideTheBox();
    for (int i = 0; i < 65 && station->stop; ++i) engine.step(kStep);
    auto* button = station->packingMachineButton;
    auto* machine = station->packingMachine->getComponent<Animator>();
    if (station->stop || !button || !machine) {
        state.SkipWithError("the doll never arrived under the machine");
        return;
    }
    Vec2 press = onScreen(button->transform().position());
    engine.input.pointerDown(press.x, press.y);
    engine.step(kStep);
    engine.input.pointerUp(press.x, press.y);
    engine.step(kStep);
    if (!machine->enabled()) {
        state.SkipWithError("the machine did not start");
        return;
    }
    renderer.drawFrame(engine.scenes);

    long frame = 0;
    for (auto _ : state) {
        // Keep the machine running and the firework bursting, as in the second of packing.
        machine->setEnabled(true);
        if (frame++ % 90 == 0 && station->fireworkPS) station->fireworkPS->play();
        engine.step(kStep);
        if (draw) {
            renderer.drawFrame(engine.scenes);
            SDL_RenderPresent(target.renderer);
        }
    }
}
BENCHMARK(BM_StationElevenPackingFrame)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Station 12 at its busiest: the full carton, the three boxed dolls inside it, held and dragged about
// over the dock, every sprite and sprite mesh of it raised, the hint looping by the truck.
void BM_StationTwelveCartonDragFrame(benchmark::State& state) {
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

    engine.scenes.loadScene("12.LoadingDollToTruckScene");
    engine.step(kStep);
    Scene* scene = engine.scenes.activeScene();
    auto* station = scene ? scene->root().getComponentInChildren<LoadToTruckScene>(true) : nullptr;
    if (!station) {
        state.SkipWithError("station 12 did not load with its controller");
        return;
    }
    GameObject* carton = station->BoxToPutIn;
    auto centreOf = [](GameObject* o) { return o->getComponent<SpriteRenderer>()->bounds().center(); };
    auto drag = [&](Vec3 from, Vec3 to) {
        Vec2 a = onScreen(from);
        engine.input.pointerDown(a.x, a.y);
        engine.step(kStep);
        for (int i = 1; i <= 6; ++i) {
            Vec2 p = onScreen(Vec3::lerp(from, to, i / 6.0f));
            engine.input.pointerMove(p.x, p.y);
            engine.step(kStep);
        }
    };
    for (int k = 0; k < 3 && !station->arrayOfPackedDolls.empty(); ++k) {
        drag(centreOf(station->arrayOfPackedDolls.front()), centreOf(carton));
        Vec2 up = onScreen(centreOf(carton));
        engine.input.pointerUp(up.x, up.y);
        for (int i = 0; i < 200; ++i) engine.step(kStep);
    }
    if (!station->arrayOfPackedDolls.empty()) {
        state.SkipWithError("the dolls did not go into the carton");
        return;
    }
    const Vec3 start = centreOf(carton);
    drag(start, start + Vec3{0, 1.5f, 0});
    if (station->selectedItem != carton) {
        state.SkipWithError("the carton was not picked up");
        return;
    }
    renderer.drawFrame(engine.scenes);

    // A slow loop over the dock, clear of the truck.
    const Vec3 centre = start + Vec3{-1.0f, 1.5f, 0};
    long frame = 0;
    for (auto _ : state) {
        float a = static_cast<float>(frame++) * 0.05f;
        Vec2 p = onScreen({centre.x + 1.0f * std::cos(a), centre.y + 1.0f * std::sin(a), 0});
        engine.input.pointerMove(p.x, p.y);
        engine.step(kStep);
        if (draw) {
            renderer.drawFrame(engine.scenes);
            SDL_RenderPresent(target.renderer);
        }
    }
    if (station->selectedItem != carton) state.SkipWithError("the carton was dropped during the run");
}
BENCHMARK(BM_StationTwelveCartonDragFrame)->ArgName("draw")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pm

BENCHMARK_MAIN();
