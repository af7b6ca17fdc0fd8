/*
 * Answers presses that nothing else reacted to: a control or a piece of scenery wobbles, with a
 * soft sound. step() runs in the engine's input phase, notes each press with the sound count and
 * the station's `stop` flag, and judges it on a later frame, once the rest of the game has had its
 * chance to respond. A wobble is a draw offset on the sprites, so the object's transform stays
 * untouched. What is remembered belongs to one scene and is dropped when the active scene's name
 * changes.
 */
#include "stations/common/touch_answers.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/app/engine.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/autoplay/solver_registry.h"
#include "platform/core/asset_cache.h"
#include "platform/core/collider.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_passes.h"
#include "platform/render/sprite_mesh_instance.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/screen_point.h"
#include "platform/ui/ui_system.h"
#include "shell/sound_manager.h"
#include "stations/common/station_controller.h"

namespace pm {

namespace touch_answer {
namespace {
// Answers stay under the station's own sounds, whatever loudness the clips are made at.
constexpr float kSoftVolume = 0.5f;

void play(const char* clip) {
    std::string error;
    AudioClipRef c = AssetCache::get<AudioClip>(clip, error);
    if (!c) {
        // Told once: a missing answer is content to fix, not a reason to stop playing.
        static bool reported = false;
        // The flag is shared by all clips, so once one missing clip is logged, another is not.
        if (!reported) logLine("touch answers: " + error);
        reported = true;
        return;
    }
    SoundManager* sounds = SoundManager::instance();
    // Without a sound manager or its effect source the answer is simply silent.
    if (sounds && sounds->effectSource) sounds->effectSource->playOneShot(*c, kSoftVolume);
}
}  // namespace

void returned() {
    play("touch_return");
}
void notYet() {
    play("touch_not_yet");
}
void scenery() {
    play("touch_scenery");
}
}  // namespace touch_answer

namespace {
constexpr float kWobbleSwings = 2.5f;  // back and forth this many times while it dies away

// Returns a reference so that install() and the destructor can set the pointer. It does not own
// the object.
TouchAnswers*& running() {
    static TouchAnswers* answers = nullptr;
    return answers;
}

// The references are weak because a wobble spans many frames and a renderer may be destroyed
// meanwhile.
std::vector<Weak<Drawable>> spritesOf(GameObject& o) {
    std::vector<Weak<Drawable>> out;
    for (SpriteRenderer* s : o.getComponentsInChildren<SpriteRenderer>()) out.emplace_back(s);
    for (SpriteMeshInstance* m : o.getComponentsInChildren<SpriteMeshInstance>()) out.emplace_back(m);
    return out;
}

bool busy(const std::vector<Weak<Drawable>>& sprites) {
    // Already drawn another way (held, gliding back): that is its answer.
    return std::any_of(sprites.begin(), sprites.end(), [](const Weak<Drawable>& w) {
        const Drawable* d = w.get();
        return d && d->hasDrawOffset();
    });
}

// A control under the point: one of the station's items, or anything with an enabled collider.
GameObject* controlAt(Scene& scene, Vec3 at) {
    // The station's own items come before colliders and are tested by their sprite's box, so an
    // item needs no enabled collider to be found here.
    if (auto* station = findInScene<StationController>(scene))
        for (GameObject* item : station->touchControls())
            if (item && item->activeInHierarchy())
                if (auto* s = item->getComponent<SpriteRenderer>(); s && s->bounds().contains(at))
                    return item;
    for (Collider2D* c : scene.root().getComponentsInChildren<Collider2D>())
        if (c->enabled() && c->bounds().contains(at)) return &c->gameObject();
    return nullptr;
}

// The scenery drawn on top at the point: not the backdrop, the effects or anything the size of a wall.
GameObject* sceneryAt(Scene& scene, Vec3 at) {
    Camera* cam = Camera::main();
    // The orthographic size is half the view's height. With size 5 on a 1600 by 1200 screen, the
    // height is 10 and the area 100 * 1600 / 1200, about 133 square units.
    float viewHeight = cam ? 2 * cam->orthographicSize : 10;
    float viewArea = viewHeight * viewHeight * static_cast<float>(Screen::width()) /
                     static_cast<float>(std::max(Screen::height(), 1));
    std::vector<GameObject*> containers{&scene.root()};
    auto order = worldDrawOrder(containers);
    // Walked backwards, because what is drawn last lies on top.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* s = dynamic_cast<const SpriteRenderer*>(*it);
        if (!s || !s->sprite || s->sortingLayer == "Background" || s->sortingLayer == "Effects") continue;
        Bounds b = s->bounds();
        if (!b.contains(at)) continue;
        Vec3 size = b.size();
        // An oversized sprite is passed over rather than ending the search, so a smaller one drawn
        // beneath it can still answer.
        if (size.x * size.y > TouchAnswers::kLargestScenery * viewArea) continue;
        return &const_cast<SpriteRenderer*>(s)->gameObject();
    }
    return nullptr;
}
}  // namespace

