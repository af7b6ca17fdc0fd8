// A particle effect: emits and moves sprite particles as its ParticleData (assets/effects/) says, and
// draws them in its sorting layer and order. Game code plays and stops it:
//
//     hitPS->transform().setPosition(item->transform().position());
//     hitPS->play();
//
// The simulation runs in game time, after tweens and sequences, and is deterministic for a seed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/random.h"
#include "platform/render/drawable.h"
#include "platform/render/particle_data.h"

namespace pm {

class ComponentRegistry;

class ParticleEffect final : public Cloneable<ParticleEffect, Drawable> {
  public:
    struct Particle {
        Vec2 position;  // world units, or the effect's own units when it simulates locally
        Vec2 velocity;
        float age = 0, lifetime = 1;
        float size = 1;                         // the sprite's longer side at full size
        float rotation = 0, rotationSpeed = 0;  // degrees, degrees per second
        float flutter = 0, flutterPhase = 0;    // turns per second, turns
        Color color;
    };

    std::shared_ptr<const ParticleData> effectData;
    // Starts emitting the first frame the effect runs, and again each time its object comes back
    // after being inactive (its old particles are gone by then).
    bool playOnAwake = false;
    // Replaces the effect file's start colours (the pour takes the colour of what is poured).
    std::optional<Color> startColor;
    // 0: the seed is drawn from the engine's random source when the effect first emits.
    std::uint64_t seed = 0;

    ParticleEffect() = default;
    // A copy takes the settings, not the particles, and draws its own seed.
    ParticleEffect(const ParticleEffect& other);

    // Starts a new emission cycle from the effect's current place; live particles keep living.
    void play();
    // Stops emitting; live particles finish their lives.
    void stop();
    // Removes every live particle at once.
    void clear();
    // Some emitter is emitting.
    bool isPlaying() const;
    // Emitting, or particles still alive.
    bool isAlive() const;
    std::size_t particleCount() const;
    // The live particles of one emitter, oldest first.
    const std::vector<Particle>& particles(std::size_t emitter = 0) const;

    void wire(Wiring& w) override;
    bool advances() const override { return true; }
    void advance(float gameDelta, float realDelta) override;
    void draw(DrawContext& ctx) const override;

  private:
    struct Stream {
        std::vector<Particle> particles;
        float cycleTime = 0;  // seconds into the current cycle
        bool emitting = false;
    };
    void advanceStream(const ParticleEmitter& e, Stream& s, const Affine2& now, float dt);
    void emit(const ParticleEmitter& e, Stream& s, const Affine2& now, float from, float to, float frameStart,
              float frameDelta);
    void spawn(const ParticleEmitter& e, Stream& s, const Affine2& emitter, Vec2 offset, float age,
               float slot);
    void drawStream(const ParticleEmitter& e, const Stream& s, DrawContext& ctx) const;
    Random& random();
    // One stream per emitter of the effect file; a different file starts them afresh.
    void matchEmitters();

    std::vector<Stream> streams_;
    std::shared_ptr<const ParticleData>
        streamsFor_;  // held, so a new effectData can never look like the old one
    Random random_;
    bool seeded_ = false;
    bool awoken_ = false;
    bool freshPose_ = true;  // the next frame emits from where the effect is, with no sweep from before
    Affine2 previousEmitter_;
    long lastFrame_ = -1;
};

// Adds ParticleEffect, Animator and TrailRenderer to the scene loader's component types.
void registerEffectComponents(ComponentRegistry& registry);

}  // namespace pm
