// The station benchmark's first-second cases: each station's first 60 frames in a window, the
// switch frame included, when the scene's art has to be made and go up. "start" 1 comes in as the
// road does, through the loading screen (which reads the station's art on the workers while its bar
// fills, after the last station's art has gone); "start" 0 is a start straight into the station with
// nothing made, as `--scene` starts. One benchmark iteration is one frame, three first seconds a
// run; between seconds the game is taken back to before the station, outside the timing.
#include <benchmark/benchmark.h>

#include <optional>

#include "shell/loading_scene.h"
#include "shell/scene_table.h"
#include "station/station_bench.h"

namespace pm::bench {
namespace {

constexpr long kFirstSecond = 60;

struct Station {
    int number;
    const char* scene;
};
constexpr Station kStations[] = {
    {1, "2.WastePlasticCollectionScene"},
    {2, "3.PlasticMelthingScene"},
    {3, "4.MouldSelectionScene"},
    {4, "5.MoldFillingScene"},
    {5, "6.0.MouldCoolingScene"},
    {6, "6.1.MouldPouringOutScene"},
    {7, "7.FaceFittingScene"},
    {8, "8.ScrewFittingScene"},
    {9, "9.DollAssemblingScene"},
    {10, "10.DollDressupScene"},
    {11, "11.PackingDollScene"},
    {12, "12.LoadingDollToTruckScene"},
    {13, "13.DeliveryToShopScene"},
};

std::optional<int> sceneNumberOf(const std::string& scene) {
    for (int n = 0; n <= kLastStationNumber + 4; ++n)
        if (sceneNameForNumber(n) == scene) return n;
    return std::nullopt;
}

// As the game installs it for a window: the loading screen's time prepares the next scene.
void prewarmWithCurrentRenderer(const std::string& name) {
    SdlRenderer* renderer = SdlRenderer::current();
    std::string errors;
    if (renderer)
        if (std::unique_ptr<Scene> next = loadSceneFile(name, errors)) renderer->prepare(*next);
}

// The state the road leaves for a station's first visit.
void firstVisit() {
    MoldSelectionScene::lastPosition = MoldSelectionScene::kFirstPage;
    MouldFillingScene::startValveOpening = true;
}

void BM_StationFirstSecond(benchmark::State& state, Station station) {
    const bool throughLoading = state.range(0) != 0;
    StationGame game(state, true);
    if (!game.ready()) return;
    game.setShotKind(throughLoading ? "first-second-through-loading" : "first-second-cold");
    Engine& engine = game.engine;
    SpriteRasterCache& rasters = game.renderer().rasters();
    const std::optional<int> number = sceneNumberOf(station.scene);
    if (!number) {
        state.SkipWithError("the station's scene has no number in the scene table");
        return;
    }
    setScenePrewarmer(prewarmWithCurrentRenderer);

    // Back to before the station: the art made so far goes, then either the loading screen plays up
    // to the frame that switches, or the station is asked for straight away.
    auto before = [&]() -> bool {
        rasters.waitForWorkers();
        rasters.clear();
        firstVisit();
        if (!throughLoading) {
            engine.scenes.loadScene(station.scene);
            return true;
        }
        LoadingScene::LoadScene(*number);
        for (int i = 0; i < 30 * 60; ++i) {
            Scene* active = engine.scenes.activeScene();
            if (engine.scenes.loadPending() && active && active->name() == kLoadingScene) return true;
            engine.step(kStep);
            game.renderer().drawFrame(engine.scenes);
            SDL_RenderPresent(game.renderer().sdl());
        }
        return false;
    };

    long frame = 0;
    long unfinished = 0, seconds = 0;
    for (auto _ : state) {
        if (frame++ % kFirstSecond == 0) {
            state.PauseTiming();
            if (frame > 1 && rasters.busy()) ++unfinished;
            bool ready = before();
            ++seconds;
            state.ResumeTiming();
            if (!ready) {
                state.SkipWithError("the loading screen never went on to the station");
                break;
            }
        }
        game.frame();
    }
    Scene* active = engine.scenes.activeScene();
    if (!active || active->name() != station.scene) state.SkipWithError("the station did not load");
    // Seconds that ended with art still being made or going up.
    state.counters["unfinished"] = seconds > 1 ? static_cast<double>(unfinished) / (seconds - 1) : 0;
    setScenePrewarmer(nullptr);
}

const bool kRegistered = [] {
    for (const Station& s : kStations) {
        std::string name = "BM_StationFirstSecond/station:" + std::to_string(s.number);
        benchmark::RegisterBenchmark(name.c_str(), BM_StationFirstSecond, s)
            ->ArgName("start")
            ->Arg(1)
            ->Arg(0)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(framesOf(3 * kFirstSecond))
            ->UseRealTime()
            ->MeasureProcessCPUTime();
    }
    return true;
}();

}  // namespace
}  // namespace pm::bench
