/*
 * Drives one frame at a time and keeps a global pointer to the engine in use, with the shared
 * random source and clock switched along with it. step() sets the clocks before anything else
 * runs, then hands control to the passes in a fixed order. Those passes gather weak handles first
 * and call through them afterwards, because the called code may destroy objects or change the
 * hierarchy. The object under a press is remembered between frames, so drag and release go to what
 * was pressed.
 */
#include "platform/app/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/app/trace.h"
#include "platform/core/behaviour.h"
#include "platform/core/collider.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"

namespace pm {

namespace {
Engine* g_engine = nullptr;

// Visits parents before their children. An inactive object cuts off its whole subtree, even
// children that are active themselves.
template <class Fn>
void walkActive(GameObject& o, Fn&& fn) {
    if (!o.activeSelf()) return;
    fn(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) walkActive(*o.child(i), fn);
}
}  // namespace

Engine::Engine(std::uint64_t seed) : random(seed), previous_(g_engine) {
    g_engine = this;
    Random::setShared(&random);
    Time::setCurrent(&time);
    scenes.onSceneLoaded = [](Scene& s) { Trace::write("scene", {{"name", s.name()}}); };
}

// Engines nest like a stack: the one created last must be destroyed first, or the restored pointer
// would name the wrong engine.
Engine::~Engine() {
    g_engine = previous_;
    Random::setShared(previous_ ? &previous_->random : nullptr);
    Time::setCurrent(previous_ ? &previous_->time : nullptr);
}

Engine* Engine::current() {
    return g_engine;
}

// Needs a living engine; current() is the call for code that must cope with null.
Engine& engine() {
    assert(g_engine && "no engine is running");
    return *g_engine;
}

void Engine::step(float realDelta) {
    time.unscaledDelta = realDelta;
    // With realDelta 0.02 and timeScale 0.5, game time gains 0.01 while realtime gains 0.02;
    // paused, game time gains 0 and realtime still 0.02.
    time.delta = time.paused ? 0.0f : realDelta * time.timeScale;
    time.time += time.delta;
    time.realtime += realDelta;
    ++time.frameCount;
    sequences.gameNow = time.time;
    sequences.realNow = time.realtime;
    Trace::setClock(time.frameCount, time.time);

    input.beginFrame();
    for (auto& phase : inputPhase) phase();
    // Comes before the behaviours are gathered, so the walk below sees the containers as the
    // switch left them.
    scenes.finishPendingLoad();
    runStartAndUpdate();
    dispatchColliderPointer();
    for (auto& phase : pointerPhase) phase();
    tweens.advance(time.delta);
    sequences.resumeDue(time.time, time.realtime);
    advanceAnimated();
    scenes.flushDestroys();
}

void Engine::runStartAndUpdate() {
    // A snapshot: behaviours added during these passes wait for the next frame, and destroyed ones
    // read as null.
    std::vector<Weak<Behaviour>> live;
    for (GameObject* c : scenes.containers())
        walkActive(*c, [&](GameObject& o) {
            for (auto& comp : o.components())
                if (auto* b = dynamic_cast<Behaviour*>(comp.get())) live.emplace_back(b);
        });
    // Every awake of the frame runs before any start, and every start before any update.
    for (auto& h : live)
        if (Behaviour* b = h.get(); b && !b->awoken() && b->gameObject().activeInHierarchy()) {
            b->markAwoken();
            b->awake();
        }
    // A disabled behaviour on an active object is awoken above, but its start waits here until it
    // is enabled.
    for (auto& h : live)
        if (Behaviour* b = h.get(); b && b->awoken() && !b->started() && b->isActiveAndEnabled()) {
            b->markStarted();
            b->start();
        }
    for (auto& h : live)
        if (Behaviour* b = h.get(); b && b->started() && b->isActiveAndEnabled()) b->update();
}

void Engine::dispatchColliderPointer() {
    auto deliver = [](GameObject& o, auto&& call) {
        std::vector<Weak<Behaviour>> targets;
        for (auto& comp : o.components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) targets.emplace_back(b);
        // Checked again at each call, since an earlier handler may have destroyed or disabled a
        // later target.
        for (auto& t : targets)
            if (Behaviour* b = t.get(); b && b->isActiveAndEnabled()) call(*b);
    };
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec2 p = input.position();
    Vec3 world = cam->screenToWorld({p.x, p.y, 0});
    world.z = 0;
    PointerEvent ev{p, world};

    if (input.pressedThisFrame()) {
        // The topmost hit wins: the highest drawn layer and order on its object, later in the
        // hierarchy on a tie.
        GameObject* best = nullptr;
        Component::SortKey bestKey{};
        std::size_t bestIndex = 0, index = 0;
        std::vector<GameObject*> order;
        for (GameObject* c : scenes.containers()) walkActive(*c, [&](GameObject& o) { order.push_back(&o); });
        for (GameObject* o : order) {
            ++index;
            auto* col = o->getComponent<Collider2D>();
            if (!col || !col->isActiveAndEnabled() || !col->overlapPoint(world)) continue;
            Component::SortKey key{};
            // The first enabled component that supplies a key decides for the object; if none
            // does, the default key stands.
            for (auto& comp : o->components())
                if (comp->enabled() && comp->sortKey(key)) break;
            // Layer outranks order: layer 3, order 0 beats layer 2, order 5.
            bool above = !best || key.layer > bestKey.layer ||
                         (key.layer == bestKey.layer && key.order > bestKey.order) ||
                         (key.layer == bestKey.layer && key.order == bestKey.order && index > bestIndex);
            if (above) best = o, bestKey = key, bestIndex = index;
        }
        // Stored even when null, so a press on empty space forgets the former target.
        pressedColliderObject_ = best;
        if (best) deliver(*best, [&](Behaviour& b) { b.onPointerDown(ev); });
        return;
    }
    // No overlap test from here on: the pressed object gets drag and release even when the pointer
    // has left its collider.
    GameObject* pressed = pressedColliderObject_.get();
    if (!pressed) return;
    if (input.releasedThisFrame()) {
        pressedColliderObject_.reset();
        deliver(*pressed, [&](Behaviour& b) { b.onPointerUp(ev); });
    } else if (input.held()) {
        deliver(*pressed, [&](Behaviour& b) { b.onPointerDrag(ev); });
    }
}

void Engine::advanceAnimated() {
    std::vector<Weak<Component>> animated;
    for (GameObject* c : scenes.containers())
        walkActive(*c, [&](GameObject& o) {
            for (auto& comp : o.components())
                if (comp->advances() && comp->enabled()) animated.emplace_back(comp.get());
        });
    for (auto& h : animated)
        if (Component* c = h.get()) c->advance(time.delta, time.unscaledDelta);
}

void destroy(GameObject* object) {
    if (object) engine().scenes.destroy(*object);
}

void destroyImmediate(GameObject* object) {
    if (object) SceneManager::destroyImmediate(*object);
}

// Returns null when no parent is given and no scene is active.
GameObject* instantiate(const GameObject& original, GameObject* parent) {
    GameObject* holder = parent;
    if (!holder) {
        Scene* s = engine().scenes.activeScene();
        if (!s) return nullptr;
        holder = &s->root();
    }
    return &holder->addChild(original.clone());
}

void keepAlive(GameObject* object) {
    if (object) engine().scenes.keepAlive(*object);
}

}  // namespace pm
