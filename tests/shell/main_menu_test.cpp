// The main menu's privacy terms, its exit dialog, the consent choice it must not overwrite, and the
// rating prompt that the mould-filling station shows.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "shell/concent_and_policy.h"
#include "shell/exit_pop_up.h"
#include "shell/main_scene.h"
#include "shell/mob_ads_network.h"
#include "shell/shell_test_support.h"

namespace pm {
namespace {

// Fixture for the menu and rating-prompt tests. Its helpers read the running scene through object
// paths, so a test has to open a scene before it uses them. The back-key and exit-dialog checks
// count openings rather than only looking at the panel, which also catches a dialog that opens
// twice.
class MainMenuTest : public testing::ShellTest {
  protected:
    // Asks for the state in the hierarchy, so a panel whose parent is switched off counts as not
    // showing even if its own flag is on.
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    ExitPopUp& exitDialog() { return component<ExitPopUp>("ExitDialog"); }
    // Counts the log lines since the trace was last cleared, so a test that calls trace.clear()
    // starts again from zero.
    int exitOpenings() { return logCount("Exit Button Pressed"); }
    // The back key pressed and held for a few frames, then let go.
    void holdBack(int frames) {
        backDown();
        step(frames);
        backUp();
        // One more frame after the release lets the scene see the key up, so that a following
        // backDown() is a new press and not the same one still held.
        step();
    }
};

// Walks the first run in order: the card, the terms, the gate, then the stored choice. After each
// step it checks what must not have happened yet, because a later check alone could not tell which
// step started the advertising.
TEST_F(MainMenuTest, FirstRunAcceptingTheTermsStartsAdvertisingAndArmsTheExitDialog) {
    open("1.MainScene");
    EXPECT_TRUE(active("Canvas/PrivacyCard")) << "the terms element shows until they are accepted";
    EXPECT_FALSE(active("Canvas/PrivacyTerms"));
    EXPECT_FALSE(ExitPopUp::exitcheck);
    // With exitcheck still false the back key must do nothing here, however many frames it is
    // held.
    holdBack(5);
    EXPECT_EQ(exitOpenings(), 0);
    EXPECT_FALSE(active("Canvas/ExitPanel"));

    tap("Canvas/PrivacyCard/ReadButton");
    EXPECT_TRUE(active("Canvas/PrivacyTerms"));
    EXPECT_TRUE(active("Canvas/PrivacyCard"));
    EXPECT_FALSE(exitDialog().enabled()) << "while the terms are open the back key only closes them";
    EXPECT_EQ(sdk().initializeCalls(), 0) << "reading is not accepting";

    tap("Canvas/PrivacyTerms/AcceptButton");
    EXPECT_FALSE(prefs().hasKey("Privacy")) << "a child's tap on accept only opens the grown-ups' gate";
    EXPECT_EQ(sdk().initializeCalls(), 0);
    // Only answering the gate carries out the acceptance: the preference, the armed exit dialog,
    // the closed panels and the single SDK start all follow from it.
    passGate();
    EXPECT_EQ(prefs().getInt("Privacy"), 1);
    EXPECT_TRUE(ExitPopUp::exitcheck);
    EXPECT_FALSE(active("Canvas/PrivacyTerms"));
    EXPECT_FALSE(active("Canvas/PrivacyCard"));
    EXPECT_TRUE(exitDialog().enabled());
    EXPECT_EQ(sdk().initializeCalls(), 1);

    // Initialisation finishes some frames after it is asked for, so the test waits for the flag.
    // The extra second then gives a second start or an unwanted banner time to show itself.
    ASSERT_TRUE(stepUntil([] { return MobAdsNetwork::instance()->initialized; }));
    stepSeconds(1);
    EXPECT_EQ(sdk().initializeCalls(), 1);
    EXPECT_TRUE(adCallFrames("showBanner").empty())
        << "accepting asks for no banner; the next menu start does";
    EXPECT_FALSE(sdk().bannerVisible());

    holdBack(3);
    EXPECT_EQ(exitOpenings(), 1) << "the back key now opens the exit dialog";
}

// Runs each panel through two presses: the first closes the panel and nothing else, the second
// opens the exit dialog. The parents' corner is tried with the terms accepted and waiting, because
// the privacy card must keep its state in both.
TEST_F(MainMenuTest, BackKeyClosesAnOpenPanelBeforeItMayOpenTheExitDialog) {
    struct Case {
        const char* panel;
        const char* opener;
        bool termsAccepted;
    };
    for (Case c : {Case{"Canvas/PrivacyTerms", "Canvas/PrivacyCard/ReadButton", false},
                   Case{"Canvas/ParentsPanel", "Canvas/ParentsButton", true},
                   Case{"Canvas/ParentsPanel", "Canvas/ParentsButton", false}}) {
        SCOPED_TRACE(std::string(c.panel) + (c.termsAccepted ? ", terms accepted" : ", terms waiting"));
        // Rebuilds the fixture by hand for each row, so that preferences, counts and the scene of
        // one case do not leak into the next.
        TearDown();
        SetUp();
        // Must be stored before the scene opens, since the menu decides at its start whether the
        // card shows.
        if (c.termsAccepted) prefs().setInt("Privacy", 1);
        open("1.MainScene");
        ExitPopUp::exitcheck = true;  // however it came to be set, an open panel takes the back key first
        tap(c.opener);
        if (std::string(c.panel) == "Canvas/ParentsPanel") passGate();  // the corner is a grown-up's
        ASSERT_TRUE(active(c.panel));

        backDown();
        // The key stays down for ten frames after the panel has gone. The exit dialog is enabled
        // again by then, so this proves that it does not take the held key for a press of its own.
        step(10);
        EXPECT_FALSE(active(c.panel));
        EXPECT_FALSE(active("Canvas/ExitPanel")) << "holding the key that closed the panel opens nothing";
        EXPECT_EQ(exitOpenings(), 0);
        EXPECT_EQ(active("Canvas/PrivacyCard"), !c.termsAccepted) << "the card stays as it was";
        EXPECT_TRUE(exitDialog().enabled());
        backUp();
        step();

        holdBack(2);
        EXPECT_EQ(exitOpenings(), 1) << "the next press is the exit dialog's again";
    }
}

TEST_F(MainMenuTest, ReturningPlayerGetsAdvertisingAndTheBannerHalfASecondAfterTheStart) {
    prefs().setInt("Privacy", 1);
    open("1.MainScene");
    // Taken right after the scene opens, so the banner's frame below is measured from the menu's
    // start and not from the start of the test.
    const long start = frame();
    EXPECT_FALSE(active("Canvas/PrivacyCard"));
    EXPECT_TRUE(ExitPopUp::exitcheck);
    EXPECT_GE(sdk().initializeCalls(), 1);

    ASSERT_TRUE(stepUntil([&] { return !adCallFrames("showBanner").empty(); }, 60));
    // The fixture steps at 60 frames a second, so 30 frames are 0.5 s.
    EXPECT_EQ(adCallFrames("showBanner")[0] - start, 30) << "0.5 s of game time";
    // The banner becomes visible separately from the call that asks for it, hence a second wait.
    ASSERT_TRUE(stepUntil([&] { return sdk().bannerVisible(); }, 60));
}

TEST_F(MainMenuTest, ExitDialogOpensOnceWhileTheBackKeyIsHeld) {
    prefs().setInt("Privacy", 1);
    open("1.MainScene");
    backDown();
    step(20);
    // Twenty frames of a held key give one opening, not twenty.
    EXPECT_EQ(exitOpenings(), 1);
    EXPECT_TRUE(active("Canvas/ExitPanel"));
    EXPECT_TRUE(active("Canvas/Dim"));
    EXPECT_FALSE(active("Canvas/PlayButton"));
    EXPECT_FALSE(active("Canvas/RateButton"));
    EXPECT_FALSE(active("Canvas/PrivacyCard"));
    backUp();
    step();

    // Restarts the counts: the sound check below sees only the tap on No, and the next opening
    // counts as 1 again.
    trace.clear();
    tap("Canvas/ExitPanel/No");
    EXPECT_FALSE(active("Canvas/ExitPanel"));
    EXPECT_FALSE(active("Canvas/Dim"));
    EXPECT_TRUE(active("Canvas/PlayButton"));
    EXPECT_TRUE(active("Canvas/RateButton"));
    EXPECT_FALSE(active("Canvas/PrivacyCard")) << "the terms are accepted: the card stays away";
    EXPECT_EQ(traced("sound", "source", "ExitDialog").size(), 1u) << "the dialog's own click";
    EXPECT_FALSE(Application::quitRequested());

    holdBack(2);
    EXPECT_EQ(exitOpenings(), 1) << "a new press opens it again";
    tap("Canvas/ExitPanel/Yes");
    EXPECT_FALSE(Application::quitRequested()) << "quitting waits for the grown-ups' gate";
    // One click for No and one for Yes since the trace was cleared; opening the dialog again added
    // none.
    EXPECT_EQ(traced("sound", "source", "ExitDialog").size(), 2u);
    passGate();
    EXPECT_TRUE(Application::quitRequested());
}

// The counterpart of the test above, where No leaves the card hidden: the dialog has to bring back
// what was showing before it opened, not a fixed set of objects.
TEST_F(MainMenuTest, ExitDialogsNoPutsBackThePrivacyCardOnlyIfTheCardWasShowing) {
    open("1.MainScene");
    ExitPopUp::exitcheck = true;  // armed while the terms still wait: the card is up
    ASSERT_TRUE(active("Canvas/PrivacyCard"));
    holdBack(2);
    ASSERT_TRUE(active("Canvas/ExitPanel"));
    EXPECT_FALSE(active("Canvas/PrivacyCard")) << "the card never sits over the dialog";
    tap("Canvas/ExitPanel/No");
    EXPECT_TRUE(active("Canvas/PrivacyCard"));
}

TEST_F(MainMenuTest, MenuStartNeverWritesAConsentChoice) {
    struct Case {
        std::optional<int> stored;
        // The same -1 is passed to getInt as its default, so a missing key can be told from a
        // stored 0, which means declined.
        int after;  // -1: still missing
    };
    for (Case c : {Case{std::nullopt, -1}, Case{0, 0}, Case{1, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.stored ? "stored " + std::to_string(*c.stored) : std::string("nothing stored"));
        TearDown();
        SetUp();
        if (c.stored) prefs().setInt("ConsentSet", *c.stored);
        open("1.MainScene");
        EXPECT_EQ(prefs().getInt("ConsentSet", -1), c.after);
        // Opened again without resetting the fixture, so the second start sees whatever the first
        // one left in the preferences.
        open("1.MainScene");
        EXPECT_EQ(prefs().getInt("ConsentSet", -1), c.after) << "and on every later start";
    }
}

// Plays a visit to a station and back before anyone accepts, then accepts and looks at the
// requests. The consent answer alone must not start advertising; it only decides how the later
// requests are marked.
TEST_F(MainMenuTest, AdvertisingStartsOnlyWhenAGrownUpAcceptsTheTermsAndAMissingChoiceIsNotPersonalised) {
    struct Case {
        const char* name;
        const char* consentAnswer;  // tapped in the consent question before the terms, or null
        bool personalised;
    };
    for (Case c : {Case{"no choice made", nullptr, false},
                   Case{"personalised chosen", "Canvas/ConsentQuestion/Yes", true},
                   Case{"personalised declined", "Canvas/ConsentQuestion/No", false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        open("1.MainScene");
        if (c.consentAnswer) tap(c.consentAnswer);
        tap("Canvas/PlayButton");
        stepSeconds(1);
        open("1.MainScene");  // back from a station: still nothing accepted
        stepSeconds(1);
        EXPECT_EQ(sdk().initializeCalls(), 0) << "no advertising before the grown-up accepts";
        EXPECT_TRUE(sdk().requests().empty());
        EXPECT_TRUE(active("Canvas/PrivacyCard")) << "the card waits for the grown-up";
        // The key exists only if the question was answered, so playing on without an answer must
        // not store a default.
        EXPECT_EQ(prefs().hasKey("ConsentSet"), c.consentAnswer != nullptr);

        tap("Canvas/PrivacyCard/ReadButton");
        tap("Canvas/PrivacyTerms/AcceptButton");
        EXPECT_EQ(sdk().initializeCalls(), 0);
        passGate();
        EXPECT_EQ(sdk().initializeCalls(), 1);
        ASSERT_TRUE(stepUntil([] { return MobAdsNetwork::instance()->initialized; }));
        EXPECT_EQ(sdk().consent(), c.personalised);
        stepSeconds(0.5);
        // Stops here on an empty list, because the loop below would otherwise pass without
        // checking a request.
        ASSERT_FALSE(sdk().requests().empty());
        // Each request carries the "npa" extra unless personalised ads were chosen, so "no choice
        // made" expects a count of 1, just like "declined".
        for (const auto& r : sdk().requests())
            EXPECT_EQ(r.request.extras.count("npa"), c.personalised ? 0u : 1u) << r.kind;
    }
}

// Follows a refusal across a restart of the menu: the stored 0 must count as an answer, so the
// question stays away and the SDK is still told no.
TEST_F(MainMenuTest, DeclinedConsentSurvivesTheNextMenuStart) {
    prefs().setInt("Privacy", 1);
    open("1.MainScene");
    ASSERT_TRUE(active("Canvas/ConsentQuestion")) << "no choice stored yet: the question shows";
    tap("Canvas/ConsentQuestion/No");
    EXPECT_EQ(prefs().getInt("ConsentSet", -1), 0);
    EXPECT_FALSE(active("Canvas/ConsentQuestion"));

    open("1.MainScene");
    EXPECT_EQ(prefs().getInt("ConsentSet", -1), 0);
    EXPECT_FALSE(active("Canvas/ConsentQuestion")) << "a stored choice is not asked again";
    ASSERT_TRUE(stepUntil([] { return MobAdsNetwork::instance()->initialized; }));
    EXPECT_FALSE(sdk().consent());
    stepSeconds(0.5);
    const auto& requests = sdk().requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().request.extras.count("npa"), 1u) << "non-personalised from then on";
}

TEST_F(MainMenuTest, RatingPromptYesRatesAndOpensTheStorePage) {
    open("RatePrompt");
    // Reads the button's own flag, so the check does not pass merely because a parent is hidden.
    EXPECT_FALSE(object("Canvas/NextButton").activeSelf());
    tap("Canvas/RateUsBox/Yes");
    EXPECT_TRUE(traced("pref").empty()) << "yes only opens the grown-ups' gate";
    EXPECT_TRUE(launches().launched.empty());
    EXPECT_TRUE(active("Canvas/RateUsBox"));
    EXPECT_FALSE(object("Canvas/NextButton").activeSelf());
    // The rating is stored, the store opened and the box closed only now; until then the prompt
    // stays as it was, so a child's tap on Yes changes nothing.
    passGate();
    EXPECT_EQ(prefs().getInt("rated"), 1);
    // Guards the index below: with nothing launched, reading element 0 would be out of bounds.
    ASSERT_EQ(launches().launched.size(), 1u);
    EXPECT_EQ(launches().launched[0],
              (std::vector<std::string>{"xdg-open", "market://details?id=com.playmill.fixture"}));
    EXPECT_FALSE(active("Canvas/RateUsBox"));
    EXPECT_TRUE(active("Canvas/NextButton"));
    EXPECT_TRUE(component<Button>("Canvas/NextButton").interactable);
}

TEST_F(MainMenuTest, RatingPromptNoStoresNothingAndReleasesTheNextButton) {
    open("RatePrompt");
    tap("Canvas/RateUsBox/No");
    EXPECT_FALSE(prefs().hasKey("rated"));
    EXPECT_TRUE(launches().launched.empty());
    // Stricter than the check on "rated": no preference write of any name may have been traced.
    EXPECT_TRUE(traced("pref").empty());
    EXPECT_FALSE(active("Canvas/RateUsBox"));
    EXPECT_TRUE(active("Canvas/NextButton"));
    EXPECT_TRUE(component<Button>("Canvas/NextButton").interactable);
}

TEST_F(MainMenuTest, RateButtonOpensTheStorePage) {
    open("1.MainScene");
    tap("Canvas/RateButton");
    EXPECT_TRUE(launches().launched.empty()) << "the store waits for the grown-ups' gate";
    passGate();
    ASSERT_EQ(launches().launched.size(), 1u);
    // Element 0 is the launching command, element 1 the address it is given.
    EXPECT_EQ(launches().launched[0][1], "market://details?id=com.playmill.fixture");
}

}  // namespace
}  // namespace pm
