/*
 * Turns elapsed game time into a pose and writes it over the object's transform and its sprites.
 * start() records the resting values, and each update() builds on those rather than on the
 * previous frame, so rounding errors do not pile up. start() has to run first, or the object would
 * jump to the default resting values.
 */
#include "platform/render/idle_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/wiring.h"
#include "platform/render/sprite_renderer.h"

namespace pm {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Where in its cycle the motion is, 0..1.
float cycle(double seconds, float period, float phase) {
    // With period 4 and phase 0.25, 9 seconds give 2.25 + 0.25 = 2.5, so 0.5. Taking off the floor
    // also brings a negative phase into range.
    double u = seconds / std::abs(period) + phase;
    return static_cast<float>(u - std::floor(u));
}
}  // namespace

IdleMotion::Pose IdleMotion::poseAt(double seconds) const {
    Pose p;
    // cycle() divides by the period, so zero has to leave here, at rest.
    if (period == 0) return p;
    float u = cycle(seconds, period, phase);
    switch (shape) {
        case Shape::Sway: {
            float s = std::sin(kTau * u);
            p.offset = {move.x * s, move.y * s};
            p.turn = turn * s;
            p.scale = 1 + grow * s;
            break;
        }
        case Shape::Rise:
            p.offset = {move.x * u, move.y * u};
            p.scale = 1 + grow * u;
            // In over the first fifth, out over the rest: a puff appears, then thins away.
            if (fade) p.alpha = std::min(1.0f, u / 0.2f) * std::min(1.0f, (1 - u) / 0.8f);
            break;
        case Shape::Blink:
            // Back to seconds: with period 3.5, a showFor of 0.15 ends at u of about 0.043.
            p.shown = u * std::abs(period) < showFor;
            break;
        case Shape::Spin:
            p.turn = (period < 0 ? 360.0f : -360.0f) * u;  // a positive period turns clockwise
            break;
    }
    return p;
}

void IdleMotion::wire(Wiring& w) {
    // Same order as Shape, since the index is cast both ways.
    static constexpr const char* kNames[] = {"sway", "rise", "blink", "spin"};
    std::string name = kNames[static_cast<int>(shape)];
    w.text("shape", name);
    auto known = std::find(std::begin(kNames), std::end(kNames), name);
    if (known == std::end(kNames))
        w.error("shape", "'" + name + "' is not one of sway, rise, blink, spin");
    else
        shape = static_cast<Shape>(known - std::begin(kNames));
    w.vec2("move", move);
    w.number("turn", turn);
    w.number("grow", grow);
    w.number("period", period);
    if (period == 0) w.error("period", "must not be 0");
    w.number("phase", phase);
    w.number("showFor", showFor);
    w.flag("fade", fade);
}

void IdleMotion::start() {
    Transform& t = transform();
    restPosition_ = t.localPosition;
    restAngles_ = t.localEulerAngles;
    restScale_ = t.localScale;
    sprites_ = gameObject().getComponentsInChildren<SpriteRenderer>(true);
    // Stays index for index with sprites_, as apply() reads both together.
    restAlpha_.clear();
    for (SpriteRenderer* s : sprites_) restAlpha_.push_back(s->color.a);
    apply(poseAt(elapsed_));
}

void IdleMotion::update() {
    elapsed_ += engine().time.delta;
    apply(poseAt(elapsed_));
}

void IdleMotion::apply(const Pose& p) {
    Transform& t = transform();
    t.localPosition = restPosition_ + Vec3{p.offset.x, p.offset.y, 0};
    t.localEulerAngles = restAngles_ + Vec3{0, 0, p.turn};
    t.localScale = restScale_ * p.scale;
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        // Written every frame for every shape, so an opacity set elsewhere after start() is
        // overwritten.
        sprites_[i]->color.a = restAlpha_[i] * p.alpha;
        // Other shapes leave the enabled state alone, so a sprite hidden elsewhere stays hidden.
        if (shape == Shape::Blink) sprites_[i]->setEnabled(p.shown);
    }
}

}  // namespace pm
