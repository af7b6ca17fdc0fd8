// The tween pass over 10,000 live tweens of mixed kinds, one frame's advance per iteration. The second
// argument hangs half the tweened objects under a parent of their own, so world-space tweens also pay
// for walking the hierarchy; without it the figure is mostly the tween library's own cost.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/camera_tweens.h"
#include "platform/tween/tween_api.h"

namespace pm {
namespace {

// Measures one advance of the tween manager with a fixed set of endless tweens. BM_TweenPass gives
// the engine a loader that creates the objects and hands each to makeTween, which picks one of ten
// kinds by index. Finishing the pending load creates the tweens, a tiny first advance starts them,
// and only then does timing begin. Tint gives the colour tweens a value to write to.
struct Tint : Cloneable<Tint> {
    Color color = Color::white();
};

// Every tween loops for ever, so the count stays the same across iterations.
void makeTween(int i, GameObject& o, Tint& tint, Camera& cam) {
    Transform& t = o.transform();
    // Durations run from 0.5 to 2 seconds in quarter steps, so the loops do not all turn round on
    // the same frame.
    float d = 0.5f + static_cast<float>(i % 7) * 0.25f;
    Vec3 to{static_cast<float>(i % 13), static_cast<float>(i % 5), 0};
    switch (i % 10) {
        case 0:
            tween::move(t, to, d).loops(-1, LoopType::Yoyo);
            break;
        case 1:
            tween::localMoveX(t, to.x, d).loops(-1, LoopType::Restart).ease(Ease::Linear);
            break;
        case 2:
            tween::jump(t, to, 1.5f, 2, d).loops(-1, LoopType::Yoyo);
            break;
        case 3:
            tween::rotate(t, {0, 0, 170}, d).loops(-1, LoopType::Yoyo).ease(Ease::InOutSine);
            break;
        case 4:
            tween::rotateBy(t, {0, 0, 360}, d).loops(-1, LoopType::Incremental).ease(Ease::Linear);
            break;
        case 5:
            tween::punchRotation(t, {0, 0, 20}, d).loops(-1);
            break;
        case 6:
            tween::shakeRotation(t, 10, d).loops(-1);
            break;
        case 7:
            tween::scale(t, 1.2f, d).loops(-1, LoopType::Yoyo).ease(Ease::OutBack);
            break;
        case 8:
            // The getter and setter hold a reference to tint, so the component must outlive its
            // tween; the scene owns it through its object.
            tween::value(
                tint, [&tint] { return tint.color; }, [&tint](Color c) { tint.color = c; },
                Color{1, 0.5f, 0, 0.5f}, d)
                .loops(-1, LoopType::Yoyo);
            break;
        default:
            // Every tenth tween drives the one shared camera, so with 10,000 tweens a thousand of
            // them write the same size.
            tween::orthoSize(cam, 4, d).loops(-1, LoopType::Yoyo).ease(Ease::OutElastic);
            break;
    }
}

void BM_TweenPass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool parented = state.range(1) != 0;
    Engine engine;
    engine.scenes.setLoader([&](const std::string& name, std::string&) {
        auto scene = std::make_unique<Scene>(name);
        GameObject& camObject = scene->add(std::make_unique<GameObject>("Camera"));
        Camera& cam = camObject.addComponent<Camera>();
        GameObject* parent = nullptr;
        for (int i = 0; i < count; ++i) {
            // Objects go in pairs: an even index makes a new holder but stays at the top level
            // itself, and the odd index after it goes under that holder. Starting at 0 means
            // parent is set before it is first used.
            if (parented && i % 2 == 0) {
                parent = &scene->add(std::make_unique<GameObject>("holder"));
                parent->transform().localPosition = {1, 2, 0};
            }
            GameObject& o = parented && i % 2 == 1 ? parent->addChild(std::make_unique<GameObject>("o"))
                                                   : scene->add(std::make_unique<GameObject>("o"));
            makeTween(i, o, o.addComponent<Tint>(), cam);
        }
        return scene;
    });
    engine.scenes.loadScene("bench");
    engine.scenes.finishPendingLoad();
    // Keeps the work of a tween's first tick out of the timed loop.
    engine.tweens.advance(0.001f);  // all started
    for (auto _ : state) engine.tweens.advance(1.0f / 60);
    if (engine.tweens.liveCount() != static_cast<std::size_t>(count)) state.SkipWithError("tweens were lost");
    // Counts one item per tween per frame, so 600 iterations over 10,000 tweens report 6,000,000
    // items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenPass)
    ->ArgNames({"tweens", "parented"})
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pm

BENCHMARK_MAIN();
