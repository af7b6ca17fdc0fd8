// Scenery's own motion: where each shape puts its object over a cycle, that it moves from the pose
// the scene gave it and returns there, stands still with game time, and what a scene file may say.
#include "platform/render/idle_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"

namespace pm {
namespace {

// Every amount is set and differs between the axes, so a shape that uses a setting it should
// ignore, or swaps x and y, shows up in the table below. Blink, for one, must leave offset, turn
// and scale at rest despite move, turn and grow.
IdleMotion motion(IdleMotion::Shape shape, float period, float phase = 0) {
    IdleMotion m;
    m.shape = shape;
    m.period = period;
    m.phase = phase;
    m.move = {2, 1};
    m.turn = 10;
    m.grow = 0.5f;
    m.showFor = 0.5f;
    return m;
}

TEST(IdleMotion, EachShapeOverItsCycle) {
    using S = IdleMotion::Shape;
    // `at` is in seconds and `turn` in degrees, counterclockwise positive. `scale` and `alpha` are
    // factors, so 1 means unchanged.
    struct Case {
        const char* what;
        IdleMotion m;
        double at;
        float x, y, turn, scale, alpha;
        bool shown;
    };
    // Rise goes by the fraction of the period passed: 2.5 s into a period of 2 is 0.25 of the
    // second cycle, so a quarter of move (0.5, 0.25) and scale 1 + 0.25 × 0.5 = 1.125. Past the
    // first fifth its alpha falls evenly to 0 at the end: (1 - 0.25) / 0.8 = 0.9375.
    const Case cases[] = {
        {"sway at rest at the start", motion(S::Sway, 4), 0, 0, 0, 0, 1, 1, true},
        {"sway furthest out a quarter in", motion(S::Sway, 4), 1, 2, 1, 10, 1.5f, 1, true},
        {"sway furthest back three quarters in", motion(S::Sway, 4), 3, -2, -1, -10, 0.5f, 1, true},
        {"sway back at rest after a period", motion(S::Sway, 4), 8, 0, 0, 0, 1, 1, true},
        {"sway's phase starts it a quarter in", motion(S::Sway, 4, 0.25f), 0, 2, 1, 10, 1.5f, 1, true},
        {"rise halfway out, grown by half of grow", motion(S::Rise, 2), 1, 1, 0.5f, 0, 1.25f, 0.625f, true},
        {"rise fades in over its first fifth", motion(S::Rise, 2), 0.2, 0.2f, 0.1f, 0, 1.05f, 0.5f, true},
        {"rise starts over after its period", motion(S::Rise, 2), 2.5, 0.5f, 0.25f, 0, 1.125f, 0.9375f, true},
        {"blink shows for showFor", motion(S::Blink, 3), 0.4, 0, 0, 0, 1, 1, true},
        {"blink hides for the rest", motion(S::Blink, 3), 0.6, 0, 0, 0, 1, 1, false},
        {"blink again the next period", motion(S::Blink, 3), 3.1, 0, 0, 0, 1, 1, true},
        {"spin a quarter turn clockwise", motion(S::Spin, 8), 2, 0, 0, -90, 1, 1, true},
        {"spin backwards with a negative period", motion(S::Spin, -8), 2, 0, 0, 90, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IdleMotion::Pose p = c.m.poseAt(c.at);
        EXPECT_NEAR(p.offset.x, c.x, 1e-4f);
        EXPECT_NEAR(p.offset.y, c.y, 1e-4f);
        EXPECT_NEAR(p.turn, c.turn, 1e-3f);
        EXPECT_NEAR(p.scale, c.scale, 1e-4f);
        EXPECT_NEAR(p.alpha, c.alpha, 1e-4f);
        EXPECT_EQ(p.shown, c.shown);
    }
    // At 1.9 s a fading rise would be nearly gone, 0.05 / 0.8 = 0.0625, so a fade left on cannot
    // pass for 1.
    IdleMotion belt = motion(S::Rise, 2);
    belt.fade = false;
    EXPECT_EQ(belt.poseAt(1.9).alpha, 1) << "a toy on a belt keeps its opacity";
}

// One scene of text, stepped on a fixed clock.
struct OneScene {
    // The component types must be registered before the load, which looks them up by name. The
    // loader gives the same text whatever scene is asked for.
    explicit OneScene(const std::string& text) {
        registerRenderComponents(ComponentRegistry::instance());
        engine.scenes.setLoader(
            [text](const std::string& name, std::string& error) { return loadSceneText(name, text, error); });
        engine.scenes.loadScene("s");
        // Runs a frame without advancing the clock, so the tests count their seconds from zero.
        engine.step(0);
    }
    // The path must exist in the scene: the result is dereferenced unchecked.
    GameObject& find(const char* path) { return *engine.scenes.activeScene()->find(path); }
    // Rounded, not cut off, so that a product such as 2.1 × 60 landing just under 126 does not
    // lose a frame.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) engine.step(1.0f / 60);
    }
    Engine engine;
};

TEST(IdleMotion, MovesFromTheScenesPoseWithGameTime) {
    OneScene scene(R"({"objects": [
        {"name": "Cloud", "position": [3, 2], "rotation": 5, "scale": 2,
         "components": [{"type": "SpriteRenderer", "sprite": "white", "color": [1, 1, 1, 0.8]},
                        {"type": "IdleMotion", "shape": "rise", "move": [0, 2], "grow": 1, "period": 4}]},
        {"name": "Lids", "components": [{"type": "SpriteRenderer", "sprite": "white"},
                        {"type": "IdleMotion", "shape": "blink", "period": 3.9, "showFor": 0.5}]}]})");
    Transform& cloud = scene.find("Cloud").transform();
    auto* sprite = scene.find("Cloud").getComponent<SpriteRenderer>();
    auto* lids = scene.find("Lids").getComponent<SpriteRenderer>();

