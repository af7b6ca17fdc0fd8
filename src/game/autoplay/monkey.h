// The monkey (--monkey SEED): random presses, taps, drags, long holds and back keys at random places,
// to shake out crashes. Deterministic for a seed.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace pm {

class Engine;

class Monkey {
public:
    explicit Monkey(std::uint64_t seed) : random_(seed) {}
    void beforeStep(Engine& engine, long frame);

private:
    enum class Gesture { Idle, Drag, Hold };
    Vec2 randomPoint();
    Random random_;
    Gesture gesture_ = Gesture::Idle;
    int framesLeft_ = 0;
    Vec2 at_{}, to_{};
    int dragFrames_ = 0;
};

}  // namespace pm
