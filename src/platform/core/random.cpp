#include "platform/core/random.h"

#include <algorithm>

namespace pm {

namespace {
Random* g_shared = nullptr;
}

Random* Random::shared() {
    return g_shared;
}

void Random::setShared(Random* r) {
    g_shared = r;
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hi - 1);
    return d(gen_);
}

float Random::range(float lo, float hi) {
    if (hi <= lo) return lo;
    // Draw on a 2^24 grid over [0, 1] so that both ends are reachable (uniform_real excludes hi).
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> d(0, kSteps);
    float t = static_cast<float>(d(gen_)) / static_cast<float>(kSteps);
    return std::clamp(lo + (hi - lo) * t, lo, hi);
}

}  // namespace pm
