#include "platform/render/view_clip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pm {
namespace {

// A picture 100 000 px on a side whose middle sits on a 200 x 100 view: what reaches SDL is the view's
// rectangle (plus the margin), and the texture coordinates still say which part of the picture that is.
TEST(ViewClip, AHugeUprightQuadIsCutToTheViewWithItsTexture) {
    const ClipPoint quad[4] = {
        {-50000, -50000, 0, 0}, {50000, -50000, 1, 0}, {50000, 50000, 1, 1}, {-50000, 50000, 0, 1}};
    ASSERT_FALSE(withinView(quad, 4, 200, 100, 10));
    const std::vector<ClipPoint> kept = clipToView(quad, 4, 200, 100, 10);
    ASSERT_EQ(kept.size(), 4u);
    for (const ClipPoint& p : kept) {
        EXPECT_GE(p.x, -10.0f);
        EXPECT_LE(p.x, 210.0f);
        EXPECT_GE(p.y, -10.0f);
        EXPECT_LE(p.y, 110.0f);
        // u follows x linearly across the original quad.
        EXPECT_NEAR(p.u, (p.x + 50000) / 100000, 1e-6);
        EXPECT_NEAR(p.v, (p.y + 50000) / 100000, 1e-6);
    }
    EXPECT_TRUE(withinView(kept.data(), 4, 200, 100, 10));
}

TEST(ViewClip, WhatShowsIsKeptAndWhatDoesNotIsDropped) {
    struct Case {
        const char* what;
        ClipPoint quad[4];
        std::size_t points;  // after clipping
    };
    const Case cases[] = {
        {"inside the margin: untouched", {{-5, -5, 0, 0}, {50, -5, 1, 0}, {50, 50, 1, 1}, {-5, 50, 0, 1}}, 4},
        {"wholly off to the right", {{500, 0, 0, 0}, {600, 0, 1, 0}, {600, 50, 1, 1}, {500, 50, 0, 1}}, 0},
        // A diamond around the view's corner: a triangle-ish piece stays.
        {"a turned quad across a corner",
         {{0, -300, 0, 0}, {300, 0, 1, 0}, {0, 300, 1, 1}, {-300, 0, 0, 1}},
         5},
        {"not a number", {{NAN, 0, 0, 0}, {10, 0, 1, 0}, {10, 10, 1, 1}, {0, 10, 0, 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ClipPoint> kept = clipToView(c.quad, 4, 200, 100, 10);
        EXPECT_EQ(kept.size(), c.points);
        if (c.points == 4 && withinView(c.quad, 4, 200, 100, 10)) {
            for (int i = 0; i < 4; ++i) EXPECT_EQ(kept[static_cast<std::size_t>(i)].x, c.quad[i].x);
        }
    }
}

}  // namespace
}  // namespace pm
