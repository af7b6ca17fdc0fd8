// The shared sound player's three channels and its cheer-ups, the background music keeper, and the
// full-screen fader.
#include <gtest/gtest.h>

#include <map>

#include "platform/audio/audio_source.h"
#include "platform/render/overlay.h"
#include "shell/bg_sound_controller.h"
#include "shell/screen_fader.h"
#include "shell/shell_test_support.h"
#include "shell/sound_manager.h"

namespace pm {
namespace {

// Checks which clips sound on which channel and what the full-screen fader draws, on the fixture's
// 60 frames a second. SoundTest opens the stub station, takes the SoundManager that comes with it,
// and reads the mixer's live voices through playingOn(), while the trace tells which sounds were
// started over a longer stretch. The fader tests set or read a ScreenFader's fields and run the
// overlay pass into an OverlayRecorder. That pass is what moves the opacity, by the frame time of
// the latest step, so a step without a draw leaves it unchanged.
class SoundTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        open("Station");
        sound_ = SoundManager::instance();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // these three sources without checking them again.
        ASSERT_TRUE(sound_ && sound_->loopSource && sound_->loop2Source && sound_->effectSource);
    }
    SoundManager& sound() { return *sound_; }
    AudioClipRef clip(const std::string& name) {
        std::string error;
        auto c = AudioClip::load(name, error);
        EXPECT_TRUE(c) << error;
        return c;
    }
    // What sounds now on the channels of one source (one-shots it started included).
    std::vector<std::string> playingOn(const std::string& source) {
        std::vector<std::string> clips;
        for (const auto& v : Mixer::voices())
            if (v.source == source) clips.push_back(v.clip);
        return clips;
    }

  private:
    SoundManager* sound_ = nullptr;
};

TEST_F(SoundTest, TwoEffectsInOneFrameBothSound) {
    sound().PlayEffect(sound().buttonClick);
    sound().PlayEffect(sound().hitPSEffect);
    step();
    auto effects = playingOn("Effect");
    // The order of the mixer's voices is not part of what is tested, so the names are sorted
    // before the comparison.
    std::sort(effects.begin(), effects.end());
    EXPECT_EQ(effects, (std::vector<std::string>{"click", "hit"}));
    EXPECT_FALSE(sound().effectSource->clip()) << "one-shots leave the channel's clip alone";

    sound().PlayEffect(sound().buttonClick);  // the same clip again overlaps the first
    // No step lies between this call and the count, so the earlier click and hit are still
    // sounding: click, hit and click make three voices.
    EXPECT_EQ(playingOn("Effect").size(), 3u);
}

TEST_F(SoundTest, PlayLoopCutsWhatPlaysAndStartsFromTheBeginning) {
    AudioClipRef machine = clip("machine");
    sound().PlayLoop(machine);
    stepSeconds(0.5);
    sound().PlayLoop(clip("liquid"));
    // One voice on the channel means the machine clip was cut off. Had the second PlayLoop been
    // layered over it as effects are, both names would be listed.
    EXPECT_EQ(playingOn("Loop"), std::vector<std::string>{"liquid"});

    // A clip that plays once shows where it started: restarted at 0.6 s, a 1 s clip still sounds at 1.5 s.
    sound().loopSource->loop = false;
    sound().PlayLoop(machine);
    stepSeconds(0.6);
    sound().PlayLoop(machine);
    stepSeconds(0.9);
    EXPECT_EQ(playingOn("Loop"), std::vector<std::string>{"machine"});
    // This reaches 0.6 + 0.9 + 0.2 = 1.7 s. The restarted clip ends at 1.6 s, so silence here
    // shows that it began at 0.6 s from its start and was not prolonged in some other way.
    stepSeconds(0.2);
    EXPECT_TRUE(playingOn("Loop").empty());
}

TEST_F(SoundTest, EachLoopChannelStopsOnItsOwn) {
    struct Case {
        const char* stopped;
        const char* stillPlaying;
        const char* clipStillPlaying;
    };
    for (Case c : {Case{"Loop", "Loop2", "liquid"}, Case{"Loop2", "Loop", "machine"}}) {
        SCOPED_TRACE(std::string("stopping ") + c.stopped);
        sound().PlayLoop(clip("machine"));
        sound().PlayLoop2(clip("liquid"));
        step();
        AudioSource* stoppedSource;
        if (std::string(c.stopped) == "Loop") {
            sound().StopLoop();
            stoppedSource = sound().loopSource;
        } else {
            sound().StopLoop2();
            stoppedSource = sound().loop2Source;
        }
        // Two seconds outlast the 1 s machine clip, so in the second case the untouched channel is
        // still heard only because it loops.
        stepSeconds(2);
        EXPECT_TRUE(playingOn(c.stopped).empty());
        EXPECT_EQ(playingOn(c.stillPlaying), std::vector<std::string>{c.clipStillPlaying});
        EXPECT_FALSE(stoppedSource->clip()) << "the stopped channel forgets its clip";
        // Playing the source directly is the way a stopped clip could come back. With the clip
        // forgotten there is nothing for play() to start.
        stoppedSource->play();
        step();
        EXPECT_TRUE(playingOn(c.stopped).empty()) << "nothing sounds there until the next PlayLoop";
        // Both channels are silenced so that the next case begins without a loop left over from
        // this one.
        sound().StopLoop();
        sound().StopLoop2();
    }
}

