// The shell as it ships: the real splash, menu, loading screen, publisher settings and the developer's
// advertising panel, loaded from the game's own assets. Objects are reached through the controllers'
// wired fields, so the tests follow the content rather than its object names.
#include <gtest/gtest.h>

#include "platform/assets/scene_loader.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/ads_calling_script.h"
#include "shell/concent_and_policy.h"
#include "shell/exit_pop_up.h"
#include "shell/go_to_next_scene_script.h"
#include "shell/main_scene.h"
#include "shell/mob_ads_network.h"
#include "shell/shell_test_support.h"
#include "shell/splash_script.h"

namespace pm {
namespace {

// Each test runs shipped content on a stepped clock and checks it against the simulated back ends
// and the trace. A scene or prefab is loaded from the game's assets, a controller is picked out by
// type, and taps, back-key presses or direct calls drive it. What follows is read from the active
// scene, the preferences, the advertising SDK and the launch log. Input and scene loads take
// effect only when a frame is stepped, so nearly every action is followed by a step before its
// result is checked.
class ShippedContentTest : public testing::ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The fixture's setup names the stub asset root, so the switch comes after the base set-up
        // and before a test loads anything.
        useAssetRoot(PLAYMILL_ASSET_DIR);
    }
    // The one component of a type in the active scene.
    template <class T>
    T* find() {
        Scene* s = engine().scenes.activeScene();
        if (!s) return nullptr;
        // Inactive objects are searched too, since panels start hidden. Two matches give null just
        // as none does, so a test stops at its assertion instead of driving an arbitrary one.
        auto all = s->root().getComponentsInChildren<T>(true);
        return all.size() == 1 ? all[0] : nullptr;
    }
};

TEST_F(ShippedContentTest, SplashOpensTheMenuAfterTwoAndAHalfSecondsOfGameTime) {
    struct Case {
        float timeScale;
        long frames;  // from the splash's first frame to the frame that asks for the menu
    };
    // The wait is 2.5 s of scaled time at 60 frames a second: 2.5 * 60 = 150 frames at scale 1,
    // and half as many, 75, at scale 2.
    for (Case c : {Case{1, 150}, Case{2, 75}}) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
        // Each case gets a fresh engine and trace. The pair keeps the framework's own SetUp before
        // the body and TearDown after it balanced.
        TearDown();
        SetUp();
        engine().time.timeScale = c.timeScale;
        engine().scenes.loadScene(0);
        step();
        ASSERT_EQ(activeSceneName(), kSplashScene);
        const long splash = frame();
        // This stops in the frame that requests the menu, while the splash is still active; the
        // swap itself needs one more step.
        ASSERT_TRUE(stepUntil([&] { return engine().scenes.loadPending(); }, 400));
        EXPECT_EQ(frame() - splash, c.frames);
        step();
        EXPECT_EQ(activeSceneName(), "1.MainScene");
        auto order = scenesLoaded();
        ASSERT_EQ(order.size(), 2u) << "straight to the menu, never through the loading screen";
        // The trace records arrivals, one frame after the request: a splash active in frame F asks
        // at F + 150 and the menu is active at F + 151.
        EXPECT_EQ(order[1].first - order[0].first, c.frames + 1);
    }
}

