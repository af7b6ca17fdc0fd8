// Timed sequences: where their first step runs, which clock their waits follow, and that they die
// with the behaviour that owns them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/sequence/task.h"

namespace pm {
namespace {

// Notes what happens in a log that lives outside the object, so the test can read it after the
// object is gone.
struct Sequenced : Cloneable<Sequenced, Behaviour> {
    std::vector<std::string>* log = nullptr;

    // Records its end when its frame goes, however it goes.
    struct Note {
        std::vector<std::string>* log;
        std::string text;
        ~Note() { log->push_back(text); }
    };

    Task waits(double gameSeconds, double realSeconds) {
        Note cleanup{log, "cleanup"};
        log->push_back("first step");
        co_await wait(gameSeconds);
        log->push_back("game wait over");
        co_await waitRealtime(realSeconds);
        log->push_back("real wait over");
    }
    Task game(double seconds) {
        co_await wait(seconds);
        log->push_back("game");
    }
    Task real(double seconds) {
        co_await waitRealtime(seconds);
        log->push_back("real");
    }
    Task stopsItself() {
        Note cleanup{log, "cleanup"};
        co_await wait(0.25);
        stopAllSequences();  // its own frame included: it must outlive this step, then go
        log->push_back("went on to the next wait");
        co_await wait(0.25);
        log->push_back("resumed after being stopped");
    }
    Task destroysOther(GameObject* other) {
        co_await wait(0.5);
        destroyImmediate(other);
        log->push_back("destroyed other");
    }
};

class SequenceTest : public ::testing::Test {
  protected:
    SequenceTest() {
        engine.scenes.setLoader(
            [](const std::string& name, std::string&) { return std::make_unique<Scene>(name); });
        engine.scenes.loadScene("sequences");
        engine.step(0);
    }

    Sequenced& spawn(const std::string& name = "runner") {
        GameObject& o = engine.scenes.activeScene()->add(std::make_unique<GameObject>(name));
        auto& s = o.addComponent<Sequenced>();
        s.log = &log;
        return s;
    }

    // Frames of 1/60 s of real time; returns the frame count at which `line` first showed up, or -1.
    int runUntil(const std::string& line, int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            engine.step(1.0f / 60);
            for (auto& l : log)
                if (l == line) return frame;
        }
        return -1;
    }

    Engine engine;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, TheFirstStepRunsInsideTheStartCall) {
    Sequenced& s = spawn();
    s.startSequence(s.waits(1, 1));
    EXPECT_EQ(log, std::vector<std::string>{"first step"});
    EXPECT_EQ(runUntil("game wait over", 120), 60);
    EXPECT_EQ(runUntil("real wait over", 120), 60);
    EXPECT_EQ(log.back(), "cleanup");
}

TEST_F(SequenceTest, GameAndRealWaitsFollowTheirOwnClocks) {
    struct Case {
        const char* name;
        float timeScale;
        bool paused;
        int gameFrames, realFrames;  // frames until a 1 s wait is over; -1: not within 300 frames
    } cases[] = {
        {"normal speed", 1, false, 60, 60},
        {"half speed", 0.5f, false, 120, 60},
        {"double speed", 2, false, 30, 60},
        {"paused", 1, true, -1, 60},
    };
    for (const Case& c : cases) {
        log.clear();
        engine.time.timeScale = c.timeScale;
        engine.time.paused = c.paused;
        Sequenced& g = spawn("game");
        Sequenced& r = spawn("real");
        g.startSequence(g.game(1));
        r.startSequence(r.real(1));
        int gameAt = -1, realAt = -1;
        for (int frame = 1; frame <= 300; ++frame) {
            engine.step(1.0f / 60);
            for (auto& l : log) {
                if (l == "game" && gameAt < 0) gameAt = frame;
                if (l == "real" && realAt < 0) realAt = frame;
            }
        }
        EXPECT_EQ(realAt, c.realFrames) << c.name;
        EXPECT_EQ(gameAt, c.gameFrames) << c.name;
        destroy(&g.gameObject());
        destroy(&r.gameObject());
        engine.step(0);
    }
}

TEST_F(SequenceTest, ASequenceDiesWithItsObject) {
    Sequenced& s = spawn();
    s.startSequence(s.waits(0.5, 0.5));
    runUntil("never", 10);
    destroy(&s.gameObject());
    engine.step(1.0f / 60);  // destroyed at the end of this frame
    EXPECT_EQ(log, (std::vector<std::string>{"first step", "cleanup"}));  // RAII cleanup ran, nothing else
    EXPECT_EQ(runUntil("game wait over", 120), -1);
    EXPECT_EQ(engine.sequences.pending(), 0u);
}

TEST_F(SequenceTest, ASequenceMayDestroyAnotherWhoseWaitIsDueInTheSamePass) {
    Sequenced& killer = spawn("killer");
    Sequenced& victim = spawn("victim");
    killer.startSequence(killer.destroysOther(&victim.gameObject()));
    victim.startSequence(victim.game(0.5));  // due in the very same pass, after the killer
    EXPECT_EQ(runUntil("destroyed other", 60), 30);
    runUntil("never", 30);
    EXPECT_EQ(log, std::vector<std::string>{"destroyed other"});
}

TEST_F(SequenceTest, ASceneSwitchEndsTheOldScenesSequences) {
    Sequenced& s = spawn();
    s.startSequence(s.waits(1, 1));
    engine.scenes.loadScene("next");
    EXPECT_EQ(runUntil("game wait over", 120), -1);
    EXPECT_EQ(log, (std::vector<std::string>{"first step", "cleanup"}));
}

TEST_F(SequenceTest, StoppingSequencesDropsTheirWaits) {
    Sequenced& s = spawn();
    s.startSequence(s.waits(0.25, 0.25));
    s.startSequence(s.game(0.25));
    s.stopAllSequences();
    EXPECT_EQ(engine.sequences.pending(), 0u);
    EXPECT_EQ(runUntil("game", 60), -1);
}

TEST_F(SequenceTest, ASequenceMayStopItselfAndTheOthersOfItsOwner) {
    Sequenced& s = spawn();
    s.startSequence(s.stopsItself());
    s.startSequence(s.game(0.3));
    EXPECT_EQ(runUntil("cleanup", 60), 15);
    runUntil("never", 60);
    EXPECT_EQ(log, (std::vector<std::string>{"went on to the next wait", "cleanup"}));
    EXPECT_EQ(engine.sequences.pending(), 0u);
}

}  // namespace
}  // namespace pm
