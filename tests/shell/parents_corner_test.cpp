// The parents' corner on the main menu: behind the grown-ups' gate, each setting stored and holding
// at once and on the next start, and a reset that clears only the game's own progress.
#include "shell/parents_corner.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/assets/sprite.h"
#include "platform/audio/mixer.h"
#include "platform/ui/image.h"
#include "shell/audio_settings.h"
#include "shell/mob_ads_network.h"
#include "shell/progress.h"
#include "shell/shell_test_support.h"

namespace pm {
namespace {

// Checks each setting of the corner where it must hold: in the stored number, in the toggle's
// sprite, and in the sounds or ad requests that follow. Tests open the menu themselves, because
// some store values before it starts, and then go through openCorner(), which taps ParentsButton
// and passes the gate. restart() renews mixer and engine but keeps the prefs, so what still holds
// afterwards came from storage. A white sprite means on and a grey one off, while MusicOff and
// SoundsOff are stored the other way round, with 1 for off.
class ParentsCornerTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        prefs().setInt("Privacy", 1);
        prefs().setInt("ConsentSet", 1);
    }
    void openCorner() {
        tap("Canvas/ParentsButton");
        passGate();
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_TRUE(corner().isOpen());
    }
    // The game closed and started again on the same saved numbers (the mixer forgets its state).
    void restart() {
        // The mixer is static and is not part of the engine, so it is reopened by hand. The trace
        // is cleared before open(), which keeps the menu's opening sounds in the counts.
        Mixer::close();
        Mixer::openSimulated();
        makeEngine();
        trace.clear();
        open("1.MainScene");
    }
    ParentsCorner& corner() { return component<ParentsCorner>("Canvas/ParentsPanel"); }
    std::string toggleShows(const std::string& toggle) {
        return component<Image>("Canvas/ParentsPanel/" + toggle).sprite->name;
    }
    // Tells what is sounding now, whereas soundsFrom() counts what was started since the last
    // trace.clear().
    bool musicPlays() {
        for (const auto& v : Mixer::voices())
            if (v.clip == "music") return true;
        return false;
    }
    std::size_t soundsFrom(const std::string& source) { return traced("sound", "source", source).size(); }
};

TEST_F(ParentsCornerTest, OpensOnlyOnceTheGateIsPassed) {
    open("1.MainScene");
    tap("Canvas/ParentsButton");
    EXPECT_FALSE(object("Canvas/ParentsPanel").activeInHierarchy()) << "a child's tap opens the gate only";
    ASSERT_TRUE(ParentalGate::current()->isOpen());
    // Cancelling must drop the waiting action as well: the panel stays shut, and opening it takes
    // a new tap and a new pass.
    ParentalGate::current()->cancel();
    EXPECT_FALSE(object("Canvas/ParentsPanel").activeInHierarchy());

    openCorner();
    EXPECT_EQ(toggleShows("MusicToggle"), "white");
    EXPECT_EQ(toggleShows("SoundsToggle"), "white");
    EXPECT_EQ(toggleShows("AdsToggle"), "white");
    tap("Canvas/ParentsPanel/CloseButton");
    EXPECT_FALSE(corner().isOpen());
}

TEST_F(ParentsCornerTest, MusicOffStopsTheMusicAtOnceAndOnEveryLaterStart) {
    open("1.MainScene");
    ASSERT_TRUE(musicPlays());
    openCorner();
    tap("Canvas/ParentsPanel/MusicToggle");
    EXPECT_EQ(prefs().getInt("MusicOff"), 1);
    EXPECT_EQ(toggleShows("MusicToggle"), "grey");
    EXPECT_FALSE(musicPlays()) << "off holds at once";

    restart();
    // Gives the opening sounds time to start. The welcome clip found below shows that the menu did
    // get going, so the missing music is the setting's doing.
    stepSeconds(1);
    EXPECT_EQ(soundsFrom("BgSound"), 0u) << "and on the next start";
    EXPECT_FALSE(musicPlays());
    EXPECT_GE(traced("sound", "clip", "welcome").size(), 1u) << "the other sounds still play";

    openCorner();
    EXPECT_EQ(toggleShows("MusicToggle"), "grey");
    // This run began with the music off and has not started it yet, so the toggle has to start it
    // and not merely lift a mute from a playing voice.
    tap("Canvas/ParentsPanel/MusicToggle");
    EXPECT_EQ(prefs().getInt("MusicOff"), 0);
    EXPECT_TRUE(musicPlays()) << "switched back on, the music starts again";
}

TEST_F(ParentsCornerTest, SoundsOffSilencesEveryVoiceAndEffectButNotTheMusic) {
    open("1.MainScene");
    openCorner();
    tap("Canvas/ParentsPanel/SoundsToggle");
    EXPECT_EQ(prefs().getInt("SoundsOff"), 1);
    EXPECT_EQ(toggleShows("SoundsToggle"), "grey");

    restart();
    tap("Canvas/RateButton");  // the gate says its numbers, on a muted channel
    // Longer than the five seconds in which the gate's own test expects all numbers said, yet
    // short of the ten without a touch that close the gate, so cancel() still finds it open.
    stepSeconds(6);
    ParentalGate::current()->cancel();
    EXPECT_TRUE(traced("sound", "clip", "welcome").empty()) << "no welcome voice";
    EXPECT_EQ(soundsFrom("Voice"), 0u) << "no spoken numbers";
    EXPECT_EQ(soundsFrom("BgSound"), 1u) << "the music is a setting of its own";

    openCorner();
    tap("Canvas/ParentsPanel/SoundsToggle");
    EXPECT_EQ(prefs().getInt("SoundsOff"), 0);
    tap("Canvas/ParentsPanel/CloseButton");
    tap("Canvas/RateButton");
    stepSeconds(6);
    // The trace runs on from restart(), and two gates were opened in it with sounds off: the
    // cancelled one and the one inside openCorner(). Exactly 5 means that neither left a voice
    // entry and the last gate spoke all its numbers.
    EXPECT_EQ(soundsFrom("Voice"), 5u) << "on again at once";
}

