// Control by target, callbacks that change the tween list mid-pass, and targets that die.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/sequence/task.h"
#include "tween_fixture.h"

namespace pm {
namespace {

using ManagerTest = TweenTest;

// A second target on the same object as its transform, as a sprite renderer would be.
struct Tint : Cloneable<Tint> {
    // Starts at 1 so that a linear fade to 0 over 1 s reads as 1 minus the seconds run, which the
    // expected values below count on.
    float alpha = 1;
};

// Makes `tint` both the tween's target and the storage its lambdas reach by reference. Naming it
// as target is what ties the tween's life to the component, so no lambda runs on a Tint that is
// gone. Linear easing keeps the expected values plain arithmetic.
Tween& fade(Tint& tint, float to, float duration) {
    return tween::value(
               tint, [&tint] { return tint.alpha; }, [&tint](float a) { tint.alpha = a; }, to, duration)
        .ease(Ease::Linear);
}

// Timeline: 0.5 s of delay, then x runs from 1 to 5 in 1 s. Endless loops keep the tween alive
// throughout, and neither run gets as far as the end of its first loop.
TEST_F(ManagerTest, RestartRewindsToTheFirstCapturedValuesAndRunsTheDelayAgain) {
    Transform& t = spawn("t", {1, 0, 0}).transform();
    int starts = 0;
    tween::moveX(t, 5, 1.0f).delay(0.5f).ease(Ease::Linear).loops(-1).onStart([&] { ++starts; });
    advance(1.0f);  // half way: x = 3
    EXPECT_NEAR(t.position().x, 3, 1e-3f);
    t.localPosition.y = 7;  // not the tween's business: restart leaves it

    tween::restart(t);
    EXPECT_EQ(t.position(), (Vec3{1, 7, 0}));  // rewound at once
    t.localPosition.x = 4;                     // moved during the second delay...
    advance(0.25f);
    EXPECT_EQ(t.position().x, 4);  // ...and the delay holds the tween back
    // Since the restart 0.75 s have passed, 0.5 of them delay, so the tween is a quarter in: 1 + 4
    // * 0.25 = 2. Capturing afresh from x = 4 would give 4.25.
    advance(0.5f);
    // ...but the tween goes on from the values it first captured, not from where x is now.
    EXPECT_NEAR(t.position().x, 2, 1e-3f);
    // Once for the first run and once for the run after the restart: a rewound tween reports its
    // start again when its second delay is over.
    EXPECT_EQ(starts, 2);
}

// Both tweens write x but captured different starts: the first 0, the second about 1.5, as the
// default ease is at 0.75 half way. The rewind has to leave the older value standing; writing the
// captures back in creation order would end at 1.5.
TEST_F(ManagerTest, RestartRewindsSeveralTweensOfATargetToTheOldestStart) {
    Transform& t = spawn("t", {0, 0, 0}).transform();
    tween::moveX(t, 2, 1.0f);
    tween::moveX(t, 6, 1.0f).delay(0.5f);  // captures x half way through the first one
    advance(0.75f);
    tween::restart(t);
    EXPECT_EQ(t.position().x, 0);
}

TEST_F(ManagerTest, RestartPauseAndKillOnlyTouchLiveTweens) {
    Transform& t = spawn().transform();
    tween::moveX(t, 3, 0.5f);
    advance(1.0f);
    EXPECT_FALSE(tween::isTweening(t));  // completed and gone
    // A value neither end of the move would produce, so a rewind to the start or a replay to 3
    // would both show up in the check below.
    t.localPosition.x = 9;
    tween::restart(t);  // nothing to restart: the finished move does not come back
    advance(1.0f);
    EXPECT_EQ(t.position().x, 9);
    EXPECT_EQ(engine.tweens.liveCount(), 0u);
}

// Targets are told apart by component, not by game object: the transform and the Tint share one
// object, yet pausing one leaves the other running.
TEST_F(ManagerTest, PauseAndResumeActOnOneTargetOnly) {
    GameObject& o = spawn();
    Tint& tint = o.addComponent<Tint>();
    tween::moveX(o.transform(), 1, 1.0f).ease(Ease::Linear);
    fade(tint, 0, 1.0f);
    advance(0.25f);
    tween::pause(o.transform());
    advance(0.5f);
    EXPECT_NEAR(o.transform().position().x, 0.25f, 1e-4f);  // held
    EXPECT_NEAR(tint.alpha, 0.25f, 1e-4f);                  // the other target went on
    EXPECT_TRUE(tween::isTweening(o.transform()));          // paused still counts
    tween::resume(o.transform());
    // Time spent paused is not made up: 0.25 s before the pause and 0.25 s after it give x = 0.5,
    // although 1 s has gone by.
    advance(0.25f);
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
}

TEST_F(ManagerTest, KillEndsATargetsTweensWithoutCompletion) {
    GameObject& o = spawn();
    Tint& tint = o.addComponent<Tint>();
    std::vector<std::string> completed;
    tween::moveX(o.transform(), 1, 1.0f).onComplete([&] { completed.push_back("move"); });
    tween::scale(o.transform(), 2.0f, 1.0f).onComplete([&] { completed.push_back("scale"); });
    fade(tint, 0, 1.0f).onComplete([&] { completed.push_back("fade"); });
    advance(0.5f);
    // Read after the last pass before the kill, so the later check can ask for exact equality. A
    // kill neither jumps to the end value nor rewinds.
    float x = o.transform().position().x;
    tween::kill(o.transform());
    EXPECT_FALSE(tween::isTweening(o.transform()));
    EXPECT_TRUE(tween::isTweening(tint));
    advance(1.0f);
    EXPECT_EQ(o.transform().position().x, x);  // left where it was
    EXPECT_EQ(completed, std::vector<std::string>{"fade"});

    // Killed before its first pass, so its callback must never run and the count of completions
    // stays at the one from the first fade.
    fade(tint, 1, 1.0f).onComplete([&] { completed.push_back("second fade"); });
    tween::killAll();
    advance(2.0f);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(engine.tweens.liveCount(), 0u);
}

// A paused tween outlives its own duration: it is 0.5 s long, sits through a full second and is
// still reachable. The handle empties only after it has resumed and finished.
TEST_F(ManagerTest, AWeakHandleReadsEmptyOnceTheTweenIsOver) {
    Transform& t = spawn().transform();
    Weak<Tween> handle = &tween::moveX(t, 1, 0.5f);
    // Kept to compare with the handle later. It is used only while the handle still reports the
    // tween; after completion only the handle is asked, since the raw pointer would not show that
    // the tween is over.
    Tween* held = handle.get();
    ASSERT_NE(held, nullptr);
    held->pause();
    advance(1.0f);
    EXPECT_EQ(t.position().x, 0);
    EXPECT_EQ(handle.get(), held);
    held->resume();
    advance(1.0f);
    EXPECT_FALSE(handle);
}

// The pass that completes the x move must not also step what its callback adds, or y and z would
// already have moved in the frame where x lands.
TEST_F(ManagerTest, ATweenMadeInACallbackWaitsForTheNextFrame) {
    Transform& t = spawn().transform();
    tween::moveX(t, 1, 0.5f).onComplete([&] {
        tween::moveY(t, 1, 1.0f).ease(Ease::Linear);
        tween::moveZ(t, 1, 0.0f);  // even an instant one
    });
    advance(0.5f);
    EXPECT_EQ(t.position(), (Vec3{1, 0, 0}));
    // Goes straight to the manager for exactly one pass of 0.25 s: the linear y move covers a
    // quarter, and the instant z move needs just this one pass to reach its end.
    engine.tweens.advance(0.25f);
    EXPECT_NEAR(t.position().y, 0.25f, 1e-5f);
    EXPECT_EQ(t.position().z, 1);
}

// Covers both sides of the walk: when the callback runs, c has already been stepped in this pass
// and b has not. Neither may complete afterwards, and removing them must not upset the walk.
TEST_F(ManagerTest, CallbacksMayKillAnyTweenMidPass) {
    GameObject& a = spawn("a");
    GameObject& b = spawn("b");
    GameObject& c = spawn("c");
    std::vector<std::string> log;
    // Made in this order: c's move comes before the killer in the list, b's after it.
    tween::moveX(c.transform(), 1, 1.0f).onComplete([&] { log.push_back("c done"); });
    tween::moveX(a.transform(), 1, 0.5f).onComplete([&] {
        log.push_back("a done");
        tween::kill(b.transform());
        tween::kill(c.transform());
        tween::kill(a.transform());  // itself, already finished: nothing happens
    });
    tween::moveX(b.transform(), 1, 1.0f).onComplete([&] { log.push_back("b done"); });
    advance(2.0f);
    EXPECT_EQ(log, std::vector<std::string>{"a done"});
    EXPECT_LT(b.transform().position().x, 1);
    EXPECT_LT(c.transform().position().x, 1);
    EXPECT_EQ(engine.tweens.liveCount(), 0u);
}

// The start callback runs inside the tween's own step, so the step has to look at the tween's
// state again afterwards. The killed one must not write x, which stays at 0.
TEST_F(ManagerTest, AStartCallbackMayKillOrRestartItsOwnTween) {
    Transform& killed = spawn("killed").transform();
    Transform& restarted = spawn("restarted").transform();
    int starts = 0;
    tween::moveX(killed, 1, 1.0f).onStart([&] { tween::kill(killed); }).onComplete([] { ADD_FAILURE(); });
    // Restarting from here brings back the 0.1 s delay and a further start call. The counter stops
    // this at the third start, after roughly 0.3 s, so the scale is under way at 0.5 s and done by
    // 1.5 s.
    tween::scale(restarted, 3.0f, 1.0f).delay(0.1f).onStart([&] {
        if (++starts < 3) tween::restart(restarted);
    });
    advance(0.5f);
    EXPECT_EQ(killed.position().x, 0);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(engine.tweens.liveCount(), 1u);
    advance(1.0f);
    EXPECT_EQ(restarted.localScale, (Vec3{3, 3, 3}));
}

// The y moves last 1 to 20 s, so they are all still live when the x move completes at 0.5 s. The
// callback then goes on using its captured `t` after killAll has ended its own tween, so the
// closure must not be freed until it returns.
TEST_F(ManagerTest, ACallbackThatKillsEverythingAndStartsAfresh) {
    Transform& t = spawn().transform();
    for (int i = 0; i < 20; ++i) tween::moveY(t, static_cast<float>(i), 1.0f + static_cast<float>(i));
    tween::moveX(t, 1, 0.5f).onComplete([&] {
        tween::killAll();
        for (int i = 0; i < 50; ++i) tween::moveZ(t, 5, 0.25f);  // grows the list being walked
    });
    advance(0.5f);
    // Only the 50 new moves count: the 20 y moves and the finished x move are out, and the new
    // ones have not been stepped yet.
    EXPECT_EQ(engine.tweens.liveCount(), 50u);
    advance(0.25f);
    EXPECT_NEAR(t.position().z, 5, 1e-4f);
    EXPECT_EQ(engine.tweens.liveCount(), 0u);
}

// Destroying the object takes both its transform and its Tint, so two tweens lose their targets.
// The third, on another object, must still finish: 0.25 s delay plus 1 s fits in the 1.5 s
// advanced.
TEST_F(ManagerTest, ATargetDestroyedMidTweenEndsItSilently) {
    GameObject& doomed = spawn("doomed");
    Tint& tint = doomed.addComponent<Tint>();
    GameObject& other = spawn("other");
    bool completed = false;
    tween::moveX(doomed.transform(), 1, 1.0f).onComplete([&] { completed = true; });
    fade(tint, 0, 1.0f).onComplete([&] { completed = true; });
    tween::moveX(other.transform(), 1, 1.0f).delay(0.25f);
    advance(0.5f);
    destroyImmediate(&doomed);
    advance(1.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine.tweens.liveCount(), 0u);
    EXPECT_EQ(other.transform().position().x, 1);
}

// All three tweens are due to end in the same pass, and the first one's callback destroys the
// target of the other two. The target must therefore be checked as each tween's turn comes, not
// once before the pass.
TEST_F(ManagerTest, ACallbackMayDestroyTheTargetOfALaterTween) {
    GameObject& a = spawn("a");
    GameObject* b = &spawn("b");
    Tint& tint = b->addComponent<Tint>();
    tween::moveX(a.transform(), 1, 0.5f).onComplete([&] { destroyImmediate(b); });
    fade(tint, 0, 0.5f).onComplete([] { ADD_FAILURE() << "its target is gone"; });
    tween::moveX(b->transform(), 1, 0.5f).onComplete([] { ADD_FAILURE() << "its target is gone"; });
    advance(1.0f);
    EXPECT_EQ(engine.tweens.liveCount(), 0u);
}

// The game object lives on here, so what ends the tween is the loss of the component it names, not
// of its owner.
TEST_F(ManagerTest, ARemovedComponentEndsItsTweens) {
    GameObject& o = spawn();
    Tint& tint = o.addComponent<Tint>();
    fade(tint, 0, 1.0f);
    advance(0.25f);
    o.removeComponent(tint);
    advance(1.0f);
    EXPECT_EQ(engine.tweens.liveCount(), 0u);
}

// Makes a tween in update, and another from a sequence that resumes after the tween pass.
struct Starter : Cloneable<Starter, Behaviour> {
    // Set by the test after addComponent and before the first step. It must be in place by the
    // time the sequence passes its wait and dereferences it.
    Tint* tint = nullptr;
    void start() override {
        tween::moveX(transform(), 1, 1.0f).ease(Ease::Linear);
        startSequence(later());
    }
    Task later() {
        // This suspension is what puts the fade after the frame's tween pass. The move made in
        // start() comes before that pass and is stepped in the same frame.
        co_await wait(0);
        fade(*tint, 0, 1.0f);
    }
};

TEST_F(ManagerTest, UpdateTweensMoveInTheirFrameSequenceTweensFromTheNext) {
    GameObject& o = spawn();
    Tint& tint = o.addComponent<Tint>();
    o.addComponent<Starter>().tint = &tint;
    // In this one frame x gets its quarter, while the fade exists but has not been stepped, so
    // alpha is still 1. The second step gives the fade its first 0.25 s.
    engine.step(0.25f);
    EXPECT_NEAR(o.transform().position().x, 0.25f, 1e-5f);
    EXPECT_EQ(tint.alpha, 1);
    EXPECT_TRUE(tween::isTweening(tint));
    engine.step(0.25f);
    EXPECT_NEAR(tint.alpha, 0.75f, 1e-5f);
}

// Uses plain TEST, so no fixture engine exists to run the tween. The call must still return a
// usable reference, because callers chain setters on it without checking, but the tween is not
// alive and does not count for its target.
TEST(TweenWithoutEngine, MakingOneIsHarmless) {
    GameObject o("alone");
    Tween& t = tween::moveX(o.transform(), 3, 1.0f).delay(1).loops(2);
    EXPECT_FALSE(t.alive());
    EXPECT_FALSE(tween::isTweening(o.transform()));
}

}  // namespace
}  // namespace pm
