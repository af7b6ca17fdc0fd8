// The advertising facade against the simulated SDK: one facade for the run, advertising only after the
// privacy terms, the consent on every request, interstitials in turn, the rewarded advertisement's
// callbacks, the log lines of every SDK event, and the store link.
#include <gtest/gtest.h>

#include "shell/mob_ads_network.h"
#include "shell/shell_test_support.h"

namespace pm {
namespace {

// Runs the facade inside real scenes and reads back what reached the simulated SDK, the log and
// the launcher. The usual path is to store the privacy answer, open a scene that holds a facade,
// call InitializeAds and step frames until completion has loaded a banner, an interstitial and a
// rewarded advertisement. Loads finish some frames after they are requested, so tests wait with
// stepUntil before they rely on one. Table tests rebuild the fixture for a case that needs a fresh
// run, which is why helpers look the facade up anew and tests keep no reference across a rebuild.
class AdsFacadeTest : public testing::ShellTest {
  protected:
    MobAdsNetwork& facade() {
        // Throws instead of asserting, because a fatal gtest assertion needs a void function; the
        // exception still fails the test when no scene with a facade is open.
        MobAdsNetwork* ads = MobAdsNetwork::instance();
        if (!ads) throw std::runtime_error("no advertising facade");
        return *ads;
    }
    // The facade of the "AdsOnly" scene, advertising started and everything loaded.
    void startAdvertising() {
        // Has to be stored before InitializeAds, which otherwise refuses to start and leaves the
        // wait below to run out.
        prefs().setInt("Privacy", 1);
        open("AdsOnly");
        facade().InitializeAds();
        // A failure here returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(stepUntil([&] { return interstitialReady() && rewardedReady(); }));
    }
    // The object exists from the moment it is requested, so a non-null pointer alone does not mean
    // that it can be shown.
    bool interstitialReady() { return facade().interstitial() && facade().interstitial()->isLoaded(); }
    bool rewardedReady() { return facade().rewardedAd() && facade().rewardedAd()->isLoaded(); }
    // The shown advertisement ends the way a player ends it: the back key, once it may close.
    void closeShownAd() {
        // The close button has no width until the advertisement may be closed, so its rectangle
        // tells when the back key will work.
        ASSERT_TRUE(stepUntil([&] { return sdk().closeButton({1920, 1080}).w > 0; }, 400));
        backDown();
        // A frame between key down and key up lets the press be seen before the release.
        step();
        backUp();
        step();
        ASSERT_EQ(sdk().showing(), "");
    }
};

TEST_F(AdsFacadeTest, FirstFacadeStaysForTheRunAndLaterCopiesRemoveThemselves) {
    open("AdsOnly");
    MobAdsNetwork* first = MobAdsNetwork::instance();
    ASSERT_TRUE(first);
    // Hanging under the keep-alive root is what carries the facade, and the advertisements it
    // holds, over the scene change below.
    EXPECT_EQ(first->gameObject().container(), &engine().scenes.keepAliveRoot());

    open("Station");  // holds a facade of its own
    // Gives the second scene's copy a frame to go before the scene is searched for it.
    step();
    EXPECT_EQ(MobAdsNetwork::instance(), first);
    EXPECT_FALSE(engine().scenes.activeScene()->find("AdsManager"));
    // The search of the scene would miss a copy that had already moved to the keep-alive root, so
    // that root is counted too.
    EXPECT_EQ(engine().scenes.keepAliveRoot().getComponentsInChildren<MobAdsNetwork>(true).size(), 1u);
    EXPECT_EQ(logCount("Package Name IS :com.playmill.fixture"), 1) << "the copy never started";
}

TEST_F(AdsFacadeTest, AdvertisingWaitsForThePrivacyTerms) {
    struct Case {
        std::optional<int> privacy;
        int initializations;
    };
    // Only exactly 1 counts as acceptance: a missing answer, 0 and 2 are all refused.
    for (Case c : {Case{std::nullopt, 0}, Case{0, 0}, Case{2, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.privacy ? "Privacy " + std::to_string(*c.privacy) : std::string("no Privacy"));
        // SetUp has already run for the test, so each case first tears down and then builds. The
        // last SetUp is matched by the TearDown that gtest calls itself.
        TearDown();
        SetUp();
        if (c.privacy) prefs().setInt("Privacy", *c.privacy);
        open("AdsOnly");
        facade().InitializeAds();
        // Time passes before the checks so that a late start would be caught as well as an
        // immediate one.
        stepSeconds(0.5);
        EXPECT_EQ(sdk().initializeCalls(), c.initializations);
        EXPECT_EQ(facade().initialized, c.initializations > 0);
        EXPECT_EQ(sdk().requests().empty(), c.initializations == 0);
        // One line when refused, none when started: Privacy 2 gives 1 - 0 = 1, Privacy 1 gives 1 -
        // 1 = 0.
        EXPECT_EQ(logCount("Advertising waits until the privacy terms are accepted"), 1 - c.initializations);
    }
}

TEST_F(AdsFacadeTest, InitializeAdsStartsOnceButRestartsUntilTheFirstCompletes) {
    prefs().setInt("Privacy", 1);
    open("AdsOnly");
    facade().InitializeAds();
    facade().InitializeAds();  // before completion: starts again
    // No frame has run between the two calls, so the first start cannot have completed and the
    // second goes through to the SDK.
    EXPECT_EQ(sdk().initializeCalls(), 2);
    ASSERT_TRUE(stepUntil([&] { return facade().initialized; }));
    // Extra frames for the other of the two starts to complete as well, before InitializeAds is
    // tried again.
    step(20);
    facade().InitializeAds();
    facade().InitializeAds();
    step(20);
    EXPECT_EQ(sdk().initializeCalls(), 2) << "after completion nothing more starts";
    EXPECT_TRUE(sdk().pauseInBackground());
}

TEST_F(AdsFacadeTest, CompletionLoadsBannerInterstitialZeroAndARewardedAd) {
    prefs().setInt("Privacy", 1);
    open("AdsOnly");
    facade().InitializeAds();
    EXPECT_TRUE(sdk().requests().empty()) << "nothing loads before initialisation completes";
    ASSERT_TRUE(stepUntil([&] { return facade().initialized; }));
    // Comparing whole lists also rules out a second request of the same kind.
    EXPECT_EQ(requestedUnits("banner"), std::vector<std::string>{"fx-banner"});
    EXPECT_EQ(requestedUnits("interstitial"), std::vector<std::string>{"fx-interstitial-0"});
    EXPECT_EQ(requestedUnits("rewarded"), std::vector<std::string>{"fx-rewarded"});
    // The counter stays on the identifier just requested; it has not moved on to the next.
    EXPECT_EQ(facade().interstitialCounter, 0);
}

TEST_F(AdsFacadeTest, RequestsAreNonPersonalisedUnlessConsentIsOne) {
    struct Case {
        std::optional<int> consent;
        bool npa;
    };
    // As with the privacy terms, only 1 is a yes; an unset value or 2 must give the same requests
    // as 0.
    for (Case c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.consent ? "ConsentSet " + std::to_string(*c.consent) : std::string("no ConsentSet"));
        TearDown();
        SetUp();
        if (c.consent) prefs().setInt("ConsentSet", *c.consent);
        startAdvertising();
        // Showing and closing one interstitial brings about a fourth request, which shows that
        // consent is also applied to loads made after the start.
        facade().ShowInterstitial();
        closeShownAd();
        ASSERT_TRUE(stepUntil([&] { return interstitialReady(); }));

        EXPECT_EQ(sdk().consent(), !c.npa) << "the mediation partner's flag";
        ASSERT_EQ(sdk().requests().size(), 4u);  // banner, interstitial 0, rewarded, interstitial 1
        for (const auto& r : sdk().requests()) {
            SCOPED_TRACE(r.kind);
            EXPECT_EQ(r.request.keywords, std::vector<std::string>{"game"});
            // With consent the key is left out altogether; it is not sent with another value.
            if (c.npa)
                EXPECT_EQ(r.request.extras, (std::map<std::string, std::string>{{"npa", "1"}}));
            else
                EXPECT_TRUE(r.request.extras.empty());
        }
    }
}

TEST_F(AdsFacadeTest, InterstitialIdentifiersAreUsedInTurnAfterClosesAndFailures) {
    struct Case {
        const char* name;
        int failedLoads;
        int closes;
        std::vector<std::string> expected;
    };
    const std::string i0 = "fx-interstitial-0", i1 = "fx-interstitial-1", i2 = "fx-interstitial-2";
    // The number of requests is failed loads + 1 + closes. Four closes: i0 at the start, then i1,
    // i2, i0, i1. Four failures: i0, i1, i2, i0 fail, i1 loads, and the single close moves on to
    // i2. Both runs pass the end of the list, so the wrap back to i0 is covered.
    for (const Case& c :
         {Case{"closes", 0, 4, {i0, i1, i2, i0, i1}}, Case{"failures", 4, 1, {i0, i1, i2, i0, i1, i2}}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SimulatedAdsSettings settings;
        settings.latency = 0.1;
        settings.closeAfter = 0.5;
        settings.failInterstitialLoads = c.failedLoads;
        // Goes in before the scene opens, so that the facade meets these settings from its first
        // request.
        installAds(settings);
        // This waits for a loaded interstitial, so the failed loads and their retries are already
        // over when it returns.
        startAdvertising();
        for (int i = 0; i < c.closes; ++i) {
            facade().ShowInterstitial();
            ASSERT_EQ(sdk().showing(), "interstitial");
            closeShownAd();
            // The next turn needs a loaded interstitial, since ShowInterstitial shows nothing
            // while one is loading.
            ASSERT_TRUE(stepUntil([&] { return interstitialReady(); }));
        }
        EXPECT_EQ(requestedUnits("interstitial"), c.expected);
        EXPECT_EQ(logCount("HandleInterstitialFailedToLoad event received with message: simulated: no fill"),
                  c.failedLoads);
    }
}

TEST_F(AdsFacadeTest, ShowInterstitialShowsNothingUntilOneHasLoaded) {
    prefs().setInt("Privacy", 1);
    open("AdsOnly");
    facade().ShowInterstitial();  // advertising not started
    EXPECT_EQ(sdk().showing(), "");
    facade().InitializeAds();
    // Stops in the gap between request and load: the object is there, but isLoaded() is not yet
    // true.
    ASSERT_TRUE(stepUntil([&] { return facade().interstitial() != nullptr; }));
    facade().ShowInterstitial();  // created, still loading
    EXPECT_EQ(sdk().showing(), "");

    ASSERT_TRUE(stepUntil([&] { return interstitialReady(); }));
    facade().ShowInterstitial();
    EXPECT_EQ(sdk().showing(), "interstitial");
    closeShownAd();
    facade().ShowInterstitial();  // right after the close: the next one is loading
    EXPECT_EQ(sdk().showing(), "");
    facade().ShowInterstitial();
    EXPECT_EQ(sdk().showing(), "");
    ASSERT_TRUE(stepUntil([&] { return interstitialReady(); }));
    facade().ShowInterstitial();
    EXPECT_EQ(sdk().showing(), "interstitial");
}

TEST_F(AdsFacadeTest, BannerCallsWithoutABannerDoNothing) {
    // InitializeAds is not called, so there is no banner view for either call to work on, and
    // showBanner must not create one.
    open("AdsOnly");
    facade().HideBanner();
    facade().showBanner();
    EXPECT_FALSE(facade().bannerView());
    EXPECT_FALSE(sdk().bannerVisible());
}

TEST_F(AdsFacadeTest, RewardedAdWithoutAnAdvertisementFailsAndKeepsNothing) {
    prefs().setInt("Privacy", 1);
    open("AdsOnly");
    int success = 0, fail = 0;
    // No advertisement exists before InitializeAds, and the fail callback has to run before this
    // call returns, as no frame is stepped before the check.
    facade().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(success, 0);

    // Had the callbacks been kept, a later reward would reach them.
    facade().InitializeAds();
    ASSERT_TRUE(stepUntil([&] { return rewardedReady(); }));
    auto reward = facade().rewardedAd()->events.userEarnedReward;
    ASSERT_TRUE(reward);
    // A reward with no callbacks waiting must pass without effect; both counts stay as the refused
    // call left them.
    reward();
    EXPECT_EQ(success, 0);
    EXPECT_EQ(fail, 1);
}

TEST_F(AdsFacadeTest, RewardedAdNotLoadedYetFailsAtOnce) {
    prefs().setInt("Privacy", 1);
    open("AdsOnly");
    facade().InitializeAds();
    ASSERT_TRUE(stepUntil([&] { return facade().rewardedAd() != nullptr; }));
    // Guards the premise: if the advertisement had loaded by now, the test would be checking the
    // wrong branch.
    ASSERT_FALSE(rewardedReady());
    int success = 0, fail = 0;
    facade().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(logCount("Rewarded ad is not ready yet"), 1);
    EXPECT_EQ(sdk().showing(), "");
}

TEST_F(AdsFacadeTest, RewardedAdSucceedsAfterItsCountdownAndIsReplacedWhenClosed) {
    startAdvertising();
    int success = 0, fail = 0;
    facade().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    ASSERT_EQ(sdk().showing(), "rewarded");
    // The two waits straddle the end of the countdown: no reward at 0.9 s, one by 1.1 s.
    stepSeconds(0.9);
    EXPECT_EQ(success, 0) << "the countdown is not over";
    stepSeconds(0.2);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    // Closing after the reward must neither report a failure nor give the reward again, which the
    // repeated counts below check.
    closeShownAd();
    step(20);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fail, 0);
    // One request from the start and one from the close; the frames just stepped let the second
    // finish loading.
    EXPECT_EQ(requestedUnits("rewarded"), (std::vector<std::string>{"fx-rewarded", "fx-rewarded"}));
    EXPECT_TRUE(rewardedReady());
}

TEST_F(AdsFacadeTest, FailedRewardedLoadsAreRetriedWithTheSameIdentifier) {
    SimulatedAdsSettings settings;
    settings.latency = 0.1;
    settings.failRewardedLoads = 2;
    installAds(settings);
    startAdvertising();
    // Two failed loads and the one that succeeded. startAdvertising returns only when a rewarded
    // advertisement is ready, so the retries need no stepping here.
    EXPECT_EQ(requestedUnits("rewarded"), (std::vector<std::string>(3, "fx-rewarded")));
    EXPECT_EQ(logCount("RewardedAdFailedToLoad event received with message: simulated: no fill"), 2);
}

// Each SDK event as the facade logs it; events the simulated SDK never raises are fired by hand.
TEST_F(AdsFacadeTest, EveryAdvertisingEventIsLoggedInItsOwnWords) {
    // Handlers may replace the advertisement that holds them, so a copy is called, as SDKs do.
    auto fire = [](const auto& handler, auto... args) {
        // The assertion below leaves only this lambda, but an empty handler still fails the test.
        auto copy = handler;
        ASSERT_TRUE(copy);
        copy(args...);
    };
    struct Case {
        const char* event;
        // Takes the facade when it is called, so the lambda finds the advertisement current at
        // that time, even if an earlier case replaced it.
        std::function<void(MobAdsNetwork&)> raise;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"banner loaded", [&](MobAdsNetwork& a) { fire(a.bannerView()->events.loaded); },
         "HandleAdLoaded event received"},
        {"banner failed",
         [&](MobAdsNetwork& a) { fire(a.bannerView()->events.failedToLoad, std::string("x1")); },
         "HandleFailedToReceiveAd event received with message: x1"},
        {"banner opening", [&](MobAdsNetwork& a) { fire(a.bannerView()->events.opening); },
         "HandleAdOpened event received"},
        {"banner closed", [&](MobAdsNetwork& a) { fire(a.bannerView()->events.closed); },
         "HandleAdClosed event received"},
        {"banner left", [&](MobAdsNetwork& a) { fire(a.bannerView()->events.leavingApplication); },
         "HandleAdLeftApplication event received"},
        {"interstitial loaded", [&](MobAdsNetwork& a) { fire(a.interstitial()->events.loaded); },
         "HandleInterstitialLoaded event received"},
        {"interstitial failed",
         [&](MobAdsNetwork& a) { fire(a.interstitial()->events.failedToLoad, std::string("x2")); },
         "HandleInterstitialFailedToLoad event received with message: x2"},
        {"interstitial opening", [&](MobAdsNetwork& a) { fire(a.interstitial()->events.opening); },
         "HandleInterstitialOpened event received"},
        {"interstitial closed", [&](MobAdsNetwork& a) { fire(a.interstitial()->events.closed); },
         "HandleInterstitialClosed event received"},
        {"interstitial left", [&](MobAdsNetwork& a) { fire(a.interstitial()->events.leavingApplication); },
         "HandleInterstitialLeftApplication event received"},
        {"rewarded loaded", [&](MobAdsNetwork& a) { fire(a.rewardedAd()->events.loaded); },
         "RewardedAdLoaded event received"},
        {"rewarded failed",
         [&](MobAdsNetwork& a) { fire(a.rewardedAd()->events.failedToLoad, std::string("x3")); },
         "RewardedAdFailedToLoad event received with message: x3"},
        {"rewarded opening", [&](MobAdsNetwork& a) { fire(a.rewardedAd()->events.opening); },
         "RewardedAdOpening event received"},
        {"rewarded failed to show",
         [&](MobAdsNetwork& a) { fire(a.rewardedAd()->events.failedToShow, std::string("x4")); },
         "RewardedAdFailedToShow event received with message: x4"},
        {"rewarded closed", [&](MobAdsNetwork& a) { fire(a.rewardedAd()->events.closed); },
         "RewardedAdClosed event received"},
    };
    // Puts a banner, an interstitial and a rewarded advertisement in place; the lambdas
    // dereference all three without a null check.
    startAdvertising();
    step(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Drops the lines of the start and of the previous case's reloads, so that what remains
        // comes from this event.
        trace.clear();
        c.raise(facade());
        // Checked before any frame runs: the line must be written inside the handler, and a reload
        // that it starts has not had time to log its own.
        ASSERT_EQ(logLines(), std::vector<std::string>{c.line});
        step(20);  // whatever the event reloads settles before the next one
    }
}

TEST_F(AdsFacadeTest, RewardedFailureToShowReachesTheFailCallbackAndLoadsAFreshOne) {
    startAdvertising();
    int success = 0, fail = 0;
    facade().ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    // Copied out first, because the facade replaces the advertisement, and with it the stored
    // handler, while the handler is running.
    auto failedToShow = facade().rewardedAd()->events.failedToShow;
    ASSERT_TRUE(failedToShow);
    failedToShow("no fill");
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(success, 0);
    // No frame has been stepped since the failure, so the second request must be made inside the
    // handler itself.
    EXPECT_EQ(requestedUnits("rewarded").size(), 2u);
}

TEST_F(AdsFacadeTest, EmptyInterstitialListLoadsNoneAndIsReportedOnce) {
    prefs().setInt("Privacy", 1);
    open("AdsEmpty");
    facade().InitializeAds();
    ASSERT_TRUE(stepUntil([&] { return facade().initialized; }));
    // Asks for an interstitial with nothing to pick from: the call has to cope with an empty list
    // and a null interstitial.
    facade().ShowInterstitial();
    step(30);
    EXPECT_TRUE(requestedUnits("interstitial").empty());
    EXPECT_FALSE(facade().interstitial());
    EXPECT_EQ(sdk().showing(), "");
    EXPECT_EQ(requestedUnits("banner").size(), 1u) << "the rest of advertising goes on";
    EXPECT_EQ(requestedUnits("rewarded").size(), 1u);
    // Still one line, although ShowInterstitial was called and thirty frames ran after completion.
    EXPECT_EQ(logCount("No interstitial identifiers are configured: interstitials stay off"), 1);
}

TEST_F(AdsFacadeTest, InterstitialListEmptiedAfterTheStartIsReportedOnceToo) {
    prefs().setInt("Privacy", 1);
    open("AdsOnly");
    // Emptied when the scene is already open, so a check made only while it loads would miss this;
    // the list has to be looked at when it is used.
    facade().InterstitialIds.clear();
    facade().InitializeAds();
    ASSERT_TRUE(stepUntil([&] { return facade().initialized; }));
    step(30);
    EXPECT_TRUE(requestedUnits("interstitial").empty());
    EXPECT_EQ(logCount("No interstitial identifiers are configured: interstitials stay off"), 1);
}

TEST_F(AdsFacadeTest, StoreLinkOpensOnlyForAPackageName) {
    struct Case {
        std::string name;
        bool opens;
    };
    // Accepted names are letters, digits and underscores in parts separated by single dots,
    // starting with a letter; one part is enough. An empty part fails, whether in the middle, in
    // front or at the end, and so do spaces, a trailing newline and non-ASCII letters. In the
    // link, "&id=other" would read as a second parameter.
    const std::vector<Case> cases = {
        {"com.playmill.fixture", true},
        {"a", true},
        {"com.play_mill.game2", true},
        {"", false},
        {"com..game", false},
        {".com.game", false},
        {"com.game.", false},
        {"1com.game", false},
        {"com-play.game", false},
        {"com/game", false},
        {"com.game game", false},
        {"com.game;reboot", false},
        {"com.game&id=other", false},
        {"$(reboot)", false},
        {"`reboot`", false},
        {"com.game\n", false},
        {"com.g\xC3\xA4me", false},
    };
    open("AdsOnly");
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.name + "'");
        // Launches and trace are emptied for each case, so the counts below belong to one call of
        // RateUs.
        launches() = {};
        trace.clear();
        // Set on the running facade, so RateUs has to judge the name at the moment of the call and
        // not rely on an earlier check.
        facade().PackageName = c.name;
        facade().RateUs();
        if (c.opens) {
            ASSERT_EQ(launches().launched.size(), 1u);
            // One argument vector, the link whole: nothing goes through a shell.
            EXPECT_EQ(launches().launched[0],
                      (std::vector<std::string>{"xdg-open", "market://details?id=" + c.name}));
        } else {
            EXPECT_TRUE(launches().launched.empty());
            // A refusal leaves a single log line and, as checked below, no trace of a link.
            ASSERT_EQ(logLines().size(), 1u);
            EXPECT_NE(logLines()[0].find("Not opening the store page"), std::string::npos) << logLines()[0];
            EXPECT_TRUE(traced("url").empty());
        }
    }
}

TEST_F(AdsFacadeTest, WithoutAStoreAppTheSettingsWebPageOpens) {
    open("AdsOnly");
    // Set after the scene is open, so the facade must find out about the store app when RateUs is
    // called.
    launches().storeAppInstalled = false;
    facade().RateUs();
    // The web page takes the place of the store link; the two are not both launched.
    ASSERT_EQ(launches().launched.size(), 1u);
    EXPECT_EQ(launches().launched[0],
              (std::vector<std::string>{"xdg-open", "https://store.example/app?id=com.playmill.fixture"}));
}

}  // namespace
}  // namespace pm