TEST_F(SoundTest, CheerUpsPickEveryClipOfTheList) {
    // Two seeds keep the result from resting on one lucky sequence, and fixed seeds make every run
    // draw the same clips.
    for (std::uint64_t seed : {1u, 77u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine().random.seed(seed);
        // The trace still holds the lines of the previous seed; without clearing it the second
        // total would be 800 instead of 400.
        trace.clear();
        const int draws = 400;
        for (int i = 0; i < draws; ++i) sound::cheerUp();
        std::map<std::string, int> picked;
        for (const auto& line : traced("sound")) {
            EXPECT_EQ(line["source"], "Effect");
            EXPECT_EQ(line["mode"], "oneshot");
            ++picked[line["clip"].get<std::string>()];
        }
        // All four clips must turn up. A draw whose upper bound stopped one short would give
        // three, however many draws were made.
        ASSERT_EQ(picked.size(), 4u) << "the last clip of the list included";
        int total = 0;
        for (const auto& [name, count] : picked) {
            EXPECT_TRUE(name.rfind("cheer_", 0) == 0) << name;
            // An even pick gives each clip about 400 / 4 = 100 draws. The bound is half of that,
            // 50, which allows for chance but catches a strongly lopsided choice.
            EXPECT_GT(count, draws / 4 / 2) << name << ": about a quarter each";
            total += count;
        }
        EXPECT_EQ(total, draws) << "one clip per cheer-up";
    }
}

TEST_F(SoundTest, SecondMusicKeeperRemovesItselfAndTheFirstKeepsPlaying) {
    BgSoundController* first = BgSoundController::Instance();
    ASSERT_TRUE(first);
    GameObject* music = &first->gameObject();
    // Living under the keep-alive root is what lets this object outlast the scene change below,
    // and so keeps the pointers first and bgSound valid.
    EXPECT_EQ(music->container(), &engine().scenes.keepAliveRoot());
    auto* bgSound = music->findChild("BgSound")->getComponent<AudioSource>();
    bgSound->play();
    step();

    open("6.0.MouldCoolingScene");  // brings a music object and keeper of its own
    step();
    EXPECT_EQ(BgSoundController::Instance(), first);
    EXPECT_FALSE(engine().scenes.activeScene()->find("BgMusic"));
    EXPECT_EQ(engine().scenes.keepAliveRoot().getComponentsInChildren<BgSoundController>(true).size(), 1u);
    EXPECT_TRUE(bgSound->isPlaying());
    // The trace covers the whole test, so a single line for this clip rules out a stop and restart
    // that isPlaying() alone would not reveal.
    EXPECT_EQ(traced("sound", "clip", "music").size(), 1u) << "never restarted";
}

// A drawing surface that keeps what the overlay pass drew.
class OverlayRecorder final : public DrawContext {
  public:
    struct Drawn {
        Rect px;
        Color tint;
    };
    std::vector<Drawn> sprites;
    // The fader draws with a screen sprite, so only that call is recorded; the other drawing calls
    // have to exist for the interface and are ignored.
    void sprite(const Sprite&, const Affine2&, Color, bool, bool) override {}
    void triangles(const Sprite*, std::span<const Vertex>, std::span<const int>) override {}
    void text(std::string_view, const Affine2&, float, Color, TextAlign) override {}
    void screenSprite(const Sprite&, const Rect& px, Color tint, const Rect&) override {
        sprites.push_back({px, tint});
    }
    void screenRect(const Rect&, Color) override {}
    void screenText(std::string_view, const Rect&, float, Color, TextAlign) override {}
    // The recorder has no window, so this fixed size is what the full-screen rectangle is measured
    // against in the checks below.
    Vec2 screenSize() const override { return {1920, 1080}; }
    const Camera* camera() const override { return nullptr; }
};

class FaderTest : public testing::ShellTest {};

TEST_F(FaderTest, OpacityMovesByItsSpeedInItsDirectionWithinZeroAndOne) {
    struct Case {
        float a;
        int direction;
        float speed;
        float expected;
    };
    // One frame at speed 0.8 changes the opacity by 0.8 / 60, about 0.0133, and at speed 3 by
    // 0.05. From 0.995 upwards that would give 1.0083 and from 0.005 downwards -0.0083, so those
    // cases show the clamping to 1 and 0. The last two begin at a limit and must stay there.
    for (Case c : {Case{0.5f, 1, 0.8f, 0.5f + 0.8f / 60}, Case{0.5f, -1, 0.8f, 0.5f - 0.8f / 60},
                   Case{0.5f, 1, 3.0f, 0.55f}, Case{0.995f, 1, 0.8f, 1}, Case{0.005f, -1, 0.8f, 0},
                   Case{1, 1, 0.8f, 1}, Case{0, -1, 0.8f, 0}}) {
        SCOPED_TRACE("a " + std::to_string(c.a) + ", direction " + std::to_string(c.direction) + ", speed " +
                     std::to_string(c.speed));
        open("Station");
        ScreenFader* fader = ScreenFader::instance();
        ASSERT_TRUE(fader);
        fader->a = c.a;
        fader->FadingDirection = c.direction;
        fader->FadingSpeed = c.speed;
        step();
        OverlayRecorder recorder;
        // The fader moves and draws in this one pass, so it runs exactly once per case; a second
        // pass would add another frame's change.
        drawOverlayPass(recorder, engine().scenes);
        EXPECT_NEAR(fader->a, c.expected, 1e-5);
        if (c.expected > 0) {
            ASSERT_EQ(recorder.sprites.size(), 1u);
            EXPECT_NEAR(recorder.sprites[0].tint.a, c.expected, 1e-5);
            EXPECT_EQ(recorder.sprites[0].px.w, 1920);
            EXPECT_EQ(recorder.sprites[0].px.h, 1080);
        } else {
            EXPECT_TRUE(recorder.sprites.empty()) << "a clear overlay draws nothing";
        }
    }
}

TEST_F(FaderTest, FrameTimeIsGameTime) {
    open("Station");
    ScreenFader* fader = ScreenFader::instance();
    fader->a = 0.5f;
    fader->FadingDirection = 1;
    engine().time.timeScale = 0.5f;
    step();
    OverlayRecorder recorder;
    drawOverlayPass(recorder, engine().scenes);
    // FadingSpeed is left at its default of 0.8. At half time scale that is 0.4 per second of real
    // time, so one frame adds 0.4 / 60.
    EXPECT_NEAR(fader->a, 0.5f + 0.4f / 60, 1e-5);
}

TEST_F(FaderTest, NewSceneStartsOpaqueAndClearsInAboutOneAndAQuarterSeconds) {
    open("Station");
    ScreenFader* fader = ScreenFader::instance();
    ASSERT_TRUE(fader);
    EXPECT_EQ(fader->a, 1);
    EXPECT_EQ(fader->FadingDirection, -1);
    float previous = 1;
    int clearedAfter = -1;
    // At 0.8 / 60 per pass, full opacity is gone after 75 passes, which is 1.25 s. The limit of 90
    // ends the loop if the fader never clears, and clearedAfter then stays at -1 and fails the
    // assertion below.
    for (int i = 1; i <= 90 && clearedAfter < 0; ++i) {
        OverlayRecorder recorder;
        drawOverlayPass(recorder, engine().scenes);
        EXPECT_LT(fader->a, previous);
        previous = fader->a;
        // An exact comparison works because the opacity is clamped to 0. Rounding may leave a tiny
        // rest at pass 75 and cost one more, which the tolerance of two frames allows.
        if (fader->a == 0) clearedAfter = i;
        step();
    }
    ASSERT_GT(clearedAfter, 0);
    EXPECT_NEAR(clearedAfter / 60.0, 1.25, 2.0 / 60);
}

TEST_F(FaderTest, EachScenesFaderTakesOver) {
    open("Station");
    open("6.0.MouldCoolingScene");
    ScreenFader* next = ScreenFader::instance();
    ASSERT_TRUE(next);
    // Comparing with the object found in the new scene shows that the instance moved on and does
    // not still point to the first station's fader.
    EXPECT_EQ(&next->gameObject(), engine().scenes.activeScene()->find("Fader"));
    EXPECT_EQ(next->a, 1) << "the newcomer starts opaque";
}

}  // namespace
}  // namespace pm
