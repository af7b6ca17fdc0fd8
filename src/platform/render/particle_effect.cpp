#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/wiring.h"
#include "platform/render/animator.h"
#include "platform/render/trail_renderer.h"

namespace pm {

namespace {

using Shape = ParticleEmitter::ShapeType;

Color multiply(const Color& p, const Color& q) {
    return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
}

// The linear part of a matrix applied to a direction.
Vec2 turn(const Affine2& m, Vec2 v) {
    return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y};
}

float uniformScale(const Affine2& m) {
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

bool isLocal(const ParticleEmitter& e) {
    return e.space == ParticleEmitter::Space::Local;
}

// Gravity and pushes in the units particles move in. In world space they scale with the effect, so
// a scaled-down effect looks the same, only smaller.
Vec2 acceleration(const ParticleEmitter& e, float scale) {
    return {e.acceleration.x * scale, (e.acceleration.y - e.gravity) * scale};
}

void integrate(ParticleEffect::Particle& p, Vec2 accel, float drag, float dt) {
    const float damping = drag > 0 ? std::exp(-drag * dt) : 1.0f;
    p.velocity = {(p.velocity.x + accel.x * dt) * damping, (p.velocity.y + accel.y * dt) * damping};
    p.position = {p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt};
    p.rotation += p.rotationSpeed * dt;
}

const std::vector<ParticleEffect::Particle>& noParticles() {
    static const std::vector<ParticleEffect::Particle> none;
    return none;
}

}  // namespace

ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : Cloneable<ParticleEffect, Drawable>(other),
      effectData(other.effectData),
      playOnAwake(other.playOnAwake),
      startColor(other.startColor),
      seed(other.seed) {}

void ParticleEffect::wire(Wiring& w) {
    wireSorting(w);
    w.asset("effect", effectData);
    w.flag("playOnAwake", playOnAwake);
    if (w.has("startColor")) {
        Color c = startColor.value_or(Color::white());
        w.color("startColor", c);
        startColor = c;
    }
    if (w.has("seed")) {
        int s = 0;
        w.number("seed", s);
        if (s < 0) w.error("seed", "must not be negative");
        seed = static_cast<std::uint64_t>(std::max(s, 0));
    }
}

Random& ParticleEffect::random() {
    if (!seeded_) {
        std::uint64_t s = seed;
        if (s == 0) s = Random::shared() ? Random::shared()->generator()() : 1;
        random_.seed(s);
        seeded_ = true;
    }
    return random_;
}

void ParticleEffect::matchEmitters() {
    if (streamsFor_ == effectData) return;
    streamsFor_ = effectData;
    streams_.assign(effectData ? effectData->emitters.size() : 0, Stream{});
}

void ParticleEffect::play() {
    matchEmitters();
    for (Stream& s : streams_) {
        s.emitting = true;
        s.cycleTime = 0;
    }
    freshPose_ = true;
}

void ParticleEffect::stop() {
    for (Stream& s : streams_) s.emitting = false;
}

void ParticleEffect::clear() {
    for (Stream& s : streams_) s.particles.clear();
}

bool ParticleEffect::isPlaying() const {
    return std::any_of(streams_.begin(), streams_.end(), [](const Stream& s) { return s.emitting; });
}

bool ParticleEffect::isAlive() const {
    return std::any_of(streams_.begin(), streams_.end(),
                       [](const Stream& s) { return s.emitting || !s.particles.empty(); });
}

std::size_t ParticleEffect::particleCount() const {
    std::size_t n = 0;
    for (const Stream& s : streams_) n += s.particles.size();
    return n;
}

const std::vector<ParticleEffect::Particle>& ParticleEffect::particles(std::size_t emitter) const {
    return emitter < streams_.size() ? streams_[emitter].particles : noParticles();
}

void ParticleEffect::advance(float dt, float /*realDelta*/) {
    if (const Time* clock = Time::current()) {
        // A frame skipped means the object was inactive (or the effect disabled) in between: what
        // was in the air then is gone, and an effect that plays on awake starts again.
        long frame = clock->frameCount;
        if (lastFrame_ >= 0 && frame > lastFrame_ + 1) {
            clear();
            awoken_ = false;
            freshPose_ = true;
        }
        lastFrame_ = frame;
    }
    matchEmitters();
    if (!awoken_) {
        awoken_ = true;
        if (playOnAwake) play();
    }
    if (!effectData) return;

    Affine2 now = transform().localToWorld();
    if (freshPose_) {
        previousEmitter_ = now;
        freshPose_ = false;
    }
    for (std::size_t i = 0; i < streams_.size(); ++i)
        advanceStream(effectData->emitters[i], streams_[i], now, dt);
    previousEmitter_ = now;
}

void ParticleEffect::advanceStream(const ParticleEmitter& e, Stream& s, const Affine2& now, float dt) {
    Vec2 accel = acceleration(e, isLocal(e) ? 1.0f : uniformScale(now));
    for (Particle& p : s.particles) {
        p.age += dt;
        integrate(p, accel, e.drag, dt);
    }
    std::erase_if(s.particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // Emit over the frame's stretch of the cycle, wrapping at the end of a looping cycle.
    float elapsed = 0;  // seconds of this frame already emitted
    while (s.emitting && elapsed < dt) {
        float from = s.cycleTime;
        float to = std::min(from + (dt - elapsed), e.duration);
        emit(e, s, now, from, to, elapsed, dt);
        elapsed += to - from;
        s.cycleTime = to;
        if (to < e.duration) break;
        if (e.looping) {
            s.cycleTime = 0;
        } else {
            s.emitting = false;
        }
    }
}

// Emits what the cycle holds between `from` and `to` (bursts at their times, the steady rate in
// between), each particle aged from its own moment to the end of the frame.
void ParticleEffect::emit(const ParticleEmitter& e, Stream& s, const Affine2& now, float from, float to,
                          float frameStart, float frameDelta) {
    // `slot` in 0..1 places a burst's particle among its siblings when the shape shares out evenly.
    auto emitAt = [&](float cycleMoment, Vec2 offset, float slot) {
        if (static_cast<int>(s.particles.size()) >= e.maxParticles) return;
        float inFrame = frameStart + (cycleMoment - from);  // seconds after the frame began
        float f = frameDelta > 0 ? std::clamp(inFrame / frameDelta, 0.0f, 1.0f) : 1.0f;
        // A moving emitter leaves its particles along the way it went during the frame.
        Affine2 at = now;
        at.tx = previousEmitter_.tx + (now.tx - previousEmitter_.tx) * f;
        at.ty = previousEmitter_.ty + (now.ty - previousEmitter_.ty) * f;
        spawn(e, s, at, offset, std::max(frameDelta - inFrame, 0.0f), slot);
    };
    for (const auto& burst : e.bursts)
        if (burst.time >= from && burst.time < to)
            for (int i = 0; i < burst.count; ++i) {
                // Shared out evenly, each particle still wanders inside its share, so no pattern shows.
                float slot = -1;
                if (e.shape.even)
                    slot = (static_cast<float>(i) + 0.5f + random().range(-0.35f, 0.35f)) /
                           static_cast<float>(burst.count);
                emitAt(burst.time, burst.position, slot);
            }
    if (e.rate > 0) {
        // The k-th particle of the cycle leaves at k / rate, so the count never depends on frame length.
        auto first = static_cast<long>(std::ceil(from * e.rate));
        auto end = static_cast<long>(std::ceil(to * e.rate));
        for (long k = first; k < end; ++k) emitAt(static_cast<float>(k) / e.rate, {}, -1.0f);
    }
}

void ParticleEffect::spawn(const ParticleEmitter& e, Stream& s, const Affine2& emitter, Vec2 offset,
                           float age, float slot) {
    const ParticleEmitter::Shape& sh = e.shape;
    Random& r = random();
    // Each shape has one main choice (the angle round a circle, the place along a line, ...): random,
    // or the particle's slot when a burst shares them out evenly.
    const float u = slot >= 0 ? slot : r.value();

    Vec2 place{sh.offset.x + offset.x, sh.offset.y + offset.y};
    float direction = sh.direction;
    switch (sh.type) {
        case Shape::Point:
            direction += (u - 0.5f) * sh.spread;
            break;
        case Shape::Circle: {
            float a = u * 360.0f;
            float d = sh.edge ? sh.radius : sh.radius * std::sqrt(r.value());
            place.x += std::cos(a * kDegToRad) * d;
            place.y += std::sin(a * kDegToRad) * d;
            if (sh.radial) direction = a;
            break;
        }
        case Shape::Cone: {
            float across = r.range(-sh.radius, sh.radius);
            place.x += -std::sin(sh.direction * kDegToRad) * across;
            place.y += std::cos(sh.direction * kDegToRad) * across;
            direction += (2 * u - 1) * sh.angle;
            break;
        }
        case Shape::Box:
            place.x += (u - 0.5f) * sh.size.x;
            place.y += r.range(-0.5f, 0.5f) * sh.size.y;
            break;
        case Shape::Line:
            place.x += (u - 0.5f) * sh.length;
            break;
    }
    if (sh.type != Shape::Point && sh.spread > 0) direction += r.range(-0.5f, 0.5f) * sh.spread;

    Particle p;
    float speed = e.speed.pick(r);
    Vec2 heading{std::cos(direction * kDegToRad) * speed, std::sin(direction * kDegToRad) * speed};
    p.lifetime = e.lifetime.pick(r);
    p.size = e.size.pick(r);
    p.rotation = e.rotation.pick(r);
    p.rotationSpeed = e.rotationSpeed.pick(r);
    p.flutter = e.flutter.pick(r);
    p.flutterPhase = r.value();
    const auto& colors = e.startColors;
    std::size_t pick =
        colors.size() > 1 ? static_cast<std::size_t>(r.range(0, static_cast<int>(colors.size()))) : 0;
    p.color = startColor && e.tintable ? *startColor : colors[pick];

    float scale = 1;
    if (isLocal(e)) {
        p.position = place;
        p.velocity = heading;
    } else {
        Vec3 world = emitter.apply({place.x, place.y, 0});
        p.position = {world.x, world.y};
        p.velocity = turn(emitter, heading);
        scale = uniformScale(emitter);
        p.size *= scale;
        p.rotation += std::atan2(emitter.b, emitter.a) * kRadToDeg;
    }

    // Catch up from the particle's own moment inside the frame to the frame's end.
    if (age >= p.lifetime) return;
    p.age = age;
    integrate(p, acceleration(e, scale), e.drag, age);
    s.particles.push_back(p);
}

void ParticleEffect::draw(DrawContext& ctx) const {
    if (!effectData || streamsFor_ != effectData) return;
    for (std::size_t i = 0; i < streams_.size(); ++i) drawStream(effectData->emitters[i], streams_[i], ctx);
}

void ParticleEffect::drawStream(const ParticleEmitter& e, const Stream& s, DrawContext& ctx) const {
    if (!e.sprite || s.particles.empty()) return;
    const Sprite& sprite = *e.sprite;
    Vec2 units = sprite.sizeUnits();
    float longer = std::max(units.x, units.y);
    if (longer <= 0) return;

    Affine2 base;
    if (isLocal(e)) {
        base = transform().localToWorld();
    } else {
        base.z = transform().position().z;
    }
    for (const Particle& p : s.particles) {
        float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float k = p.size * e.sizeOverLife.at(life) / longer;
        Color tint = multiply(p.color, e.colorOverLife.at(life));
        if (k <= 0 || tint.a <= 0) continue;
        float rotation = p.rotation;
        float sx = k, sy = k;
        if (e.alignToVelocity) {
            float speed = std::hypot(p.velocity.x, p.velocity.y);
            if (speed > 1e-4f) rotation = std::atan2(p.velocity.y, p.velocity.x) * kRadToDeg - 90.0f;
            sy *= 1 + e.stretch * speed;
        }
        // A paper flip: the piece narrows to its edge and widens again.
        if (p.flutter > 0) sx *= std::cos(2 * kPi * (p.flutter * p.age + p.flutterPhase));
        ctx.sprite(sprite, base * Affine2::trs({p.position.x, p.position.y, 0}, rotation, {sx, sy, 1}), tint);
    }
}

void registerEffectComponents(ComponentRegistry& registry) {
    registry.add<ParticleEffect>("ParticleEffect");
    registry.add<Animator>("Animator");
    registry.add<TrailRenderer>("TrailRenderer");
}

}  // namespace pm
