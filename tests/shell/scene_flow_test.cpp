// Moving between scenes: the next button's fade and real-time wait, the loading screen's bar, its
// percentage and its one interstitial on the way to the melting station.
#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/go_to_next_scene_script.h"
#include "shell/loading_scene.h"
#include "shell/mob_ads_network.h"
#include "shell/screen_fader.h"
#include "shell/shell_test_support.h"

namespace pm {
namespace {

using testing::ShellTest;

// Follows a child from the press on a next button, through the fade and the loading screen, to the
// target scene, and pins the stages to frame counts. The static LoadingScene::SceneNumber carries
// the target between scenes: a press or LoadScene() sets it, and the loading screen acts on it
// once its bar is full. Some tests take the whole way; others set the number and open the loading
// scene directly. The fade's wait runs on real time and the bar on game time, which is what the
// changes of timeScale tell apart. Tests that count interstitials call startAdvertising() first.
class SceneFlowTest : public ShellTest {
  protected:
    // Advertising started and an interstitial ready, the facade kept alive for what follows.
    void startAdvertising() {
        prefs().setInt("Privacy", 1);
        open("AdsOnly");
        ASSERT_TRUE(MobAdsNetwork::instance());
        MobAdsNetwork::instance()->InitializeAds();
        // interstitial() is checked before isLoaded(), as it can still be null while the network
        // starts.
        ASSERT_TRUE(stepUntil([] {
            auto* ads = MobAdsNetwork::instance();
            return ads->interstitial() && ads->interstitial()->isLoaded();
        }));
    }
    bool inLoadingScreen() { return activeSceneName() == kLoadingScene; }
};

TEST_F(SceneFlowTest, TheShellFixturesLoadCleanly) {
    // Comparing with an empty list, and not just testing for emptiness, prints the reported
    // problems when the test fails.
    EXPECT_EQ(checkAllContent(), std::vector<std::string>{});
}

TEST_F(SceneFlowTest, NextButtonWaitsTheFadeInRealTimeThenGoesThroughTheBarToItsScene) {
    open("Station");
    // Game time runs at a quarter of real time: a wait in game time would take four times as long.
    engine().time.timeScale = 0.25f;
    tap("Canvas/NextButton");
    const long click = frame();
    ASSERT_TRUE(ScreenFader::instance());
    EXPECT_EQ(ScreenFader::instance()->FadingDirection, 1) << "the press starts the fade out";

    step(46);  // 0.783 s of real time after the click
    EXPECT_EQ(activeSceneName(), "Station");
    EXPECT_FALSE(engine().scenes.loadPending());

    ASSERT_TRUE(stepUntil([&] { return inLoadingScreen(); }, 10));
    // 0.8 s at 60 frames a second is 48 frames, with two to spare for the change of scene. Waiting
    // in game time at a quarter speed would take 3.2 s, or 192 frames.
    EXPECT_GE(frame() - click, 48);
    EXPECT_LE(frame() - click, 50) << "0.8 s of real time, whatever the game's time scale";
    // Scene numbers are places in a table, not the digits in a scene's name: 5 leads to
    // 6.0.MouldCoolingScene and 2 to 3.PlasticMelthingScene.
    EXPECT_EQ(LoadingScene::SceneNumber, 5);

    // The bar needs about 100 frames at full speed. At a quarter it would need some 400, far more
    // than the 130 allowed below.
    engine().time.timeScale = 1;
    ASSERT_TRUE(stepUntil([&] { return activeSceneName() == "6.0.MouldCoolingScene"; }, 130));
    EXPECT_TRUE(engine().scenes.activeScene()->find("MouldCoolingStub"))
        << "the station's own file was loaded";
    auto order = scenesLoaded();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].second, "Station");
    EXPECT_EQ(order[1].second, kLoadingScene);
    EXPECT_EQ(order[2].second, "6.0.MouldCoolingScene");
}

