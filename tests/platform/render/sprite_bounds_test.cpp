/*
 * Compares the box a sprite component reports with one worked out by hand, and checks that the
 * quad it records when drawn fills that same box. One test runs a single picture through a table
 * of pivots, turns and scales. The other adds a parent's transform and then takes the sprite away.
 */
#include <gtest/gtest.h>

#include "platform/render/recording_draw_context.h"
#include "platform/render/sprite_mesh_instance.h"
#include "platform/render/sprite_quad.h"
#include "render_test_support.h"

namespace pm {
namespace {

// The expected corners are in world units with the smaller value in min, even where a negative
// scale swaps left and right.
struct BoundsCase {
    const char* name;
    Vec2 pivot;
    Vec3 position, euler, scale;
    Vec2 min, max;
};

// Depth is left out of the comparison, so a test that cares about z checks it separately.
void expectBox(const Bounds& b, Vec2 min, Vec2 max, const char* name) {
    EXPECT_NEAR(b.min.x, min.x, 1e-4f) << name;
    EXPECT_NEAR(b.min.y, min.y, 1e-4f) << name;
    EXPECT_NEAR(b.max.x, max.x, 1e-4f) << name;
    EXPECT_NEAR(b.max.y, max.y, 1e-4f) << name;
}

TEST(SpriteBounds, FollowTheSvgSizePivotAndTransform) {
    SpriteRef wide = test::fixtureSprite("wide");  // 200 × 100 SVG px: 2 × 1 units
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->sizeUnits(), (Vec2{2, 1}));
    // Each half extent is (1 + 0.5) · cos 45° ≈ 1.061, the same on both axes.
    const float h45 = 1.5f * std::sqrt(0.5f);  // half the box of a 2 × 1 quad turned 45°
    // For the uneven scale, 2 × 1 units become 4 × 3. Pivot x = 1 puts the right edge at 1 and the
    // left at 1 - 4 = -3; pivot y = 0.25 puts the bottom at 2 - 0.75 = 1.25. A 60° turn about y or
    // x halves the width or height, since cos 60° = 0.5.
    const BoundsCase cases[] = {
        {"centred", {0.5f, 0.5f}, {1, 2, 0}, {}, {1, 1, 1}, {0, 1.5f}, {2, 2.5f}},
        {"bottom-left pivot", {0, 0}, {1, 2, 0}, {}, {1, 1, 1}, {1, 2}, {3, 3}},
        {"pivot and uneven scale", {1, 0.25f}, {1, 2, 0}, {}, {2, 3, 1}, {-3, 1.25f}, {1, 4.25f}},
        {"turned 90", {0.5f, 0.5f}, {1, 2, 0}, {0, 0, 90}, {1, 1, 1}, {0.5f, 1}, {1.5f, 3}},
        {"turned 45", {0.5f, 0.5f}, {0, 0, 0}, {0, 0, 45}, {1, 1, 1}, {-h45, -h45}, {h45, h45}},
        {"card half turned about y",
         {0.5f, 0.5f},
         {1, 2, 0},
         {0, 60, 0},
         {1, 1, 1},
         {0.5f, 1.5f},
         {1.5f, 2.5f}},
        {"card turned over", {0.5f, 0.5f}, {1, 2, 0}, {0, 180, 0}, {1, 1, 1}, {0, 1.5f}, {2, 2.5f}},
        {"tipped about x", {0.5f, 0}, {0, 0, 0}, {60, 0, 0}, {1, 1, 1}, {-1, 0}, {1, 0.5f}},
        {"mirrored by scale", {0, 0}, {0, 0, 0}, {}, {-1, 1, 1}, {-2, 0}, {0, 1}},
    };
    for (const auto& c : cases) {
        // Each case sets the pivot on its own copy, so the fixture picture stays as loaded for the
        // next one.
        auto sprite = std::make_shared<Sprite>(*wide);
        sprite->pivot = c.pivot;
        GameObject o("o");
        o.transform().localPosition = c.position;
        o.transform().localEulerAngles = c.euler;
        o.transform().localScale = c.scale;
        auto& r = o.addComponent<SpriteRenderer>();
        r.sprite = sprite;
        expectBox(r.bounds(), c.min, c.max, c.name);

        // What is drawn is what is hit.
        RecordingDrawContext ctx;
        // Flipping must not move the box, even with the pivot in a corner: the flag travels in the
        // draw call beside the world matrix, and the corners come from the matrix alone.
        r.flipX = true;
        r.draw(ctx);
        ASSERT_EQ(ctx.calls.size(), 1u) << c.name;
        expectBox(cornersBounds(spriteQuadCorners(*sprite, ctx.calls[0].world), 0), c.min, c.max, c.name);
        EXPECT_TRUE(ctx.calls[0].flipX);
    }
}

TEST(SpriteBounds, ParentsAndSpriteMeshesCount) {
    SpriteRef wide = test::fixtureSprite("wide");
    ASSERT_TRUE(wide);
    GameObject parent("parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localScale = {2, 2, 1};
    auto& child = parent.addChild(std::make_unique<GameObject>("child"));
    child.transform().localPosition = {1, 0, 3};
    auto& mesh = child.addComponent<SpriteMeshInstance>();
    mesh.spriteMesh = wide;
    Bounds b = mesh.bounds();
    // The child stands at 10 + 2 · 1 = 12 and the 2 × 1 picture doubles to 4 × 2, hence x from 10
    // to 14 and y from -1 to 1.
    expectBox(b, {10, -1}, {14, 1}, "scaled parent");
    EXPECT_EQ(b.min.z, 3);

    // No sprite: an empty box where the object stands, and nothing drawn.
    mesh.spriteMesh = nullptr;
    expectBox(mesh.bounds(), {12, 0}, {12, 0}, "no sprite");
    RecordingDrawContext ctx;
    mesh.draw(ctx);
    EXPECT_TRUE(ctx.calls.empty());
}

}  // namespace
}  // namespace pm
