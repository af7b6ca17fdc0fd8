// The drop test's box overlap: boxes meet only when they meet on all three axes, so a part dropped
// over a slot at another depth does not land in it.
#include "stations/common/item_bounds.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

// A box from its centre and size.
Bounds box(Vec3 centre, Vec3 size) {
    return Bounds::fromCenterSize(centre, size);
}

TEST(BoxesOverlap, MeetOnlyWhenEveryAxisMeets) {
    const Bounds slot = box({0, 0, 0}, {2, 2, 2});
    struct Case {
        const char* what;
        Bounds other;
        bool meets;
    } cases[] = {
        {"inside", box({0.5f, 0.5f, 0}, {1, 1, 1}), true},
        {"edges touching in x", box({2, 0, 0}, {2, 2, 2}), true},
        {"faces touching in depth", box({0, 0, 2}, {2, 2, 2}), true},
        {"apart in x only", box({3, 0, 0}, {2, 2, 2}), false},
        {"apart in y only", box({0, -3, 0}, {2, 2, 2}), false},
        {"in front, apart in depth only", box({0, 0, -3}, {2, 2, 2}), false},
        {"behind, apart in depth only", box({0, 0, 3}, {2, 2, 2}), false},
        // Sprites are flat: at one depth they meet, a hair apart in depth they do not.
        {"flat at the same depth", box({0.5f, 0, 0}, {1, 1, 0}), true},
        {"flat just behind the slot", box({0.5f, 0, 1.01f}, {1, 1, 0}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boxesOverlap(slot, c.other), c.meets) << c.what;
        EXPECT_EQ(boxesOverlap(c.other, slot), c.meets) << c.what << ", the other way round";
    }
}

}  // namespace
}  // namespace pm
