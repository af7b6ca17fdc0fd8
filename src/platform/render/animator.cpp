/*
 * Plays one state at a time by writing sampled track values to objects and their sprite renderers.
 * play looks the state up, begin resolves its tracks into bindings, and each advance moves the
 * clock and has apply write the pose. state_ and the bindings' track pointers point into the set
 * that playing_ owns, so these must change together. A state that does not loop sets settled_
 * after its last pose, which stops further writes until the next successful play.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/wiring.h"
#include "platform/render/sprite_renderer.h"

namespace pm {

namespace {
using Property = AnimationTrack::Property;

bool needsRenderer(Property p) {
    return p == Property::Color || p == Property::Alpha || p == Property::Sprite;
}
}  // namespace

// The playback fields keep their initial values on purpose: copied bindings would go on writing to
// the source's objects.
Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other),
      animations(other.animations),
      defaultState(other.defaultState),
      speed(other.speed) {}

void Animator::wire(Wiring& w) {
    w.asset("animations", animations);
    w.text("defaultState", defaultState);
    w.number("speed", speed);
    // Comes after both settings are read, as the check needs the set and the name together. An
    // empty name or an absent set passes.
    if (w.has("defaultState") && animations && !defaultState.empty() && !animations->find(defaultState))
        w.error("defaultState", "no state '" + defaultState + "' in " + animations->file);
}

const std::string& Animator::currentState() const {
    // Static, so the returned reference stays valid when there is no state to take a name from.
    static const std::string none;
    return state_ ? state_->name : none;
}

bool Animator::isPlaying() const {
    if (!state_) return false;
    // A state of length 0 never counts as playing, looping or not.
    return state_->loop ? state_->length > 0 : time_ < state_->length;
}

float Animator::normalizedTime() const {
    if (!state_) return 0;
    // Avoids dividing by zero and reports a still pose as finished. Otherwise 5 seconds into a
    // looping state of length 2 gives 2.5.
    if (state_->length <= 0) return 1;
    float n = time_ / state_->length;
    return state_->loop ? n : std::min(n, 1.0f);
}

// Begin runs again on every play of a state, so without this memory the same missing object would
// be logged each time.
void Animator::reportOnce(const std::string& line) {
    if (std::find(reported_.begin(), reported_.end(), line) != reported_.end()) return;
    reported_.push_back(line);
    logLine(line);
}

void Animator::play(std::string_view stateName) {
    const AnimationState* state = animations ? animations->find(stateName) : nullptr;
    if (!state) {
        logLine("Animator on '" + gameObject().name + "': no state '" + std::string(stateName) + "'" +
                (animations ? " in " + animations->file : std::string(" (no animations set)")));
        return;
    }
    // Must precede begin: it keeps the set alive that `state` points into, even if `animations` is
    // reassigned later.
    playing_ = animations;
    begin(*state);
}

// Finds the animated objects once per start of a state, so a frame only writes values.
void Animator::begin(const AnimationState& state) {
    state_ = &state;
    time_ = 0;
    settled_ = false;
    bindings_.clear();
    for (const AnimationTrack& track : state.tracks) {
        GameObject* target = track.path.empty() ? &gameObject() : gameObject().findPath(track.path);
        if (!target) {
            reportOnce("Animator on '" + gameObject().name + "': state '" + state.name + "': no object '" +
                       track.path + "'");
            // Only this track is dropped; the rest of the state still plays.
            continue;
        }
        Binding b{&track, target, {}};
        if (needsRenderer(track.property)) {
            auto* renderer = target->getComponent<SpriteRenderer>();
            if (!renderer) {
                reportOnce("Animator on '" + gameObject().name + "': state '" + state.name +
                           "': no sprite renderer on '" +
                           (track.path.empty() ? gameObject().name : track.path) + "'");
                continue;
            }
            b.renderer = renderer;
        }
        bindings_.push_back(std::move(b));
    }
}

void Animator::advance(float gameDelta, float /*realDelta*/) {
    // The default state waits for the first advance, so a play call made earlier wins. The flag is
    // set before the attempt, so an unknown default name is logged once and not on every advance.
    if (!started_) {
        started_ = true;
        if (!state_ && !defaultState.empty()) play(defaultState);
    }
    if (!state_ || settled_) return;
    time_ += gameDelta * speed;
    // Stops at the end so the last pose is sampled exactly: from 1.9 in a state of length 2, a
    // step of 0.2 gives 2, not 2.1.
    if (!state_->loop) time_ = std::min(time_, state_->length);
    apply();
    // A finished once state leaves its last pose alone, so game code may move those objects again.
    if (!state_->loop && time_ >= state_->length) settled_ = true;
}

void Animator::apply() {
    float length = state_->length;
    // A loop wraps, so time 5 in a state of length 2 samples 1, and time 2 samples 0 again. Length
    // 0 is handled first, because fmod by zero yields NaN.
    float t = length <= 0 ? 0 : state_->loop ? std::fmod(time_, length) : std::min(time_, length);
    for (const Binding& b : bindings_) {
        GameObject* object = b.object.get();
        // Targets were looked up in begin and may be gone by now, so the handle is tested on every
        // pass.
        if (!object) continue;
        const AnimationTrack& track = *b.track;
        float v[4];
        std::size_t key = track.sample(t, v);
        Transform& tr = object->transform();
        switch (track.property) {
            case Property::Position:
                tr.localPosition.x = v[0];
                tr.localPosition.y = v[1];
                if (track.keys[key].count == 3) tr.localPosition.z = v[2];
                break;
            case Property::PositionX:
                tr.localPosition.x = v[0];
                break;
            case Property::PositionY:
                tr.localPosition.y = v[0];
                break;
            case Property::PositionZ:
                tr.localPosition.z = v[0];
                break;
            case Property::Rotation:
                tr.localEulerAngles.z = v[0];
                break;
            case Property::Scale:
                tr.localScale.x = v[0];
                tr.localScale.y = v[1];
                break;
            case Property::ScaleX:
                tr.localScale.x = v[0];
                break;
            case Property::ScaleY:
                tr.localScale.y = v[0];
                break;
            case Property::Active:
                object->setActive(v[0] > 0.5f);
                break;
            case Property::Color:
            case Property::Alpha:
            case Property::Sprite: {
                SpriteRenderer* renderer = b.renderer.get();
                if (!renderer) break;
                if (track.property == Property::Sprite) {
                    renderer->sprite = track.keys[key].sprite;
                } else if (track.property == Property::Color) {
                    renderer->color = {v[0], v[1], v[2], v[3]};
                } else {
                    // Bindings run in track order: an alpha track listed after a colour track on
                    // the same child replaces the alpha just written, and listed before it is
                    // overwritten.
                    renderer->color.a = v[0];
                }
                break;
            }
        }
    }
}

}  // namespace pm
