// What each kind of tween writes: positions, jumps, rotations, wobbles, scales and plain values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/camera_tweens.h"
#include "tween_fixture.h"

namespace pm {
namespace {

using ValuesTest = TweenTest;

// The mid-point is compared with a tolerance, the end exactly: the last write has to be the
// requested value itself, not a sum that rounding may leave slightly off.
TEST_F(ValuesTest, MoveFollowsOutQuadByDefaultAndLandsExactly) {
    Transform& t = spawn().transform();
    tween::move(t, {4, -2, 1}, 1.0f);
    advance(0.5f);
    expectNear(t.position(), {3, -1.5f, 0.75f});  // ease(0.5) = 0.75 of the way
    advance(0.5f);
    EXPECT_EQ(t.position(), (Vec3{4, -2, 1}));
}

TEST_F(ValuesTest, WorldAndLocalMovesUnderAParent) {
    GameObject& parent = spawn("parent", {10, 0, 0});
    parent.transform().localScale = {2, 2, 1};
    GameObject& child = parent.addChild(std::make_unique<GameObject>("child"));
    child.transform().localPosition = {1, 1, 0};

    // The target is in world space, the stored value in local space: (14 - 10) / 2 = 2 and (6 - 0)
    // / 2 = 3, undoing the parent's offset and its scale of 2.
    tween::move(child.transform(), {14, 6, 0}, 0.5f).ease(Ease::Linear);
    advance(0.5f);
    expectNear(child.transform().position(), {14, 6, 0});
    expectNear(child.transform().localPosition, {2, 3, 0});

    // The child's move is local, so it must not notice that the parent moves during the same
    // passes. Its local y stays at the 3 left by the first move.
    tween::localMoveX(child.transform(), -1, 0.5f);  // local x only: y stays
    tween::moveY(parent.transform(), 3, 0.5f);       // world y of the parent only
    advance(0.5f);
    expectNear(child.transform().localPosition, {-1, 3, 0});
    expectNear(parent.transform().position(), {10, 3, 0});
}

// A one-axis tween may write only its own axis. If it kept the whole vector from its start, the
// tweens would keep putting back each other's old values. The y move is also shorter, so its end
// must hold while x and z go on.
TEST_F(ValuesTest, OneAxisMovesOnOneTransformDoNotFight) {
    Transform& t = spawn("t", {1, 1, 1}).transform();
    tween::moveX(t, 5, 1.0f).ease(Ease::Linear);
    tween::localMoveY(t, -3, 0.5f).ease(Ease::Linear);
    tween::moveZ(t, 0, 1.0f).ease(Ease::Linear);
    advance(0.5f);
    expectNear(t.position(), {3, -3, 0.5f});
    advance(0.5f);
    expectNear(t.position(), {5, -3, 0});
}

// Height is the straight line plus an arc of 4 * power * u * (1 - u), with u the progress within
// the current jump. One jump at 0.25 s: 0.5 + 4 * 2 * 0.25 * 0.75 = 2. With two jumps the same
// moment has u = 0.5, so the arc is at its full 2.
TEST_F(ValuesTest, JumpArcsAndLandsOnTheTarget) {
    struct Case {
        int jumps;
        float at;  // seconds into a 1 s linear jump from (0,0,0) to (4,2,-1) with power 2
        Vec3 expected;
    } cases[] = {
        {1, 0.25f, {1, 0.5f + 4 * 2 * 0.25f * 0.75f, -0.25f}},  // the quarter point of the one arc
        {1, 0.5f, {2, 1 + 2, -0.5f}},                           // the top of it
        {2, 0.5f, {2, 1, -0.5f}},                               // touching down between two jumps
        {2, 0.25f, {1, 0.5f + 2, -0.25f}},                      // the top of the first of two
    };
    for (const Case& c : cases) {
        Transform& t = spawn().transform();
        tween::jump(t, {4, 2, -1}, 2, c.jumps, 1.0f).ease(Ease::Linear);
        advance(c.at);
        expectNear(t.position(), c.expected);
        // Runs past the end on purpose: the arc must add nothing at landing, and the extra time
        // must not carry the object beyond the target.
        advance(1.0f);
        EXPECT_EQ(t.position(), (Vec3{4, 2, -1})) << c.jumps << " jumps";
    }
}

// The parent sits at y = 10, so mixing up the two spaces would show at once. Half way through a
// single jump of power 1 the local height is 4 * 1 * 0.5 * 0.5 = 1.
TEST_F(ValuesTest, LocalJumpUsesLocalPosition) {
    GameObject& parent = spawn("parent", {0, 10, 0});
    Transform& t = parent.addChild(std::make_unique<GameObject>("c")).transform();
    tween::localJump(t, {2, 0, 0}, 1, 1, 1.0f).ease(Ease::Linear);
    advance(0.5f);
    expectNear(t.localPosition, {1, 1, 0});
    advance(0.5f);
    EXPECT_EQ(t.localPosition, (Vec3{2, 0, 0}));
}

// From 350 to 10 the raw change of -340 wraps to +20, so half way is 360. From 90 to 450 it wraps
// to 0 and the angle stands still. An exact half turn, 0 to 180, goes the negative way, through
// -90.
TEST_F(ValuesTest, RotateTakesTheShortestWayAcrossTheSeam) {
    struct Case {
        float from, to, halfway;  // halfway is start + change/2, the change wrapped into [-180, 180]
    } cases[] = {
        {350, 10, 360}, {10, 350, 0},  {-170, 170, -180}, {179, -179, 180},
        {0, 90, 45},    {90, 450, 90}, {0, 180, -90},
    };
    for (const Case& c : cases) {
        // World and local rotation must agree here, so both run through the same table and are
        // checked on the local angles.
        for (bool local : {false, true}) {
            Transform& t = spawn().transform();
            t.localEulerAngles = {0, 0, c.from};
            Vec3 to{0, 0, c.to};  // x asks for no change at all
            Tween& tw = local ? tween::localRotate(t, to, 1.0f) : tween::rotate(t, to, 1.0f);
            tw.ease(Ease::Linear);
            advance(0.5f);
            EXPECT_NEAR(t.localEulerAngles.z, c.halfway, 1e-3f) << c.from << " -> " << c.to;
            EXPECT_EQ(t.localEulerAngles.x, 0);
            advance(0.5f);
            // The end is the angle as asked for, not the equal one the motion arrives at: -170 to
            // 170 travels down to -190 yet finishes on 170, and 90 to 450 finishes on 450.
            EXPECT_EQ(t.localEulerAngles.z, c.to) << c.from << " -> " << c.to;
        }
    }
}

// The shortest way is worked out from world angles: 100 + 80 = 180, and -170 - 180 = -350 wraps to
// +10, giving 185 half way.
TEST_F(ValuesTest, RotateToUsesWorldAnglesUnderARotatedParent) {
    GameObject& parent = spawn("parent");
    parent.transform().localEulerAngles = {0, 0, 100};
    Transform& t = parent.addChild(std::make_unique<GameObject>("c")).transform();
    t.localEulerAngles = {0, 0, 80};                          // world 180
    tween::rotate(t, {0, 0, -170}, 1.0f).ease(Ease::Linear);  // +10 the short way
    advance(0.5f);
    EXPECT_NEAR(t.eulerAngles().z, 185, 1e-3f);
    advance(0.5f);
    // Following the motion alone would read 190. The expected -170 is the same direction, but in
    // the form the caller asked for.
    EXPECT_NEAR(t.eulerAngles().z, -170, 1e-3f);
}

// The change is added as given, with no wrapping to the short way, which would turn 720 into no
// motion at all. Half way is 30 + 360 = 390.
TEST_F(ValuesTest, RotateByAddsAndMayPass360) {
    Transform& t = spawn().transform();
    t.localEulerAngles = {0, 0, 30};
    tween::rotateBy(t, {0, 0, 720}, 1.0f).ease(Ease::Linear);
    advance(0.5f);
    EXPECT_NEAR(t.localEulerAngles.z, 390, 1e-3f);
    advance(0.5f);
    EXPECT_NEAR(t.localEulerAngles.z, 750, 1e-3f);
}

// A start with odd values on three axes shows that the offsets are added to the captured angles
// and that the end restores them exactly, including the axes the punch leaves alone.
TEST_F(ValuesTest, PunchSwingsOutAlternatesAndReturnsExactlyToStart) {
    Transform& t = spawn().transform();
    t.localEulerAngles = {5, -7, 12.34f};
    // 1 s at vibrato 10: ten segments of lengths 1..10 over 55 parts; offsets 30, -27·0.5, 24, …
    tween::punchRotation(t, {0, 0, 30}, 1.0f, 10, 0.5f);
    float peak = -1e9f, trough = 1e9f;
    // The first segment lasts only 1/55 s, about 18 ms, so steps of 1 ms are needed to sample
    // close to its tip. 1010 of them make 1.01 s, just past the end.
    for (int i = 0; i < 1010; ++i) {
        engine.tweens.advance(0.001f);
        peak = std::max(peak, t.localEulerAngles.z);
        trough = std::min(trough, t.localEulerAngles.z);
        if (i == 0) {
            EXPECT_GT(t.localEulerAngles.z, 12.34f);  // out first, the way of the punch
        }
    }
    EXPECT_NEAR(peak, 12.34f + 30, 0.05f);
    // Swings against the punch are scaled by the elasticity of 0.5: the second offset is 30 * 0.9
    // = 27, halved to 13.5. Those along the punch are not scaled, hence the full 30 at the peak.
    EXPECT_NEAR(trough, 12.34f - 27 * 0.5f, 0.05f);
    EXPECT_EQ(t.localEulerAngles, (Vec3{5, -7, 12.34f}));
    EXPECT_FALSE(tween::isTweening(t));
}

// The second argument of advance makes a single step of the whole segment, so the checks land on
// segment ends. With elasticity 1 the second offset keeps its full size: -10 * (1 - 1/3), about
// -6.67.
TEST_F(ValuesTest, PunchSegmentsLengthenWithTheirIndex) {
    Transform& t = spawn().transform();
    tween::punchRotation(t, {0, 0, 10}, 1.0f, 3, 1);  // three segments: 1/6, 2/6, 3/6 of the second
    advance(1.0f / 6, 1.0f / 6);
    EXPECT_NEAR(t.localEulerAngles.z, 10, 1e-3f);
    advance(2.0f / 6, 2.0f / 6);
    EXPECT_NEAR(t.localEulerAngles.z, -10 * (1 - 1.0f / 3), 1e-3f);
}

TEST_F(ValuesTest, ShakeStaysWithinItsStrengthReturnsToStartAndReplaysPerSeed) {
    // Makes a separate engine per run, so the outcome depends on the seed alone. The object is
    // declared after the engine and so is destroyed before it.
    auto record = [](std::uint64_t seed, bool fadeOut) {
        Engine e(seed);
        GameObject o("shaken");
        o.transform().localEulerAngles = {0, 0, 40};
        tween::shakeRotation(o.transform(), 15, 1.0f, 10, 90, fadeOut);
        std::vector<float> zs;
        for (int i = 0; i < 60; ++i) {
            e.tweens.advance(1.0f / 60);
            zs.push_back(o.transform().localEulerAngles.z);
        }
        return zs;
    };
    for (bool fadeOut : {false, true}) {
        auto a = record(7, fadeOut);
        EXPECT_EQ(a, record(7, fadeOut));  // same seed, same shake
        EXPECT_NE(a, record(8, fadeOut));
        EXPECT_EQ(a.back(), 40);
        float widest = 0;
        for (float z : a) widest = std::max(widest, std::abs(z - 40));
        // The small excess allows for rounding. The lower bound below keeps a shake that barely
        // moves from passing.
        EXPECT_LE(widest, 15.001f);
        EXPECT_GT(widest, 10);
    }
    // Without fade-out every waypoint is at full strength; with it, the later ones are smaller.
    auto steady = record(3, false), fading = record(3, true);
    // Looks at the samples from about 0.68 s to 0.9 s. It stops there because the last of the ten
    // steady segments heads back to the start and would say nothing about strength.
    auto late = [](const std::vector<float>& zs) {
        float m = 0;
        for (std::size_t i = 40; i < 54; ++i) m = std::max(m, std::abs(zs[i] - 40));
        return m;
    };
    EXPECT_NEAR(late(steady), 15, 2.5f);
    EXPECT_LT(late(fading), 7.5f);
}

// With randomness 0 the waypoints flip strictly from side to side. The first side is left open, so
// the test takes its size and compares the later ends with it.
TEST_F(ValuesTest, ShakeWithoutRandomnessAlternatesSides) {
    Transform& t = spawn().transform();
    tween::shakeRotation(t, 10, 1.0f, 4, 0, false);  // four equal segments: ±10, ∓10, ±10, 0
    std::vector<float> ends;
    for (int i = 0; i < 4; ++i) {
        // One step per segment, so the recorded angles are the waypoints themselves and not points
        // on the way between them.
        advance(0.25f, 0.25f);
        ends.push_back(t.localEulerAngles.z);
    }
    EXPECT_NEAR(std::abs(ends[0]), 10, 1e-4f);
    EXPECT_NEAR(ends[1], -ends[0], 1e-4f);
    EXPECT_NEAR(ends[2], ends[0], 1e-4f);
    EXPECT_EQ(ends[3], 0);
}

// The uniform scale pulls unequal axes to one value, each from its own start: y goes from 2 to 3
// and is at 2.5 half way. The one-axis tweens then start from the 3 reached, and z must keep it.
TEST_F(ValuesTest, ScalesUniformAndOneAxis) {
    Transform& t = spawn().transform();
    t.localScale = {1, 2, 1};
    tween::scale(t, 3.0f, 1.0f).ease(Ease::Linear);
    advance(0.5f);
    expectNear(t.localScale, {2, 2.5f, 2});
    advance(0.5f);
    tween::scaleX(t, 1, 1.0f).ease(Ease::Linear);
    tween::scaleY(t, 5, 1.0f).ease(Ease::Linear);
    advance(0.5f);
    expectNear(t.localScale, {2, 4, 3});
}

// Something with a colour and a fill, as a sprite or an image will have.
struct Paint : Cloneable<Paint> {
    Color color = Color::white();
    float fill = 1;
    Vec3 offset{};
};

TEST_F(ValuesTest, ValueTweensDriveAnyComponent) {
    GameObject& o = spawn();
    Paint& p = o.addComponent<Paint>();
    // The getter's return type settles what is blended: a Color here, then a float and a Vec3. The
    // three tweens share `p` as target and run side by side because each setter writes a different
    // field.
    tween::value(
        p, [&p] { return p.color; }, [&p](Color c) { p.color = c; }, Color{1, 0, 0.5f, 0}, 1.0f)
        .ease(Ease::Linear);
    tween::value(
        p, [&p] { return p.fill; }, [&p](float f) { p.fill = f; }, 0.0f, 1.0f)
        .ease(Ease::Linear);
    tween::value(
        p, [&p] { return p.offset; }, [&p](Vec3 v) { p.offset = v; }, Vec3{2, 4, 6}, 1.0f)
        .ease(Ease::Linear);
    advance(0.25f);
    EXPECT_NEAR(p.color.g, 0.75f, 1e-4f);
    EXPECT_NEAR(p.color.b, 0.875f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.75f, 1e-4f);
    EXPECT_NEAR(p.fill, 0.75f, 1e-4f);
    expectNear(p.offset, {0.5f, 1, 1.5f});
    advance(0.75f);
    EXPECT_EQ(p.color, (Color{1, 0, 0.5f, 0}));
    EXPECT_EQ(p.fill, 0);
    EXPECT_FALSE(tween::isTweening(p));
}

// The camera and its transform are separate targets, so each reports its own tween. The expected
// size of 4 half way to 3 relies on a new camera starting at 5.
TEST_F(ValuesTest, CameraSizeAndPosition) {
    GameObject& o = spawn("cam");
    Camera& cam = o.addComponent<Camera>();
    tween::orthoSize(cam, 3, 1.0f).ease(Ease::Linear);
    tween::move(cam.transform(), {2, 0, -10}, 1.0f).ease(Ease::Linear);
    advance(0.5f);
    EXPECT_NEAR(cam.orthographicSize, 4, 1e-4f);
    expectNear(o.transform().position(), {1, 0, -5});
    EXPECT_TRUE(tween::isTweening(cam));
    EXPECT_TRUE(tween::isTweening(o.transform()));
}

}  // namespace
}  // namespace pm
