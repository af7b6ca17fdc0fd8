#include "platform/tween/wobble_tweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/tween/blend.h"

namespace pm {

namespace {
// Segment ends for N segments, as fractions of the whole; lengths grow with the index when asked.
std::vector<float> segmentEnds(int n, bool growing) {
    std::vector<float> ends(static_cast<std::size_t>(n));
    float total = growing ? static_cast<float>(n * (n + 1)) / 2 : static_cast<float>(n);
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += growing ? static_cast<float>(i + 1) : 1.0f;
        ends[static_cast<std::size_t>(i)] = sum / total;
    }
    ends.back() = 1;
    return ends;
}
}  // namespace

int wobbleSegments(float vibrato, float duration) {
    return std::max(2, static_cast<int>(vibrato * duration));
}

Vec3 WobblePath::at(float progress) const {
    if (offsets.empty() || progress >= 1) return offsets.empty() ? Vec3{} : offsets.back();
    if (!(progress > 0)) return {};
    // The first segment that ends at or after `progress` (the last one ends at exactly 1).
    auto i = static_cast<std::size_t>(std::lower_bound(ends.begin(), ends.end(), progress) - ends.begin());
    float from = i == 0 ? 0 : ends[i - 1];
    Vec3 previous = i == 0 ? Vec3{} : offsets[i - 1];
    float s = (progress - from) / (ends[i] - from);
    return blend(previous, offsets[i], evaluate(segmentEase, s));
}

WobblePath punchPath(const Vec3& punch, float duration, float vibrato, float elasticity) {
    int n = wobbleSegments(vibrato, duration);
    WobblePath path;
    path.segmentEase = Ease::OutQuad;
    path.ends = segmentEnds(n, true);
    path.offsets.resize(static_cast<std::size_t>(n));
    for (int i = 0; i + 1 < n; ++i) {
        float shrink = 1 - static_cast<float>(i) / static_cast<float>(n);  // |P|/N less each time
        float side = i % 2 == 0 ? 1.0f : -elasticity;
        path.offsets[static_cast<std::size_t>(i)] = punch * (shrink * side);
    }
    return path;  // the last offset stays zero
}

WobblePath shakePath(float strength, float duration, float vibrato, float randomness, bool fadeOut,
                     Random& random) {
    int n = wobbleSegments(vibrato, duration);
    WobblePath path;
    path.segmentEase = Ease::Linear;
    path.ends = segmentEnds(n, fadeOut);
    path.offsets.resize(static_cast<std::size_t>(n));
    float magnitude = strength;
    float direction = random.range(0.0f, 360.0f);
    for (int i = 0; i + 1 < n; ++i) {
        if (i > 0) direction = direction - 180 + random.range(-randomness, randomness);
        float sign = std::cos(direction * kDegToRad) >= 0 ? 1.0f : -1.0f;
        path.offsets[static_cast<std::size_t>(i)] = {0, 0, sign * magnitude};
        if (fadeOut) magnitude -= strength / static_cast<float>(n);
    }
    return path;
}

WobbleRotationTween::WobbleRotationTween(Transform& t, WobblePath path, float duration)
    : Tween(t, duration), transform_(t), path_(std::move(path)) {
    ease(Ease::Linear);  // the path has its own shape; time runs straight through it
}

void WobbleRotationTween::capture() {
    start_ = transform_.localEulerAngles;
}

void WobbleRotationTween::apply(float e, int /*increments*/) {
    // A wobble ends where it began, so incremental loops have nothing to add.
    transform_.localEulerAngles = start_ + path_.at(e);
}

}  // namespace pm
