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
    // Without the back key the monkey can never reach the exit dialog's yes, so the game runs on.
    explicit Monkey(std::uint64_t seed, bool backKey = true) : random_(seed), backKey_(backKey) {}
    void beforeStep(Engine& engine, long frame);
    // Ends a gesture in progress (the pointer is let go), so another player can take over.
    void letGo(Engine& engine);

  private:
    enum class Gesture { Idle, Drag, Hold };
    Vec2 randomPoint();
    Random random_;
    Gesture gesture_ = Gesture::Idle;
    int framesLeft_ = 0;
    Vec2 at_{}, to_{};
    int dragFrames_ = 0;
    bool backKey_ = true;
};

}  // namespace pm
