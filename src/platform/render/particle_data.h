// What a particle effect emits and how its particles move and look: the data of
// assets/effects/NAME.json (the format is described in docs/effects-and-animations.md).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/sprite.h"
#include "platform/core/math.h"

namespace pm {

class Random;

// A value picked uniformly between two ends for each particle.
struct FloatRange {
    float min = 0, max = 0;
    float pick(Random& random) const;
};

// Keys (t, value) over a particle's life, t in 0..1, linear between keys. No keys reads as 1.
struct LifeCurve {
    std::vector<std::pair<float, float>> keys;
    float at(float t) const;
};

// Colour keys over a particle's life, multiplied onto its start colour. No keys reads as white.
struct LifeGradient {
    std::vector<std::pair<float, Color>> keys;
    Color at(float t) const;
};

// One stream of particles: when they leave, from where, and how they move and look.
struct ParticleEmitter {
    enum class ShapeType { Point, Circle, Cone, Box, Line };
    enum class Space { World, Local };

    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 0;
        Vec2 position{};  // where the burst happens, in the effect's own axes
    };

    // Where particles start and which way they leave, in the effect's own axes.
    struct Shape {
        ShapeType type = ShapeType::Point;
        float radius = 0;      // circle; cone (its base)
        bool edge = false;     // circle: start on the rim rather than anywhere inside
        bool radial = true;    // circle: leave away from the centre rather than along `direction`
        bool even = false;     // a burst's particles share out the angles (or the line) evenly
        float angle = 25;      // cone: half-angle either side of `direction`, degrees
        float direction = 90;  // degrees, 0 = +x, 90 = up
        float spread = 360;    // degrees of random turn about the direction (its full width);
                               // every way from a point, none from the other shapes unless given
        Vec2 size{1, 1};       // box
        float length = 1;      // line, along the effect's x axis
        Vec2 offset{};         // the shape's centre, from the effect's origin
    };

    // Emission.
    float duration = 1;  // one cycle, seconds
    bool looping = false;
    float rate = 0;  // particles per second across the cycle
    std::vector<Burst> bursts;
    int maxParticles = 200;
    Shape shape;

    // Each particle's start, picked per particle.
    FloatRange lifetime{1, 1};
    FloatRange speed{1, 1};
    FloatRange size{0.2f, 0.2f};                     // the sprite's longer side, units
    FloatRange rotation{0, 0};                       // degrees
    FloatRange rotationSpeed{0, 0};                  // degrees per second
    FloatRange flutter{0, 0};                        // turns per second of a paper-like flip (confetti)
    std::vector<Color> startColors{Color::white()};  // one is picked per particle
    bool tintable = true;  // the effect's startColor override applies (off for highlights)

    // Motion.
    float gravity = 0;    // units/s² pulling down (negative floats up)
    Vec2 acceleration{};  // a steady push, units/s² (wind)
    float drag = 0;       // per second: speed falls by e^(-drag·t)
    Space space = Space::World;

    // Look.
    LifeCurve sizeOverLife;
    LifeGradient colorOverLife;
    bool alignToVelocity = false;  // the sprite's up axis follows the motion (sparks, drops)
    float stretch = 0;             // with alignToVelocity: length grows by stretch × speed
    std::shared_ptr<const Sprite> sprite;
};

// An effect: one or more emitters that play and stop together, drawn in their order (the first one
// behind the others).
struct ParticleData {
    std::string name;
    std::string file;
    std::vector<ParticleEmitter> emitters;

    // Reads assets/effects/NAME.json. Errors name the file and the path inside it.
    static std::shared_ptr<const ParticleData> load(const std::string& name, std::string& error);
    // Parses the text of an effect file; `file` only names it in errors.
    static std::shared_ptr<const ParticleData> fromText(std::string_view text, const std::string& file,
                                                        std::string& error);
};

}  // namespace pm