TEST_F(ShippedContentTest, FirstRunMenuAsksForTheTermsAndItsPlayButtonLeadsToTheFirstStation) {
    engine().scenes.loadScene(0);
    ASSERT_TRUE(stepUntil([&] { return activeSceneName() == "1.MainScene"; }, 200));
    step();

    // The splash kept one music object for the run, and the menu started it.
    GameObject* music = SplashScript::bgMusic();
    // Being in the keep-alive container is what lets the music outlast the splash that made it.
    ASSERT_TRUE(music);
    EXPECT_EQ(music->container(), &engine().scenes.keepAliveRoot());
    auto* bgSound = music->findChild("BgSound");
    ASSERT_TRUE(bgSound && bgSound->getComponent<AudioSource>());
    EXPECT_TRUE(bgSound->getComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(engine().scenes.keepAliveRoot().getComponentsInChildren<AudioSource>(true).size(), 1u)
        << "the menu's own music object removed itself";

    MainScene* menu = find<MainScene>();
    ASSERT_TRUE(menu && menu->privacyBtnCheck);
    EXPECT_TRUE(menu->privacyBtnCheck->activeSelf());
    EXPECT_FALSE(ExitPopUp::exitcheck);
    EXPECT_EQ(traced("sound", "clip", "welcome").size(), 1u);
    EXPECT_EQ(sdk().initializeCalls(), 0);

    // The play button is a next button with scene number 1.
    GoToNextSceneScript* play = nullptr;
    // Several next buttons may share the component, so the scene number tells them apart.
    for (auto* next : engine().scenes.activeScene()->root().getComponentsInChildren<GoToNextSceneScript>())
        if (next->sceneNumber == 1) play = next;
    ASSERT_TRUE(play);
    tap(play->gameObject());
    ASSERT_TRUE(stepUntil([&] { return activeSceneName() == kLoadingScene; }, 60));
    // The digit in a scene's file name is not its scene number: number 1 arrives at the scene
    // whose name starts with 2.
    ASSERT_TRUE(stepUntil([&] { return activeSceneName() == "2.WastePlasticCollectionScene"; }, 130));
    EXPECT_FALSE(prefs().hasKey("Privacy")) << "playing accepts nothing: the terms wait for a grown-up";
    EXPECT_FALSE(prefs().hasKey("ConsentSet"));
    EXPECT_EQ(sdk().initializeCalls(), 0);
}

// The menu's own order of behaviours, which the test fixture does not share: the grown-ups' panel
// updates before the exit dialog does.
TEST_F(ShippedContentTest, BackKeyClosesTheMenusOpenPanelAndNotTheGameAfterIt) {
    // The two passes open different panels: the terms through the menu, the grown-ups' panel
    // through its own controller. Consent is stored in both, so only the Privacy preference
    // differs.
    for (bool termsAccepted : {false, true}) {
        SCOPED_TRACE(termsAccepted ? "the grown-ups' panel" : "the privacy terms");
        TearDown();
        SetUp();
        if (termsAccepted) prefs().setInt("Privacy", 1);
        prefs().setInt("ConsentSet", 1);
        open("1.MainScene");
        MainScene* menu = find<MainScene>();
        ConcentAndPolicy* parents = find<ConcentAndPolicy>();
        ASSERT_TRUE(menu && menu->okBtnCheck && menu->exitdialog && parents && parents->privacyPanel);
        auto* exit = menu->exitdialog->getComponent<ExitPopUp>();
        ASSERT_TRUE(exit && exit->ExitPopBg);
        GameObject* panel = termsAccepted ? parents->privacyPanel : menu->okBtnCheck;
        termsAccepted ? parents->ShowPrivacy() : menu->privacyBtn();
        step();
        ASSERT_TRUE(panel->activeInHierarchy());

        backDown();
        // The key stays down for ten frames, so a dialog that reacted to the same press once the
        // panel had gone would be open by now.
        step(10);
        EXPECT_FALSE(panel->activeInHierarchy());
        EXPECT_FALSE(exit->ExitPopBg->activeSelf());
        // A release and a step are needed before the next press can count as a new one.
        backUp();
        step();
        backDown();
        step();
        backUp();
        step();
        // With the terms accepted the second press opens the exit dialog; without them it leaves
        // the dialog shut.
        EXPECT_EQ(exit->ExitPopBg->activeSelf(), termsAccepted) << "then the back key is the dialog's";
    }
}

TEST_F(ShippedContentTest, PublisherSettingsOpenTheStorePageOrItsWebPage) {
    struct Case {
        bool storeApp;
        const char* opened;
    };
    for (Case c :
         {Case{true, "market://details?id=com.playmillstudio.toyfactory"},
          Case{false, "https://play.google.com/store/apps/details?id=com.playmillstudio.toyfactory"}}) {
        SCOPED_TRACE(c.storeApp ? "store app" : "no store app");
        // The assignment writes into the log that the opener's callbacks share, so they keep
        // recording here. It also sets the store app back to installed, which is why the case's
        // value is set after it.
        launches() = {};
        launches().storeAppInstalled = c.storeApp;
        std::string errors;
        auto manager = loadPrefab("AdsManager", errors);
        ASSERT_TRUE(manager) << errors;
        auto* ads = manager->getComponent<MobAdsNetwork>();
        ASSERT_TRUE(ads);
        ads->RateUs();
        ASSERT_EQ(launches().launched.size(), 1u);
        // The program and the address must arrive as two separate arguments, and the address must
        // carry the game's own identifier from the prefab.
        EXPECT_EQ(launches().launched[0], (std::vector<std::string>{"xdg-open", c.opened}));
    }
}

TEST_F(ShippedContentTest, AdvertisingTestPanelDrivesTheFacade) {
    prefs().setInt("Privacy", 1);
    open("AdsTestScene");
    AdsCallingScript* panel = find<AdsCallingScript>();
    ASSERT_TRUE(panel && panel->successCount && panel->failCOunt);
    ASSERT_TRUE(MobAdsNetwork::instance());

    // Each of the panel's buttons, found by the call it is bound to.
    auto button = [&](const std::string& label) -> GameObject& {
        // The label sits on a child of the button, so the search climbs from the text through its
        // parents to the first object that has a Button.
        for (auto* text : engine().scenes.activeScene()->root().getComponentsInChildren<Text>())
            if (text->text == label)
                for (GameObject* o = &text->gameObject(); o; o = o->parent())
                    if (o->getComponent<Button>()) return *o;
        ADD_FAILURE() << "no button labelled '" << label << "'";
        // The lambda must return a reference, so after recording the failure it hands back the
        // panel's object and the test can run on.
        return panel->gameObject();
    };

    tap(button("Show rewarded"));
    EXPECT_EQ(panel->failCOunt->text, "1") << "nothing loaded yet: the fail callback counts";

    tap(button("Initialize"));
    EXPECT_EQ(sdk().initializeCalls(), 1);
    // Initializing also puts both counters back to zero, wiping the 1 from the failed show, so the
    // later counts start clean.
    EXPECT_EQ(panel->successCount->text, "0");
    EXPECT_EQ(panel->failCOunt->text, "0");
    // Both full-screen advertisements load asynchronously, and showing one before it is ready
    // would take the failure path seen above.
    ASSERT_TRUE(stepUntil([] {
        auto* ads = MobAdsNetwork::instance();
        return ads->rewardedAd() && ads->rewardedAd()->isLoaded() && ads->interstitial() &&
               ads->interstitial()->isLoaded();
    }));

    tap(button("Show banner"));
    // Ten frames are about 0.17 s, longer than the SDK's simulated latency of 0.1 s.
    step(10);
    EXPECT_TRUE(sdk().bannerVisible());
    tap(button("Hide banner"));
    EXPECT_FALSE(sdk().bannerVisible());

    tap(button("Show interstitial"));
    EXPECT_EQ(sdk().showing(), "interstitial");
    // The simulated advertisement can be closed after 0.5 s. 0.6 s is 36 frames, so the back key
    // comes late enough to close it.
    stepSeconds(0.6);
    backDown();
    step();
    backUp();
    step();
    EXPECT_EQ(sdk().showing(), "");

    tap(button("Show rewarded"));
    EXPECT_EQ(sdk().showing(), "rewarded");
    // The reward is due after 1.0 s, or 60 frames; 1.1 s steps 66, enough for the success callback
    // to have counted.
    stepSeconds(1.1);
    EXPECT_EQ(panel->successCount->text, "1");
    EXPECT_EQ(panel->failCOunt->text, "0");
}

}  // namespace
}  // namespace pm
