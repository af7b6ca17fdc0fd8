// The station benchmark's cases for stations 10 to 13, dressing, packing, loading and the delivery: each
// station at its busiest ordinary moment, described above its case.
#include <benchmark/benchmark.h>

#include "platform/ui/screen_point.h"
#include "station/station_bench.h"
#include "stations/shipping/delivery_to_shop_scene.h"

namespace pm::bench {
namespace {

// Station 10 at its busiest: the child keeps picking dresses for the second doll as it rolls in and
// after, so the firework bursts again and again and the doll's dress changes under it.
void BM_StationTenPickFrame(benchmark::State& state) {
    StationGame game(state);
    if (!game.ready()) return;
    Engine& engine = game.engine;

    auto* station = game.open<DressUpScene>("10.DollDressupScene");
    if (!station || station->arrayOfClothes.empty()) {
        state.SkipWithError("station 10 did not load with its controller and dresses");
        return;
    }
    for (int i = 0; i < 60; ++i) engine.step(kStep);
    station->selectDressAt(0);
    station->selectHairsAt(0);
    station->sendNextDollToFront();
    game.settle();

    const int dresses = static_cast<int>(station->arrayOfClothes.size());
    long frame = 0;
    for (auto _ : state) {
        if (frame % 20 == 0) station->selectDressAt(static_cast<int>(frame / 20) % dresses);
        ++frame;
        game.frame();
    }
    state.counters["doll"] = station->currentNumber;
}
STATION_CASE(BM_StationTenPickFrame);

// Station 11 at its busiest: the machine running its press and lamp over a freshly boxed doll, with
// the firework of the doll before bursting and the dressed dolls waiting on the belt.
void BM_StationElevenPackingFrame(benchmark::State& state) {
    StationGame game(state);
    if (!game.ready()) return;
    Engine& engine = game.engine;

    auto* station = game.open<DollPackingScene>("11.PackingDollScene");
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
    game.settle();

    long frame = 0;
    for (auto _ : state) {
        // Keep the machine running and the firework bursting, as in the second of packing.
        machine->setEnabled(true);
        if (frame++ % 90 == 0 && station->fireworkPS) station->fireworkPS->play();
        game.frame();
    }
}
STATION_CASE(BM_StationElevenPackingFrame);

// Station 12 at its busiest: the full carton, the three boxed dolls inside it, held and dragged about
// over the dock, every sprite and sprite mesh of it raised, the hint looping by the truck.
void BM_StationTwelveCartonDragFrame(benchmark::State& state) {
    StationGame game(state);
    if (!game.ready()) return;
    Engine& engine = game.engine;

    auto* station = game.open<LoadToTruckScene>("12.LoadingDollToTruckScene");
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
    game.settle();

    // A slow loop over the dock, clear of the truck.
    const Vec3 centre = start + Vec3{-1.0f, 1.5f, 0};
    long frame = 0;
    for (auto _ : state) {
        float a = static_cast<float>(frame++) * 0.05f;
        Vec2 p = onScreen({centre.x + 1.0f * std::cos(a), centre.y + 1.0f * std::sin(a), 0});
        engine.input.pointerMove(p.x, p.y);
        game.frame();
    }
    if (station->selectedItem != carton) state.SkipWithError("the carton was dropped during the run");
}
STATION_CASE(BM_StationTwelveCartonDragFrame);

// Station 13 at its busiest: the truck has arrived, the camera has settled on the shop, the firework
// bursts and the end panel shows.
void BM_StationThirteenArrivalFrame(benchmark::State& state) {
    StationGame game(state);
    if (!game.ready()) return;
    Engine& engine = game.engine;

    auto* station = game.open<DeliveryToShopScene>("13.DeliveryToShopScene");
    if (!station || !station->truckMovementButton || !station->finalButtonPanel) {
        state.SkipWithError("station 13 did not load with its controller, button and end panel");
        return;
    }
    for (int i = 0; i < 30; ++i) engine.step(kStep);
    // The child holds the drive button until the truck is at the shop (a minute at most).
    auto held = screenPointOf(*station->truckMovementButton);
    if (!held) {
        state.SkipWithError("the drive button is not on screen");
        return;
    }
    engine.input.pointerDown(held->x, held->y);
    for (int i = 0; i < 60 * 60 && !station->finalButtonPanel->activeInHierarchy(); ++i) engine.step(kStep);
    engine.input.pointerUp(held->x, held->y);
    if (!station->finalButtonPanel->activeInHierarchy()) {
        state.SkipWithError("the truck did not reach the shop");
        return;
    }
    game.settle();

    const long made = game.renderer().rasters().stats().rasterised;
    for (auto _ : state) game.frame();
    // Rasters made during the run: a frame that keeps making them is the cost to look at.
    state.counters["rasters"] =
        benchmark::Counter(static_cast<double>(game.renderer().rasters().stats().rasterised - made),
                           benchmark::Counter::kAvgIterations);
}
STATION_CASE(BM_StationThirteenArrivalFrame);

}  // namespace
}  // namespace pm::bench