TEST_F(SceneFlowTest, LoadingScreenAsksForAnInterstitialOnlyOnTheWayToTheMeltingStation) {
    struct Case {
        int sceneNumber;
        int asks;
    };
    // Only 2 asks. -1 and 14 have no scene in the table and lead to the menu, which must not bring
    // an advertisement either.
    for (Case c : {Case{2, 1}, Case{7, 0}, Case{0, 0}, Case{1, 0}, Case{3, 0}, Case{5, 0}, Case{13, 0},
                   Case{-1, 0}, Case{14, 0}}) {
        SCOPED_TRACE("scene number " + std::to_string(c.sceneNumber));
        TearDown();
        SetUp();
        startAdvertising();
        // Drops what starting the advertising left behind, so only what the loading screen asks
        // for is counted.
        trace.clear();

        LoadingScene::LoadScene(c.sceneNumber);
        step();
        ASSERT_TRUE(inLoadingScreen());
        auto& loading = component<LoadingScene>("Loading");
        long passed20 = -1;
        for (int i = 0; i < 130 && !loading.barFilled; ++i) {
            // Looks at the bar before stepping on, so the frame noted is the one that brought the
            // bar to 20 % or beyond; -1 means not yet. The comparison with asks[0] below depends
            // on this order.
            if (passed20 < 0 && loading.LoadingBar->fillAmount() * 100 >= 20) passed20 = frame();
            step();
        }
        ASSERT_TRUE(loading.barFilled);
        // Leaves time for a late or second request, which a check made as soon as the bar is full
        // would miss.
        step(30);  // and a while after the bar is full

        auto asks = adCallFrames("ShowInterstitial");
        ASSERT_EQ(static_cast<int>(asks.size()), c.asks);
        if (c.asks) {
            EXPECT_EQ(asks[0], passed20) << "asked on the frame the bar passes 20 %";
            EXPECT_EQ(sdk().showing(), "interstitial");
        } else {
            EXPECT_EQ(sdk().showing(), "");
        }
    }
}

TEST_F(SceneFlowTest, PercentageFollowsTheBarFrameByFrame) {
    LoadingScene::SceneNumber = 5;
    open(kLoadingScene);
    auto& loading = component<LoadingScene>("Loading");
    auto& text = component<Text>("Canvas/Percentage");
    EXPECT_EQ(text.text, "Loading: 1%") << "the first frame already shows the bar's first step";

    long filled = -1;
    // Starts at 2 because open() has already run the first frame; 110 only keeps a stuck bar from
    // looping for ever.
    for (int i = 2; i <= 110 && filled < 0; ++i) {
        step();
        if (loading.LoadingBar->fillAmount() >= 1) {
            filled = frame();
        } else {
            // At 0.6 a second and 60 frames a second the bar gains 0.01 a frame, so the percentage
            // equals the frame number: 35% on frame 35. That holds only while the loading scene is
            // the first one opened in this engine.
            EXPECT_EQ(text.text, "Loading: " + std::to_string(frame()) + "%");
            EXPECT_FALSE(loading.barFilled);
        }
    }
    ASSERT_GT(filled, 0);
    // A hundred float steps of about 0.01 may end just below or above 1, so the bar may fill a
    // frame early or late.
    EXPECT_NEAR(static_cast<double>(filled), 100, 1) << "0.6 bar lengths a second";
    EXPECT_EQ(text.text, "Loading: 100%");
    EXPECT_FALSE(engine().scenes.loadPending()) << "not on the frame that fills the bar";

    // Filling the bar, asking for the scene and arriving there take a frame each, so the full bar
    // is seen before the screen goes.
    step();
    EXPECT_TRUE(loading.barFilled);
    EXPECT_TRUE(engine().scenes.loadPending()) << "the next scene is asked for on the frame after";
    EXPECT_EQ(ScreenFader::instance()->FadingDirection, 1) << "and the loading screen fades out";
    EXPECT_EQ(text.text, "Loading: 100%");
    step();
    EXPECT_EQ(activeSceneName(), "6.0.MouldCoolingScene");
}

// Rounds to the nearest whole: 0.354 gives 35.4 and shows 35, 0.356 gives 35.6 and shows 36. So
// 0.999 already reads 100% although the bar is not yet full.
TEST(LoadingText, RoundsThePerCentToAWholeNumber) {
    struct Case {
        float fill;
        const char* text;
    };
    for (Case c : {Case{0, "Loading: 0%"}, Case{0.01f, "Loading: 1%"}, Case{0.35f, "Loading: 35%"},
                   Case{0.354f, "Loading: 35%"}, Case{0.356f, "Loading: 36%"}, Case{0.999f, "Loading: 100%"},
                   Case{1, "Loading: 100%"}})
        EXPECT_EQ(loadingText(c.fill), c.text) << c.fill;
}

TEST_F(SceneFlowTest, BarRunsOnGameTime) {
    LoadingScene::SceneNumber = 5;
    // Set before open(), so the bar's first step is already a half one.
    engine().time.timeScale = 0.5f;
    open(kLoadingScene);
    ASSERT_TRUE(stepUntil([&] { return engine().scenes.loadPending(); }, 400));
    // At half speed the bar gains 0.005 a frame: 200 frames to fill and one more until the load is
    // asked for. Real time would give about 101.
    EXPECT_NEAR(static_cast<double>(frame()), 201, 2) << "1.67 s of game time at half speed";
}

