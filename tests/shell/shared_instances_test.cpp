// The static "current instance" references of the shell: each reads empty once its object is gone,
// and every shell call that goes through one does nothing without it.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "shell/ads_calling_script.h"
#include "shell/bg_sound_controller.h"
#include "shell/go_to_next_scene_script.h"
#include "shell/main_scene.h"
#include "shell/mob_ads_network.h"
#include "shell/rate_us.h"
#include "shell/screen_fader.h"
#include "shell/shell_test_support.h"
#include "shell/sound_manager.h"

namespace pm {
namespace {

// Takes away the objects behind the shell's static getters and checks that the getter then gives
// null and that callers carry on without it. SoundManager and ScreenFader go with their scene,
// while MobAdsNetwork and BgSoundController outlast scene changes and go with the engine. The last
// tests remove the fader or the facade in the middle of a flow: scene changes, stored choices and
// the gate must still work, while ad requests and store launches fall away.
class SharedInstancesTest : public testing::ShellTest {};

TEST_F(SharedInstancesTest, InstanceReadsEmptyOnceItsObjectIsGone) {
    struct Case {
        const char* kind;
        // A function and not a pointer, because the getter has to be asked again after the object
        // is destroyed.
        std::function<Component*()> instance;
    };
    const std::vector<Case> cases = {
        {"SoundManager", [] { return SoundManager::instance(); }},
        {"ScreenFader", [] { return ScreenFader::instance(); }},
        {"MobAdsNetwork", [] { return MobAdsNetwork::instance(); }},
        {"BgSoundController", [] { return BgSoundController::Instance(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TearDown();
        SetUp();
        open("Station");
        Component* live = c.instance();
        ASSERT_TRUE(live);
        // Takes effect without a frame in between, so the getter must be empty on the very next
        // line. The pointer live is not to be used from here on.
        destroyImmediate(&live->gameObject());
        EXPECT_EQ(c.instance(), nullptr);
        // A few more frames show that nothing in the scene sets the instance again.
        step(3);
        EXPECT_EQ(c.instance(), nullptr);
    }
}

TEST_F(SharedInstancesTest, SceneBoundInstancesGoWithTheirScene) {
    open("Station");
    ASSERT_TRUE(SoundManager::instance() && ScreenFader::instance());
    open("AdsOnly");  // holds neither
    EXPECT_EQ(SoundManager::instance(), nullptr);
    EXPECT_EQ(ScreenFader::instance(), nullptr);
    EXPECT_TRUE(MobAdsNetwork::instance()) << "the facade is kept for the run";
    EXPECT_TRUE(BgSoundController::Instance());
}

TEST_F(SharedInstancesTest, RunWideInstancesGoWithTheEngine) {
    open("Station");
    ASSERT_TRUE(MobAdsNetwork::instance() && BgSoundController::Instance());
    // The kept objects belong to the old engine, so a static that still held one would point into
    // something that no longer exists.
    makeEngine();
    EXPECT_EQ(MobAdsNetwork::instance(), nullptr);
    EXPECT_EQ(BgSoundController::Instance(), nullptr);
    EXPECT_EQ(SoundManager::instance(), nullptr);
    EXPECT_EQ(ScreenFader::instance(), nullptr);

    open("AdsOnly");  // a new run's first facade is kept again
    ASSERT_TRUE(MobAdsNetwork::instance());
    // Sitting under the new engine's keep-alive root shows that this facade was adopted for the
    // run and will not go with AdsOnly.
    EXPECT_EQ(MobAdsNetwork::instance()->gameObject().container(), &engine().scenes.keepAliveRoot());
}

TEST_F(SharedInstancesTest, SoundShorthandsWithoutASoundManagerPlayNothing) {
    open("AdsOnly");
    ASSERT_EQ(SoundManager::instance(), nullptr);
    std::string error;
    // A clip that really loads, so the silence below is due to the missing manager and not to an
    // empty clip. The stop calls are made with no loop running.
    auto clip = AudioClip::load("hit", error);
    ASSERT_TRUE(clip) << error;
    sound::effect(clip);
    sound::cheerUp();
    sound::click();
    sound::hit();
    sound::loop(clip);
    sound::loop2(clip);
    sound::stopLoop();
    sound::stopLoop2();
    step();
    EXPECT_TRUE(Mixer::voices().empty());
    EXPECT_TRUE(traced("sound").empty());
}

TEST_F(SharedInstancesTest, LeavingWorksWithoutAFaderOrAFacade) {
    open("Station");
    // Both go before the press, so the button's own request and its fade each meet an empty
    // instance.
    destroyImmediate(&ScreenFader::instance()->gameObject());
    destroyImmediate(&MobAdsNetwork::instance()->gameObject());
    auto& next = component<GoToNextSceneScript>("Canvas/NextButton");
    next.showFirstInterstitial = true;
    next.sceneNumber = 2;  // the loading screen asks for an interstitial on this way too
    tap("Canvas/NextButton");
    const long click = frame();
    ASSERT_TRUE(stepUntil([&] { return activeSceneName() == kLoadingScene; }, 60));
    EXPECT_NEAR(static_cast<double>(frame() - click), 49, 1) << "the fader's default wait";
    // The loading scene has brought a fader of its own, which has to go too before the second half
    // of the way is without one.
    destroyImmediate(&ScreenFader::instance()->gameObject());
    ASSERT_TRUE(stepUntil([&] { return activeSceneName() == "3.PlasticMelthingScene"; }, 130));
    // Covers both places that would have asked: the button's flag and the loading screen on its
    // way to number 2.
    EXPECT_TRUE(adCallFrames("ShowInterstitial").empty());
}

TEST_F(SharedInstancesTest, MenuAndPromptButtonsWithoutAFacadeStillDoTheirOwnPart) {
    open("RatePrompt");
    destroyImmediate(&MobAdsNetwork::instance()->gameObject());
    tap("Canvas/RateUsBox/Yes");
    passGate();
    EXPECT_EQ(prefs().getInt("rated"), 1);
    EXPECT_TRUE(object("Canvas/NextButton").activeSelf());
    EXPECT_TRUE(component<Button>("Canvas/NextButton").interactable);
    EXPECT_TRUE(launches().launched.empty()) << "the store link belongs to the facade";

    open("1.MainScene");
    // Opening the menu has brought a new facade in place of the destroyed one, so it is removed
    // again.
    destroyImmediate(&MobAdsNetwork::instance()->gameObject());
    tap("Canvas/RateButton");
    passGate();
    tap("Canvas/PrivacyCard/ReadButton");
    tap("Canvas/PrivacyTerms/AcceptButton");
    // Accepting the terms has a gate of its own, apart from the one for RateButton, and Privacy is
    // expected only after this second pass.
    passGate();
    EXPECT_EQ(prefs().getInt("Privacy"), 1);
    EXPECT_TRUE(ExitPopUp::exitcheck);
    EXPECT_EQ(sdk().initializeCalls(), 0);
    EXPECT_TRUE(launches().launched.empty());
}

}  // namespace
}  // namespace pm
