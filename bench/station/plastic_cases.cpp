// The station benchmark's cases for stations 1 to 6, from the street to the moulds: each station at its
// busiest ordinary moment, described above its case.
#include <benchmark/benchmark.h>

#include "station/station_bench.h"

namespace pm::bench {
namespace {

// Station 1: the truck has arrived, one bottle is held and dragged about by the pointer while the
// other bottles pulse.
void BM_StationOneDragFrame(benchmark::State& state) {
    StationGame game(state);
    if (!game.ready()) return;
    Engine& engine = game.engine;

    auto* station = game.open<WastePlasticCollectionScene>("2.WastePlasticCollectionScene");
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
    game.settle();

    // A slow loop over the pavement and the sky, clear of the truck's bed.
    const Vec3 centre{start.x + 1.2f, start.y + 1.4f, 0};
    long frame = 0;
    for (auto _ : state) {
        float a = static_cast<float>(frame++) * 0.05f;
        Vec2 p = onScreen({centre.x + 1.2f * std::cos(a), centre.y + 1.2f * std::sin(a), 0});
        engine.input.pointerMove(p.x, p.y);
        game.frame();
    }
    if (station->selectedItem != bottle) state.SkipWithError("the bottle was dropped during the run");
    Vec3 now = bottle->transform().position();
    if (std::abs(now.x - start.x) + std::abs(now.y - start.y) < 0.5f)
        state.SkipWithError("the bottle did not follow the pointer");
    state.counters["bottles_left"] = static_cast<double>(station->arrayOfBottlesToDrag.size());
    engine.input.pointerUp(press.x, press.y);
}
STATION_CASE(BM_StationOneDragFrame);

// Station 2 at its busiest: the melting machine is on (shaking, its smoke, flames and porthole running,
// the burner pulsing, the hint moving) over the wide hall. The automated player brings it there.
void BM_StationTwoMachineRunning(benchmark::State& state) {
    StationGame game(state);
    if (!game.ready()) return;
    Engine& engine = game.engine;

    auto* station = game.open<PlasticMeltingScene>("3.PlasticMelthingScene");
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
    game.settle();
    for (auto _ : state) {
        game.frame();
    }
    if (station->meltingMachineWorkDone) state.SkipWithError("the machine was switched off during the run");
}
STATION_CASE(BM_StationTwoMachineRunning);

// Station 3 while the strip pages: the world-space strip of four inviting moulds sliding under the
// camera, back and forth between its first and last pages.
void BM_StationThreePagingFrame(benchmark::State& state) {
    StationGame game(state);
    if (!game.ready()) return;
    Engine& engine = game.engine;

    MoldSelectionScene::lastPosition = MoldSelectionScene::kFirstPage;
    auto* station = game.open<MoldSelectionScene>("4.MouldSelectionScene");
    if (!station || !station->mainContainTransform) {
        state.SkipWithError("station 3 did not load with its controller");
        return;
    }
    Transform& strip = *station->mainContainTransform;
    game.settle();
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
        game.frame();
    }
    state.counters["pages"] = static_cast<double>(pages);
}
STATION_CASE(BM_StationThreePagingFrame);

// Station 4 at its busiest: all three machines pour at once into the parts below them, their knobs
// turned and needles swung, the hall and the belt behind.
void BM_StationFourPouringFrame(benchmark::State& state) {
    StationGame game(state);
    if (!game.ready()) return;
    Engine& engine = game.engine;

    MouldFillingScene::startValveOpening = true;
    auto* station = game.open<MouldFillingScene>("5.MoldFillingScene");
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
    game.settle();

    for (auto _ : state) {
        game.frame();
    }
    if (station->itemFilledCount != 0) state.SkipWithError("a part finished during the run");
    auto* pour = machines.front()->findChild("MaterialPouringPS")->getComponent<ParticleEffect>();
    if (!pour->isPlaying()) state.SkipWithError("the pour stopped during the run");
    MouldFillingScene::startValveOpening = true;
}
STATION_CASE(BM_StationFourPouringFrame);

// Station 5 with its cooling machine running. A cooling lasts 2 s: when one ends the scene is opened
// again and the machine pressed anew, outside the timing.
void BM_StationFiveCoolingFrame(benchmark::State& state) {
    StationGame game(state);
    if (!game.ready()) return;
    Engine& engine = game.engine;

    MouldCoolingScene* station = nullptr;
    auto startCooling = [&]() -> bool {
        station = game.open<MouldCoolingScene>("6.0.MouldCoolingScene");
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
    game.settle();

    long frames = 0;
    for (auto _ : state) {
        if (++frames % 80 == 0) {  // before the 2 s cooling ends
            state.PauseTiming();
            bool started = startCooling();
            game.settle();  // the scene opened anew: its fade-in goes
            state.ResumeTiming();
            if (!started) {
                state.SkipWithError("the machine did not start again");
                break;
            }
        }
        game.frame();
    }
}
STATION_CASE(BM_StationFiveCoolingFrame);

// Station 6 while the belt moves on after a piece has been lifted out. Frames outside that second
// (the gripper going down and up, a new tap, a fresh scene after the last mould) run untimed.
void BM_StationSixBeltMoveFrame(benchmark::State& state) {
    StationGame game(state);
    if (!game.ready()) return;
    Engine& engine = game.engine;

    MouldPouringOutScene* station = nullptr;
    auto open = [&]() -> bool {
        station = game.open<MouldPouringOutScene>("6.1.MouldPouringOutScene");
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
    game.settle();

    for (auto _ : state) {
        if (!tween::isTweening(*station->beltTransform)) {
            state.PauseTiming();
            bool moving = toTheBeltMove();
            game.settle();  // after the last mould the scene opens anew: its fade-in goes
            state.ResumeTiming();
            if (!moving) {
                state.SkipWithError("the belt did not move on again");
                break;
            }
        }
        game.frame();
    }
}
STATION_CASE(BM_StationSixBeltMoveFrame);

}  // namespace
}  // namespace pm::bench
