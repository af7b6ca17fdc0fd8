#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/recording_draw_context.h"
#include "platform/render/trail_renderer.h"

namespace pm {
namespace {

struct Rig {
    GameObject object{"Cutter"};
    TrailRenderer& trail = object.addComponent<TrailRenderer>();

    Rig() {
        trail.time = 1;
        trail.minVertexDistance = 0.5f;
        trail.startWidth = 0.4f;
        trail.endWidth = 0;
        trail.startColor = {1, 1, 1, 1};
        trail.endColor = {1, 1, 1, 0};
    }
    // Moves right by `dx` each 1/8 s frame (eighths add up exactly, so ages land on their marks).
    void move(int frames, float dx) {
        for (int i = 0; i < frames; ++i) {
            object.transform().localPosition.x += dx;
            trail.advance(0.125f, 0.125f);
        }
    }
};

TEST(TrailRenderer, RecordsPointsAsItMovesAndDropsThemAfterItsTime) {
    Rig r;
    r.trail.advance(0.125f, 0.125f);  // the starting point
    r.move(16, 0.125f);               // 2 units in 2 s: a point every 0.5 units
    const auto& pts = r.trail.points();
    // Only what was recorded in the last second is left: x = 1.5 and 2.0 (1.0 was made 1 s ago).
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0].position.x, 1.5f, 1e-4f);
    EXPECT_NEAR(pts[1].position.x, 2.0f, 1e-4f);

    r.move(3, 0.125f);  // short moves add nothing until 0.5 units from the last point
    EXPECT_EQ(pts.size(), 2u);
    r.move(15, 0);  // standing still: the trail shrinks back to where the object is
    ASSERT_LE(pts.size(), 1u);
    RecordingDrawContext ctx;
    r.trail.draw(ctx);
    EXPECT_TRUE(ctx.calls.empty());
}

TEST(TrailRenderer, DrawsAStripThatNarrowsAndFadesToTheTail) {
    Rig r;
    r.trail.sortingOrder = 49;
    r.trail.advance(0.125f, 0.125f);
    r.move(4, 0.125f);  // points at 0 (0.5 s old) and 0.5 (now), the head at 0.5
    RecordingDrawContext ctx;
    r.trail.draw(ctx);
    ASSERT_EQ(ctx.calls.size(), 1u);
    const DrawCall& c = ctx.calls[0];
    EXPECT_EQ(c.kind, DrawCall::Kind::Triangles);
    EXPECT_EQ(c.sprite, "");  // plain colour
    ASSERT_EQ(c.vertices.size(), 4u);
    ASSERT_EQ(c.indices.size(), 6u);
    // Tail: half as wide as the head (half its time gone), half faded; head: full width, opaque.
    float tailWidth = std::fabs(c.vertices[0].position.y - c.vertices[1].position.y);
    float headWidth = std::fabs(c.vertices[2].position.y - c.vertices[3].position.y);
    EXPECT_NEAR(tailWidth, 0.2f, 1e-4f);
    EXPECT_NEAR(headWidth, 0.4f, 1e-4f);
    EXPECT_NEAR(c.vertices[0].color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(c.vertices[2].color.a, 1.0f, 1e-4f);
    EXPECT_NEAR(c.vertices[2].position.x, 0.5f, 1e-4f);
}

TEST(TrailRenderer, ComingBackFromInactiveStartsAFreshTrail) {
    // A trail hidden and shown elsewhere must not draw a streak across the screen.
    Engine engine;
    engine.scenes.setLoader([](const std::string& name, std::string&) {
        auto s = std::make_unique<Scene>(name);
        auto& t = s->add(std::make_unique<GameObject>("Cutter")).addComponent<TrailRenderer>();
        t.minVertexDistance = 0.1f;
        t.time = 5;
        return s;
    });
    engine.scenes.loadScene("s");
    engine.step(0.1f);
    GameObject* cutter = engine.scenes.activeScene()->find("Cutter");
    auto* trail = cutter->getComponent<TrailRenderer>();
    for (int i = 0; i < 5; ++i) {
        cutter->transform().localPosition.x += 0.5f;
        engine.step(0.1f);
    }
    EXPECT_EQ(trail->points().size(), 6u);
    cutter->setActive(false);
    engine.step(0.1f);
    cutter->transform().localPosition = {-4, 2, 0};
    cutter->setActive(true);
    engine.step(0.1f);
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_EQ(trail->points()[0].position, (Vec2{-4, 2}));
}

}  // namespace
}  // namespace pm
