// One whole frame (Engine::step) of a scene of 500 objects in a tree, a fifth of them with a small
// behaviour, and 1,000 live tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_api.h"

namespace pm {
namespace {

// About what a station's idle controller does: a little arithmetic on its transform.
struct Idler : Cloneable<Idler, Behaviour> {
    float phase = 0;
    void update() override {
        phase += 0.01f;
        if (phase > 1) phase -= 1;
        transform().localScale.z = 1 + phase * 0.001f;
    }
};

// Five levels of four-way branching, cut off at `count` objects.
void grow(GameObject& at, int depth, int& remaining) {
    for (int k = 0; k < 4 && remaining > 0 && depth < 5; ++k) {
        GameObject& child = at.addChild(std::make_unique<GameObject>("node"));
        child.transform().localPosition = {static_cast<float>(k) - 1.5f, 0.5f, 0};
        if (remaining % 5 == 0) child.addComponent<Idler>();
        --remaining;
        grow(child, depth + 1, remaining);
    }
}

void BM_Frame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    Engine engine;
    engine.scenes.setLoader([&](const std::string& name, std::string&) {
        auto scene = std::make_unique<Scene>(name);
        scene->add(std::make_unique<GameObject>("Main Camera")).addComponent<Camera>();
        int remaining = objects - 1;
        while (remaining > 0) {
            GameObject& top = scene->add(std::make_unique<GameObject>("root"));
            --remaining;
            grow(top, 1, remaining);
        }
        return scene;
    });
    engine.scenes.loadScene("bench");
    engine.step(1.0f / 60);  // loads the scene, wakes and starts the behaviours

    auto all = engine.scenes.activeScene()->root().getComponentsInChildren<Transform>();
    for (int i = 0; i < tweens; ++i) {
        Transform& t = *all[1 + static_cast<std::size_t>(i) % (all.size() - 1)];
        float d = 0.5f + static_cast<float>(i % 5) * 0.3f;
        switch (i % 4) {
            case 0:
                tween::localMove(t, {1, 1, 0}, d).loops(-1, LoopType::Yoyo);
                break;
            case 1:
                tween::rotateBy(t, {0, 0, 90}, d).loops(-1, LoopType::Incremental);
                break;
            case 2:
                tween::scale(t, 1.1f, d).loops(-1, LoopType::Yoyo);
                break;
            default:
                tween::move(t, {0, 2, 0}, d).loops(-1, LoopType::Yoyo).ease(Ease::InOutQuad);
                break;
        }
    }
    for (auto _ : state) engine.step(1.0f / 60);
    if (engine.tweens.liveCount() != static_cast<std::size_t>(tweens))
        state.SkipWithError("tweens were lost");
    state.counters["objects"] = static_cast<double>(all.size());
}
BENCHMARK(BM_Frame)->Args({500, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pm

BENCHMARK_MAIN();