void TouchAnswers::install(Engine& engine) {
    auto answers = std::make_shared<TouchAnswers>();
    running() = answers.get();
    // The hook's shared pointer keeps the object alive for as long as the hook is held;
    // `running()` only points to it.
    engine.inputPhase.push_back([answers, &engine] { answers->step(engine); });
}

TouchAnswers* TouchAnswers::current() {
    return running();
}

TouchAnswers::~TouchAnswers() {
    // The check keeps the pointer of a newer install when an older instance goes away.
    if (running() == this) running() = nullptr;
}

bool TouchAnswers::wobbling(const GameObject& object) const {
    return std::any_of(wobbles_.begin(), wobbles_.end(),
                       [&](const Wobble& w) { return w.object.is(&object); });
}

void TouchAnswers::step(Engine& engine) {
    const double now = engine.time.time;
    Scene* scene = engine.scenes.activeScene();
    if (!scene || scene->name() != scene_) {
        wobbles_.clear();
        touchedScenery_.clear();
        pending_.reset();
        scene_ = scene ? scene->name() : "";
    }
    // A press noted in frame 10 is judged in frame 11 at the earliest. If a scene load is pending
    // by then, the press gets no answer here.
    if (scene && pending_ && pending_->frame < engine.time.frameCount && !engine.scenes.loadPending())
        answer(*scene, *pending_, now);
    // Dropped whether or not it was answered, so a press is judged at most once.
    if (pending_ && pending_->frame < engine.time.frameCount) pending_.reset();
    if (scene && engine.input.pressedThisFrame()) {
        pending_ = Press{engine.time.frameCount, engine.input.position(), Mixer::startedCount(), {}};
        // `stopBefore` stays empty when the scene has no station, and the later comparison is then
        // skipped.
        if (auto* station = findInScene<StationController>(*scene)) pending_->stopBefore = station->stop;
    }
    advance(now);
}

void TouchAnswers::answer(Scene& scene, const Press& press, double now) {
    // Anything that sounded in the press's frame answered it; buttons answer for themselves.
    if (Mixer::startedCount() != press.soundsBefore) return;
    if (uiObjectAt(press.at)) return;
    // An item now in hand, or a `stop` flag that changed since the press, shows that the station
    // has reacted.
    auto* station = findInScene<StationController>(scene);
    if (station && (station->selectedItem || (press.stopBefore && *press.stopBefore != station->stop)))
        return;
    const Vec3 at = screenToWorldPoint(press.at);
    if (GameObject* control = controlAt(scene, at)) {
        wobble(*control, now);
        // The wobble may come with every such press, but the sound keeps a minimum gap of
        // kNotYetEvery.
        if (now - lastNotYet_ >= kNotYetEvery) {
            lastNotYet_ = now;
            touch_answer::notYet();
        }
        return;
    }
    GameObject* scenery = sceneryAt(scene, at);
    if (!scenery) return;
    wobble(*scenery, now);
    // A piece of scenery sounds on its first touch in the scene; later touches only make it
    // wobble.
    bool first = std::none_of(touchedScenery_.begin(), touchedScenery_.end(),
                              [&](const Weak<GameObject>& w) { return w.is(scenery); });
    if (!first) return;
    touchedScenery_.emplace_back(scenery);
    touch_answer::scenery();
}

void TouchAnswers::wobble(GameObject& object, double now) {
    // A second press does not restart a wobble under way, and sprites that already carry a draw
    // offset are left alone so that the two do not overwrite each other.
    if (wobbling(object)) return;
    std::vector<Weak<Drawable>> sprites = spritesOf(object);
    if (sprites.empty() || busy(sprites)) return;
    wobbles_.push_back({&object, std::move(sprites), now});
}

void TouchAnswers::advance(double now) {
    for (auto it = wobbles_.begin(); it != wobbles_.end();) {
        GameObject* o = it->object.get();
        double t = (now - it->start) / kWobbleSeconds;
        // Ends when the time is up or the object is gone. Sprites that still exist get their
        // offset cleared, or they would stay tilted.
        if (!o || t >= 1) {
            for (auto& w : it->sprites)
                if (Drawable* d = w.get()) d->clearDrawOffset();
            // erase() returns the next element, so the loop must not advance again here.
            it = wobbles_.erase(it);
            continue;
        }
        float u = static_cast<float>(t);
        // The sine swings while (1 - u) fades it out: at u = 0.1 the angle is 0.9 of
        // kWobbleDegrees, at 0.3 it is -0.7 of it, and towards 1 it reaches zero.
        float angle = kWobbleDegrees * std::sin(2 * pm::kPi * kWobbleSwings * u) * (1 - u);
        // Read afresh each frame, so an object that moves while wobbling turns about where it is
        // now.
        Vec3 p = o->transform().position();
        // Turned about its own place: there, back, and still again.
        Affine2 turn = Affine2::trs(p, angle, {1, 1, 1}) * Affine2::trs(-p, 0, {1, 1, 1});
        turn.z = 0;
        for (auto& w : it->sprites)
            if (Drawable* d = w.get()) d->setDrawOffset(turn);
        ++it;
    }
}

}  // namespace pm
