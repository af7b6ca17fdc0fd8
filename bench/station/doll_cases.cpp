// The station benchmark's cases for stations 7 to 9, where the doll is made: each station at its busiest
// ordinary moment, described above its case.
#include <benchmark/benchmark.h>

#include "station/station_bench.h"

namespace pm::bench {
namespace {

// Station 7 at its busiest: the cutting machine runs its eye cut (arm, laser spot and trail), the
// firework of the last step and a landing burst are in the air, and a face part is held and dragged
// about by the pointer. Each effect starts again when it ends, so every frame measured is this busy.
void BM_StationSevenFaceFrame(benchmark::State& state) {
    StationGame game(state);
    if (!game.ready()) return;
    Engine& engine = game.engine;

    auto* station = game.open<FaceFittingScene>("7.FaceFittingScene");
    if (!station || station->arrayOfDraggableItems.empty()) {
        state.SkipWithError("station 7 did not load with its controller and parts");
        return;
    }
    for (int i = 0; i < 600 && station->stop; ++i) engine.step(kStep);
    if (station->stop) {
        state.SkipWithError("the machines never arrived");
        return;
    }

    // The child makes the face, tapping each step's machine in turn; then the belt brings the parts,
    // which answer once it stands still.
    const auto steps = static_cast<int>(kFaceSteps.size());
    for (int i = 0; i < 6000 && station->stepToMakeFace < steps; ++i) {
        if (station->stop) {
            engine.step(kStep);
            continue;
        }
        const FaceStep& step = kFaceSteps[static_cast<std::size_t>(station->stepToMakeFace)];
        GameObject* machine =
            step.machine == FaceMachine::Cutting ? station->cuttingMachine : station->GlueMachine;
        tapWorld(engine, machine->getComponent<BoxCollider2D>()->bounds().center());
    }
    Transform& belt = station->beltsTranform->transform();
    for (int i = 0; i < 900 && (station->stop || tween::isTweening(belt)); ++i) engine.step(kStep);
    engine.step(kStep);
    if (station->stepToMakeFace < steps || station->stop) {
        state.SkipWithError("the face was never made");
        return;
    }
    // Hold the first part where the belt brought it.
    GameObject* part = station->arrayOfDraggableItems.front();
    Vec3 start = part->getComponent<BoxCollider2D>()->bounds().center();
    Vec2 press = onScreen(start);
    engine.input.pointerDown(press.x, press.y);
    engine.step(kStep);
    if (station->selectedItem != part) {
        state.SkipWithError("the part was not picked up");
        return;
    }
    auto* cutter = station->cuttingMachine->getComponent<Animator>();
    game.settle();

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
        game.frame();
    }
    if (station->selectedItem != part) state.SkipWithError("the part was dropped during the run");
    engine.input.pointerUp(press.x, press.y);
}
STATION_CASE(BM_StationSevenFaceFrame);

// Station 8 at its busiest: the seventh part has just been put down, so all seven parts ride the belt
// as it moves on, the firework bursts and the picking machine lifts with its jaws opening, while the
// main machine runs its longest state. The moment is held by playing the belt's move back and forth,
// the firework again each time it ends and the state again each time it ends.
void BM_StationEightCelebrationFrame(benchmark::State& state) {
    StationGame game(state);
    if (!game.ready()) return;
    Engine& engine = game.engine;

    auto* station = game.open<ScrewFittingScene>("8.ScrewFittingScene");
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
    game.settle();

    for (auto _ : state) {
        if (!station->fireworkPS->isAlive()) station->fireworkPS->play();
        if (!station->mainMachineComponent->isPlaying()) station->mainMachineComponent->play("Nailing_5");
        game.frame();
    }
    state.counters["items_left"] = static_cast<double>(station->arrayOfItems.size());
}
STATION_CASE(BM_StationEightCelebrationFrame);

// Station 9 at its busiest: a part held and dragged about over the hall while the doll's shadows,
// the belt and the hand with its crate stand in view.
void BM_StationNineDragFrame(benchmark::State& state) {
    StationGame game(state);
    if (!game.ready()) return;
    Engine& engine = game.engine;

    auto* station = game.open<RobotAssemblingScene>("9.DollAssemblingScene");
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
    game.settle();

    // A loop over the middle of the hall, clear of the doll.
    const Vec3 centre{-0.5f, 1.0f, 0};
    long frame = 0;
    for (auto _ : state) {
        float a = static_cast<float>(frame++) * 0.05f;
        Vec2 p = onScreen({centre.x + 1.2f * std::cos(a), centre.y + 1.2f * std::sin(a), 0});
        engine.input.pointerMove(p.x, p.y);
        game.frame();
    }
    if (station->selectedItem != part) state.SkipWithError("the part was dropped during the run");
    engine.input.pointerUp(press.x, press.y);
}
STATION_CASE(BM_StationNineDragFrame);

}  // namespace
}  // namespace pm::bench