TEST_F(ParentsCornerTest, PersonalisedAdvertisingIsTheConsentPanelsChoiceAndHoldsForTheNextRequests) {
    open("1.MainScene");
    ASSERT_TRUE(stepUntil([] { return MobAdsNetwork::instance()->initialized; }));
    openCorner();
    tap("Canvas/ParentsPanel/AdsToggle");
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(prefs().getInt("ConsentSet", -1), 0);
    EXPECT_EQ(toggleShows("AdsToggle"), "grey");

    // Marks where the next run's requests begin. Earlier ones were made under the former choice
    // and stay out of the loop.
    const std::size_t before = sdk().requests().size();
    restart();
    ASSERT_TRUE(stepUntil([] { return MobAdsNetwork::instance()->initialized; }));
    stepSeconds(0.5);
    // Without a new request the loop below would run zero times and pass with nothing checked.
    ASSERT_GT(sdk().requests().size(), before);
    for (std::size_t i = before; i < sdk().requests().size(); ++i)
        EXPECT_EQ(sdk().requests()[i].request.extras.count("npa"), 1u) << sdk().requests()[i].kind;
    EXPECT_FALSE(sdk().consent());

    openCorner();
    EXPECT_EQ(toggleShows("AdsToggle"), "grey");
    tap("Canvas/ParentsPanel/AdsToggle");
    EXPECT_EQ(prefs().getInt("ConsentSet", -1), 1);
    EXPECT_EQ(toggleShows("AdsToggle"), "white");
}

TEST_F(ParentsCornerTest, ResetClearsTheGamesProgressAfterASecondYesAndKeepsTheGrownUpsChoices) {
    const std::vector<std::pair<std::string, int>> choices = {
        {"Privacy", 1}, {"ConsentSet", 0}, {"rated", 1}, {"MusicOff", 1}, {"SoundsOff", 1}};
    // Stored before the scene opens, so the corner and the mixer start with music and sounds
    // already off.
    for (const auto& [key, value] : choices) prefs().setInt(key, value);
    // 3 differs from both 0 and a missing key, so a reset that comes too early shows, and so does
    // one that does nothing.
    for (const std::string& key : progress::keys()) prefs().setInt(key, 3);
    open("1.MainScene");
    openCorner();

    tap("Canvas/ParentsPanel/ResetButton");
    EXPECT_TRUE(object("Canvas/ParentsPanel/ResetConfirm").activeInHierarchy());
    tap("Canvas/ParentsPanel/ResetConfirm/KeepButton");
    EXPECT_FALSE(object("Canvas/ParentsPanel/ResetConfirm").activeInHierarchy());
    for (const std::string& key : progress::keys())
        EXPECT_EQ(prefs().getInt(key), 3) << key << ": not asked twice yet";

    tap("Canvas/ParentsPanel/ResetButton");
    tap("Canvas/ParentsPanel/ResetConfirm/ConfirmButton");
    // The keys are written out and not taken from progress::keys(), so one that drops out of that
    // list is noticed here. Reading 0 against a default of -1 also shows that the reset stores a
    // zero and does not remove the key.
    for (const char* key : {"MouldFilled0", "MouldFilled1", "MouldFilled2", "MouldFilled3", "rateUsCheck"})
        EXPECT_EQ(prefs().getInt(key, -1), 0) << key;
    for (const auto& [key, value] : choices)
        EXPECT_EQ(prefs().getInt(key, -1), value) << key << " is a grown-up's";
    // The stored numbers alone would not show whether the running mixer was switched back on by
    // the reset, so its groups are asked directly.
    EXPECT_TRUE(Mixer::muted(SoundGroup::Music) && Mixer::muted(SoundGroup::Effects))
        << "the sound settings still hold";
    EXPECT_FALSE(musicPlays());
    EXPECT_TRUE(corner().isOpen()) << "the corner stays for the grown-up";
}

// PrivacyText is a child of ParentsPanel, so its OkButton must hide the text alone and leave the
// panel around it open.
TEST_F(ParentsCornerTest, ThePrivacyTextOpensAndClosesInsideTheCorner) {
    open("1.MainScene");
    openCorner();
    tap("Canvas/ParentsPanel/PrivacyButton");
    EXPECT_TRUE(object("Canvas/ParentsPanel/PrivacyText").activeInHierarchy());
    tap("Canvas/ParentsPanel/PrivacyText/OkButton");
    EXPECT_FALSE(object("Canvas/ParentsPanel/PrivacyText").activeInHierarchy());
    EXPECT_TRUE(corner().isOpen());
}

}  // namespace
}  // namespace pm
