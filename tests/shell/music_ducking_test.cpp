// The background music steps back while a machine runs, so the machine is heard over the tune, and
// comes back when the machine stops.
#include "shell/music_ducking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/audio/audio_source.h"
#include "shell/bg_sound_controller.h"
#include "shell/shell_test_support.h"
#include "shell/sound_manager.h"

namespace pm {
namespace {

// Opens a station with its music playing and keeps plain pointers to the sound manager, the
// ducking and the music source, which the tests drive and read frame by frame.
class MusicDuckingTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        open("Station");
        sound_ = SoundManager::instance();
        ASSERT_TRUE(sound_);
        ASSERT_TRUE(BgSoundController::Instance());
        GameObject& keeper = BgSoundController::Instance()->gameObject();
        ducking_ = keeper.getComponent<MusicDucking>();
        music_ = keeper.findChild("BgSound")->getComponent<AudioSource>();
        ASSERT_TRUE(ducking_ && music_);
        // Started by hand, then stepped once, so that the tests measure music that is really
        // playing.
        music_->play();
        step();
    }
    AudioClipRef clip(const std::string& name) {
        std::string error;
        auto c = AudioClip::load(name, error);
        // An EXPECT rather than an ASSERT, since gtest's fatal checks can only be used in
        // functions that return void.
        EXPECT_TRUE(c) << error;
        return c;
    }
    // The music's level under the volume the scene gave it (0.5), in dB.
    float musicDecibels() const { return 20 * std::log10(music_->volume() / 0.5f); }

    SoundManager* sound_ = nullptr;
    MusicDucking* ducking_ = nullptr;
    AudioSource* music_ = nullptr;
};

// Tries three ways a machine can sound. The last is a source on an object of its own, played
// without going through the sound manager, so ducking cannot rely on the manager's channels alone.
TEST_F(MusicDuckingTest, MusicDucksWhileAMachineLoopPlaysAndComesBackAfter) {
    struct Case {
        const char* what;
        std::function<void()> startIt;
        std::function<void()> stopIt;
    };
    GameObject& pour = engine().scenes.activeScene()->add(std::make_unique<GameObject>("Pour"));
    auto& pourSource = pour.addComponent<AudioSource>();
    pourSource.loop = true;
    pourSource.setClip(clip("liquid"));
    step();

    const Case cases[] = {
        {"the loop channel", [&] { sound_->PlayLoop(clip("machine")); }, [&] { sound_->StopLoop(); }},
        {"the second loop channel", [&] { sound_->PlayLoop2(clip("liquid")); }, [&] { sound_->StopLoop2(); }},
        {"a machine's own looping source", [&] { pourSource.play(); }, [&] { pourSource.stop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also checks that the previous case released the music completely.
        ASSERT_NEAR(musicDecibels(), 0, 0.01) << "full volume before the machine starts";
        c.startIt();
        // A single frame, so the level must lie strictly between full volume and the ducked one; a
        // jump straight to -6 dB fails.
        step();
        EXPECT_LT(musicDecibels(), 0) << "the music starts to step back at once";
        EXPECT_GT(musicDecibels(), -6) << "eased, not cut";
        stepSeconds(0.5);
        EXPECT_NEAR(musicDecibels(), -6, 0.05) << "6 dB down within the fade";
        EXPECT_TRUE(music_->isPlaying()) << "ducked, never stopped";
        c.stopIt();
        stepSeconds(0.5);
        EXPECT_NEAR(musicDecibels(), 0, 0.01) << "back to the scene's volume once the machine stops";
    }
}

TEST_F(MusicDuckingTest, ShortSoundsAndTheMusicItselfLeaveTheMusicAlone) {
    sound_->PlayEffect(clip("hit"));
    sound_->PlayEffect(clip("welcome"));
    // Changed before PlayLoop, so the clip runs through the loop channel but is not looping.
    sound_->loopSource->loop = false;  // a machine sound played once is an effect, not a running machine
    sound_->PlayLoop(clip("machine"));
    for (int i = 0; i < 30; ++i) {
        step();
        // Checked on every frame, because a short dip that had recovered by the end would
        // otherwise go unnoticed.
        ASSERT_NEAR(musicDecibels(), 0, 0.01) << "frame " << i;
    }
    EXPECT_FALSE(ducking_->machineRunning());
}

TEST(MusicDuckingGain, EasesTowardsItsTargetWithoutOvershoot) {
    struct Case {
        float gain, target, step, expected;
    };
    for (Case c : {Case{1, 0.5f, 0.1f, 0.9f}, Case{0.55f, 0.5f, 0.1f, 0.5f}, Case{0.5f, 1, 0.2f, 0.7f},
                   Case{0.95f, 1, 0.2f, 1}, Case{0.5f, 0.5f, 0.1f, 0.5f}}) {
        EXPECT_FLOAT_EQ(easeGain(c.gain, c.target, c.step), c.expected)
            << c.gain << " towards " << c.target << " by " << c.step;
    }
}

}  // namespace
}  // namespace pm
