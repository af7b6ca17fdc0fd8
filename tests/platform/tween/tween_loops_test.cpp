// Delays, passes and the time that carries over between them.
#include <gtest/gtest.h>

#include <vector>

#include "tween_fixture.h"

namespace pm {
namespace {

using LoopsTest = TweenTest;

// A linear move of x from 0 to 1 in 1 s (or out-quad where a case says so), stepped by the given
// frames; x is checked after the last one.
TEST_F(LoopsTest, PassesAndCarriedTime) {
    // Each entry in frames is one advance call, so a single large entry tests several passes
    // crossed in one step. For out-quad yoyo at 1.25 s, the way back is 0.25 s old and the curve
    // is read at 0.75, giving 0.9375; reversing the value instead would give 0.5625. Incremental
    // at 2.5 s has two whole steps plus out-quad at 0.5: 2 + 0.75 = 2.75.
    struct Case {
        const char* name;
        LoopType type;
        int loops;
        Ease ease;
        std::vector<float> frames;
        float x;
        bool completes;
    } cases[] = {
        {"restart carries time over", LoopType::Restart, 3, Ease::Linear, {0.9f, 0.2f}, 0.1f, false},
        {"restart: a frame crosses two", LoopType::Restart, 5, Ease::Linear, {2.25f}, 0.25f, false},
        {"restart ends on the end value", LoopType::Restart, 2, Ease::Linear, {1.5f, 1.5f}, 1, true},
        {"yoyo runs back on odd passes", LoopType::Yoyo, 4, Ease::Linear, {0.9f, 0.2f}, 0.9f, false},
        {"yoyo: back is reversed time", LoopType::Yoyo, 4, Ease::OutQuad, {1.25f}, 0.9375f, false},
        {"yoyo: third pass is outward again", LoopType::Yoyo, 4, Ease::Linear, {2.3f}, 0.3f, false},
        {"yoyo: even count ends at start", LoopType::Yoyo, 2, Ease::Linear, {0.7f, 5}, 0, true},
        {"yoyo: odd count ends at end", LoopType::Yoyo, 3, Ease::Linear, {10}, 1, true},
        {"incremental adds per pass", LoopType::Incremental, 4, Ease::Linear, {0.9f, 0.35f}, 1.25f, false},
        {"incremental: a frame crosses two", LoopType::Incremental, 4, Ease::OutQuad, {2.5f}, 2.75f, false},
        {"incremental ends after 3 steps", LoopType::Incremental, 3, Ease::Linear, {1, 1, 1}, 3, true},
        {"endless restart never ends", LoopType::Restart, -1, Ease::Linear, {1000.5f}, 0.5f, false},
        {"endless incremental keeps adding", LoopType::Incremental, -1, Ease::Linear, {7.5f}, 7.5f, false},
    };
    for (const Case& c : cases) {
        // A new object per case starts at x = 0, so no case inherits the position the last one
        // ended on.
        Transform& t = spawn().transform();
        int completed = 0;
        tween::moveX(t, 1, 1.0f).loops(c.loops, c.type).ease(c.ease).onComplete([&] { ++completed; });
        for (float dt : c.frames) engine.tweens.advance(dt);
        EXPECT_NEAR(t.position().x, c.x, 1e-4f) << c.name;
        EXPECT_EQ(completed, c.completes ? 1 : 0) << c.name;
        // A tween must be gone once it has completed, and still be live while passes remain.
        EXPECT_EQ(tween::isTweening(t), !c.completes) << c.name;
        tween::killAll();  // the endless ones would go on writing into the next case
    }
}

// With the start read as 6, half a second of movement gives 6 + 0.5 · 4 = 8. Another 0.75 s
// reaches 0.25 s into the second pass, which restarts from 6 and gives 7; a repeated delay would
// still be running then.
TEST_F(LoopsTest, DelayRunsOnceAndStartValuesAreReadWhenItEnds) {
    Transform& t = spawn().transform();
    std::vector<float> startedAt;
    // Recording x on every call lets one vector show both the value at the start and that the
    // callback does not fire again for the second pass.
    tween::moveX(t, 10, 1.0f).delay(0.5f).loops(2).ease(Ease::Linear).onStart([&] {
        startedAt.push_back(t.position().x);
    });
    advance(0.25f);
    t.localPosition.x = 6;  // moved by someone else during the delay: the tween starts from here
    advance(0.25f);
    EXPECT_EQ(startedAt, std::vector<float>{6});
    EXPECT_NEAR(t.position().x, 6, 1e-3f);
    advance(0.5f);
    EXPECT_NEAR(t.position().x, 8, 1e-3f);
    advance(0.75f);  // into the second pass with no second delay
    EXPECT_NEAR(t.position().x, 7, 1e-3f);
    EXPECT_EQ(startedAt.size(), 1u);
}

TEST_F(LoopsTest, TheFrameThatEndsTheDelayAlsoMovesTheTween) {
    Transform& t = spawn().transform();
    tween::moveX(t, 1, 1.0f).delay(0.3f).ease(Ease::Linear);
    engine.tweens.advance(0.2f);
    // Nothing may be written during the delay, so x is compared exactly.
    EXPECT_EQ(t.position().x, 0);
    engine.tweens.advance(0.3f);  // 0.1 s of delay, 0.2 s of movement
    EXPECT_NEAR(t.position().x, 0.2f, 1e-5f);
}

// With no length to a pass, a finite tween goes straight to where its last pass ends: three
// incremental steps of 4 give 12, and two yoyo passes come back to 0. An endless one has no last
// pass, so it must leave the frame at the end value and stay live instead of looping inside one
// advance.
TEST_F(LoopsTest, ZeroOrNegativeDurationsFinishWithoutSpinning) {
    struct Case {
        float duration;
        int loops;
        LoopType type;
        float x;
        bool completes;
    } cases[] = {
        {0, 1, LoopType::Restart, 4, true}, {-1, 3, LoopType::Incremental, 12, true},
        {0, 2, LoopType::Yoyo, 0, true},    {0, -1, LoopType::Restart, 4, false},
        {-2, -1, LoopType::Yoyo, 4, false},
    };
    for (const Case& c : cases) {
        Transform& t = spawn().transform();
        bool done = false;
        tween::moveX(t, 4, c.duration).loops(c.loops, c.type).onComplete([&] { done = true; });
        engine.tweens.advance(1.0f / 60);
        EXPECT_EQ(t.position().x, c.x) << c.duration << " s, " << c.loops << " loops";
        EXPECT_EQ(done, c.completes);
        EXPECT_EQ(tween::isTweening(t), !c.completes);
        // The endless cases are still live here and would keep running into the next one.
        tween::killAll();
    }
}

// The three tweens share one transform and one flag, so a completion by any of them fails the
// test.
TEST_F(LoopsTest, EndlessLoopsNeverCompleteAtAnyFrameRate) {
    Transform& t = spawn().transform();
    bool completed = false;
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental})
        tween::scale(t, 2.0f, 0.1f).loops(-1, type).onComplete([&] { completed = true; });
    // The 0.5 s frames cross five passes of 0.1 s at once, while the short ones land inside a
    // pass. Together they add up to about 515 s, over 5000 passes for each tween.
    for (int i = 0; i < 6000; ++i) engine.tweens.advance(i % 7 == 0 ? 0.5f : 1.0f / 60);
    EXPECT_FALSE(completed);
    // All three must still be live, so starting a tween on the same scale does not replace the
    // earlier ones.
    EXPECT_EQ(engine.tweens.liveCount(), 3u);
}

}  // namespace
}  // namespace pm