// A number the table does not have once left the child at 100 % for ever: now it is logged, and the
// way goes home.
TEST_F(SceneFlowTest, NumberOutsideTheTableSaysSoAndGoesToTheMenu) {
    for (int number : {14, 99, -1}) {
        SCOPED_TRACE(number);
        TearDown();
        SetUp();
        LoadingScene::SceneNumber = number;
        open(kLoadingScene);
        // About 100 frames fill the bar, and the rest cover the change to the menu.
        step(140);
        EXPECT_EQ(activeSceneName(), "1.MainScene");
        EXPECT_EQ(logCount(".....................Loading The Desired Scene....................."), 1);
        EXPECT_EQ(logCount("Loading screen: there is no scene number " + std::to_string(number) +
                           "; going to the main menu instead"),
                  1);
        // The number is put right as well as the scene: 0 is the menu's place in the table.
        EXPECT_EQ(LoadingScene::SceneNumber, 0);
    }
}

TEST_F(SceneFlowTest, EitherInterstitialFlagAsksOnThePressBeforeTheFade) {
    struct Case {
        bool first, second;
        int asks;
    };
    // The last case has both flags on and still expects one request: they are two ways to ask for
    // the same interstitial, not two interstitials.
    for (Case c : {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 1}, Case{true, true, 1}}) {
        SCOPED_TRACE(std::string("first ") + (c.first ? "on" : "off") + ", second " +
                     (c.second ? "on" : "off"));
        TearDown();
        SetUp();
        startAdvertising();
        open("Station");
        auto& next = component<GoToNextSceneScript>("Canvas/NextButton");
        next.showFirstInterstitial = c.first;
        next.showSecondInterstitial = c.second;
        trace.clear();

        tap("Canvas/NextButton");
        const long click = frame();
        auto asks = adCallFrames("ShowInterstitial");
        ASSERT_EQ(static_cast<int>(asks.size()), c.asks);
        if (c.asks) {
            EXPECT_EQ(asks[0], click) << "on the press itself";
        }
        EXPECT_EQ(sdk().showing(), c.asks ? "interstitial" : "");

        // The leaving goes on underneath (its wait is real time) and asks for nothing more.
        ASSERT_TRUE(stepUntil([&] { return inLoadingScreen(); }, 60));
        // Station's button leads to number 5, for which the loading screen asks for nothing
        // itself, so a higher count could only come from the leaving.
        EXPECT_EQ(static_cast<int>(adCallFrames("ShowInterstitial").size()), c.asks);
    }
}

TEST_F(SceneFlowTest, NoNextButtonAcceptsThePrivacyTerms) {
    struct Case {
        const char* scene;
        const char* button;
        int sceneNumber;
        // Empty means the key was never stored, which must stay different from a stored 0.
        std::optional<int> stored;
    };
    for (Case c : {Case{"Station", "Canvas/NextButton", 5, std::nullopt},
                   Case{"6.0.MouldCoolingScene", "Canvas/NextButton", 6, 0},
                   Case{"1.MainScene", "Canvas/PlayButton", 1, std::nullopt}}) {
        SCOPED_TRACE(c.scene);
        TearDown();
        SetUp();
        if (c.stored) prefs().setInt("Privacy", *c.stored);
        open(c.scene);
        tap(c.button);
        ASSERT_TRUE(stepUntil([&] { return inLoadingScreen(); }, 60));
        EXPECT_EQ(prefs().getInt("Privacy", -1), c.stored.value_or(-1)) << "what was stored stays";
        // The trace is not cleared in this test, so the one entry allowed is its own setInt()
        // above.
        EXPECT_TRUE(traced("pref", "key", "Privacy").size() == (c.stored ? 1u : 0u));
        EXPECT_EQ(sdk().initializeCalls(), 0) << "and advertising does not start";
        EXPECT_EQ(LoadingScene::SceneNumber, c.sceneNumber);
    }
}

TEST_F(SceneFlowTest, SecondPressWhileLeavingIsIgnored) {
    open("Station");
    auto& next = component<GoToNextSceneScript>("Canvas/NextButton");
    next.showFirstInterstitial = true;  // each press would ask, so a second press would show
    tap("Canvas/NextButton");
    step(10);
    tap("Canvas/NextButton");
    step(20);
    tap("Canvas/NextButton");
    ASSERT_TRUE(stepUntil([&] { return inLoadingScreen(); }, 60));
    // The third press comes some 30 frames after the first, so a sequence it started would land
    // about that much later. 40 steps take that in, yet end before the bar, at about 100 frames,
    // can load the next scene and add to the list.
    step(40);  // long enough for a second leaving sequence to land

    EXPECT_EQ(adCallFrames("ShowInterstitial").size(), 1u);
    auto order = scenesLoaded();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1].second, kLoadingScene);
}

}  // namespace
}  // namespace pm