    scene.seconds(2);  // half a cycle
    EXPECT_NEAR(cloud.localPosition.x, 3, 1e-4f);
    EXPECT_NEAR(cloud.localPosition.y, 3, 1e-3f) << "the scene's y plus half of move";
    EXPECT_NEAR(cloud.localEulerAngles.z, 5, 1e-4f);
    EXPECT_NEAR(cloud.localScale.x, 3, 1e-3f) << "the scene's scale times 1.5";
    EXPECT_NEAR(sprite->color.a, 0.8f * 0.625f, 1e-3f) << "fades from the scene's own opacity";
    // Blink hides its object by switching the renderer off, not through the colour's alpha.
    EXPECT_FALSE(lids->enabled()) << "closed eyes hidden after their moment";

    scene.engine.time.timeScale = 0;  // a paused game: scenery waits too
    scene.seconds(1);
    EXPECT_NEAR(cloud.localPosition.y, 3, 1e-3f);
    scene.engine.time.timeScale = 1;
    // The paused second does not count, so this is 4.1 s of game time: the cloud is 0.1 s into its
    // second cycle, at y 2.05. Had the pause counted, y would be 2.55 and the lids, 1.2 s into
    // their cycle, hidden.
    scene.seconds(2.1);  // just past a whole cycle
    EXPECT_NEAR(cloud.localPosition.y, 2, 0.1f) << "back near where the scene put it";
    EXPECT_TRUE(lids->enabled()) << "open again 0.2 s into its next cycle";
}

TEST(IdleMotion, ASceneFileNamesOnlyKnownShapesAndARealPeriod) {
    struct Case {
        const char* settings;
        const char* problem;
    };
    // One bad setting per case, so the error can only be about that one.
    for (Case c : {Case{R"("shape": "wobble")", "not one of sway, rise, blink, spin"},
                   Case{R"("period": 0)", "must not be 0"}}) {
        std::string text =
            std::string(R"({"objects": [{"name": "Gear", "components": [{"type": "IdleMotion", )") +
            c.settings + "}]}]}";
        registerRenderComponents(ComponentRegistry::instance());
        std::string error;
        EXPECT_FALSE(loadSceneText("Bad", text, error));
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        // "Bad" appears nowhere in the text, only as the name passed in, so the message must take
        // it from there.
        EXPECT_NE(error.find("Bad"), std::string::npos) << "names the scene: " << error;
    }
}

}  // namespace
}  // namespace pm
