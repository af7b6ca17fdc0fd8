// The game's one seedable source of random numbers.
#pragma once

#include <cstdint>
#include <random>

namespace pm {

class Random {
  public:
    explicit Random(std::uint64_t seed = 5489u) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // Uniform in [lo, hi): the upper end is never returned. hi <= lo returns lo.
    int range(int lo, int hi);
    // Uniform in [lo, hi], both ends included.
    float range(float lo, float hi);
    // Uniform in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    std::mt19937_64& generator() { return gen_; }

    // The running game's source (null when none runs), so that parts that draw numbers on their own
    // (particle seeds, shakes) replay with a seeded run.
    static Random* shared();
    static void setShared(Random* r);

  private:
    std::mt19937_64 gen_;
};

}  // namespace pm
