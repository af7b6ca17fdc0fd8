// Station 13 played through its real scene file: the loaded truck drives to the toy shop with the camera
// following, arrives with a firework and the end panel, and the panel's buttons lead home or back to
// station 1 through the loading screen.
#include "game/autoplay/autoplay_driver.h"
#include "platform/audio/audio_source.h"
#include "platform/autoplay/solver_registry.h"
#include "platform/render/animator.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_mesh_instance.h"
#include "platform/ui/button.h"
#include "shell/gate_test_support.h"
#include "shell/screen_fader.h"
#include "shell/sound_manager.h"
#include "stations/shipping/delivery_to_shop_scene.h"
#include "stations/shipping/doll_wardrobe.h"
#include "stations/shipping/dress_up_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

// These tests hold the truck's button, step frame by frame and compare truck, camera, sounds and
// advertising calls with what each frame should bring. A held button moves the truck 0.1 and the
// camera 0.06 a frame until the truck passes x = 18.17; that frame stops the drive, shows the end
// panel and starts the camera's last tween. SetUp opens the scene and keeps its station, and the
// helpers reach the live objects through it. The panel's buttons work only after that arrival, so
// their tests drive there first.
constexpr const char* kScene = "13.DeliveryToShopScene";

class DeliveryToShopTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        scene_ = &open(kScene);
        station_ = findInScene<DeliveryToShopScene>(*scene_);
        // A fatal failure here keeps the test body from running, so the accessors below can
        // dereference the pointer unchecked.
        ASSERT_NE(station_, nullptr);
    }

    DeliveryToShopScene& station() { return *station_; }
    GameObject& truck() { return *station_->truck; }
    GameObject& button() { return *station_->truckMovementButton; }
    GameObject& panel() { return *station_->finalButtonPanel; }
    Transform& camera() { return Camera::main()->transform(); }
    AudioSource& loop() { return *SoundManager::instance()->loopSource; }
    ParticleEffect& smoke() { return *truck().findPath("Body/WhiteSmoke")->getComponent<ParticleEffect>(); }

    // Holds the truck button until the end panel shows; returns the frame it showed in.
    long driveToTheShop() {
        // The finger's place is taken once, before the camera starts to move, and held there for
        // the whole drive.
        Vec2 at = screenOf(button());
        down(at);
        bool arrived = stepUntil([this] { return panel().activeSelf(); }, 900);
        // This cannot be an ASSERT, which returns without a value and so does not compile in a
        // function that returns a long.
        EXPECT_TRUE(arrived) << "the truck never reached the shop";
        // The frame is noted before the release, which only takes effect at the next step.
        long when = frame();
        up(at);
        return when;
    }
    // A finger on a button of the end panel (after its pop-in), down one frame and up the next.
    void tapPanelButton(const std::string& name) {
        GameObject* b = panel().findChild(name);
        // On failure this leaves only the helper, not the calling test; the checks after the call
        // still run.
        ASSERT_NE(b, nullptr) << name;
        Vec2 at = screenOf(*b);
        down(at);
        step();
        up(at);
        step();
    }

    Scene* scene_ = nullptr;
    DeliveryToShopScene* station_ = nullptr;
};

TEST_F(DeliveryToShopTest, StartsWithTheBannerShownAndNoPointerHandlingOfItsOwn) {
    // The banner is requested once, in the scene's very first frame.
    EXPECT_EQ(adCallFrames("showBanner"), std::vector<long>{1});
    EXPECT_TRUE(adCallFrames("HideBanner").empty());
    EXPECT_TRUE(station().stop);
    EXPECT_FALSE(station().allowToRun);
    // The field called truckBack is wired to the child named FrontLayer.
    EXPECT_EQ(station().truckBack, truck().findPath("Body/FrontLayer"));
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_TRUE(button().activeSelf());

    // A press anywhere in the street is nobody's business here.
    downAt(truck().transform().position());
    step();
    upAt(truck().transform().position());
    step();
    // The drag fields keep their initial values: the press neither picked anything up nor recorded
    // a place.
    EXPECT_EQ(station().location, Vec3{});
    EXPECT_EQ(station().selectedItem, nullptr);
    EXPECT_TRUE(clipsSince(0).empty());
}

TEST_F(DeliveryToShopTest, TruckAndCameraStepEachFrameUntilTheFirstPlacePastTheShopDoor) {
    Vec2 at = screenOf(button());
    down(at);
    step();
    EXPECT_EQ(clipsSince(frame()), std::vector<std::string>{"truck_engine"});
    EXPECT_TRUE(animating(truck()));
    EXPECT_TRUE(smoke().isPlaying());
    EXPECT_TRUE(animating(button())) << "this station leaves the button's pulse alone";

    Vec3 t0 = truck().transform().position(), c0 = camera().position();
    int moves = 0;
    // The limit of 400 moves ends the loop if the truck never arrives; the assertion after it then
    // reports the failure.
    while (!panel().activeSelf() && moves < 400) {
        // Both positions are taken anew before each step. After the loop they hold the places just
        // before the arrival step, which the firework check below relies on.
        t0 = truck().transform().position();
        c0 = camera().position();
        // A truck already beyond 18.17 should have ended the drive in the step that took it there,
        // so no further step may start from such a place.
        ASSERT_LE(t0.x, 18.17f) << "it kept going past the shop";
        step();
        ++moves;
        ASSERT_FLOAT_EQ(truck().transform().position().x, t0.x + 0.1f);
        ASSERT_EQ(truck().transform().position().z, 0);
        // In the arrival frame the camera's last tween has already begun, so its plain 0.06 step
        // can no longer be read from the camera.
        if (!panel().activeSelf()) {
            ASSERT_FLOAT_EQ(camera().position().x, c0.x + 0.06f);
        }
        ASSERT_EQ(camera().position().y, c0.y);
        ASSERT_EQ(camera().position().z, c0.z);
    }
    ASSERT_TRUE(panel().activeSelf());
    const long arrivedAt = frame();
    EXPECT_GT(truck().transform().position().x, 18.17f);
    // 100 moves of 0.1 mean a road at least 10 units long.
    EXPECT_GE(moves, 100) << "a drive worth the name";

    // In the arrival frame: the firework where the camera stood before its last tween, the panel, the
    // interstitial request, and everything of the drive stopped.
    EXPECT_TRUE(station().fireworkPS->isPlaying());
    // The firework is placed after the camera's ordinary step but before the tween, so it keeps
    // the position the camera itself has already left.
    EXPECT_FLOAT_EQ(station().fireworkPS->transform().position().x, c0.x + 0.06f);
    EXPECT_EQ(clipsSince(arrivedAt), std::vector<std::string>{"hit"});
    EXPECT_EQ(adCallFrames("ShowInterstitial"), std::vector<long>{arrivedAt});
    EXPECT_FALSE(station().allowToRun);
    EXPECT_FALSE(station().stop);
    EXPECT_FALSE(loop().isPlaying());
    EXPECT_FALSE(animating(truck()));
    EXPECT_FALSE(smoke().isPlaying());
    EXPECT_FALSE(button().activeSelf());

    // The camera settles on the shop over 1 s and the cheer-up comes as it gets there.
    up(at);
    ASSERT_TRUE(stepUntil([this] { return !clipsSince(frame()).empty(); }, 120));
    // The tween takes 60 frames and the arrival frame is the first of them, so it ends 59 frames
    // later.
    EXPECT_EQ(frame() - arrivedAt, 59);
    EXPECT_TRUE(isCheerUp(clipsSince(frame()).at(0)));
    EXPECT_FLOAT_EQ(camera().position().x, 18.25f);
    const float parked = truck().transform().position().x;
    // Half a second more shows that nothing left over from the drive still pushes the truck.
    step(30);
    EXPECT_EQ(truck().transform().position().x, parked);
}

struct Placement {
    const char* name;
    float x, z;
    float expectX;  // after one frame of running
    bool arrives;
    // The test framework finds this by argument lookup and prints the case's name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }
};

// The leading colons matter: inside pm::testing a plain testing means this project's namespace,
// not GoogleTest's.
class TruckPlacedAt : public DeliveryToShopTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(TruckPlacedAt, MovesOnlyUpToTheShopAndAlwaysAtDepthZero) {
    const Placement& p = GetParam();
    Transform& t = truck().transform();
    t.setPosition({p.x, t.position().y, p.z});
    const Vec3 cameraAt = camera().position();
    // The run is started directly, without the button, so the very next frame is already a running
    // one.
    station().RunTheTruck();
    step();
    EXPECT_FLOAT_EQ(t.position().x, p.expectX);
    EXPECT_EQ(panel().activeSelf(), p.arrives);
    // Equal values mark the case that must not move: 18.3 stays 18.3, while 10.0 becomes 10.1 and
    // 18.17 becomes 18.27.
    if (p.expectX == p.x) {
        EXPECT_EQ(t.position().z, p.z) << "a truck that does not move is not touched";
        EXPECT_EQ(camera().position(), cameraAt);
        // Past the shop the truck neither moves nor arrives, and the run stays switched on because
        // only an arrival or a release ends it.
        EXPECT_TRUE(station().allowToRun);
    } else {
        EXPECT_EQ(t.position().z, 0);
        // An arriving truck starts the camera's last tween in the same frame; the firework marks the step.
        float stepped = p.arrives ? station().fireworkPS->transform().position().x : camera().position().x;
        EXPECT_FLOAT_EQ(stepped, cameraAt.x + 0.06f);
    }
}

// The limit is tested before the step and the arrival after it. At exactly 18.17 the truck may
// still move, and the resulting 18.27 arrives; at 18.3 no step is made, so no arrival can follow.
// The depths of 0.75 and 0.5 show that z is set to 0 only by a move.
INSTANTIATE_TEST_SUITE_P(Road, TruckPlacedAt,
                         ::testing::Values(Placement{"OnTheWayOffTheGround", 10.0f, 0.75f, 10.1f, false},
                                           Placement{"AtTheLastPlaceBeforeTheShop", 18.17f, 0, 18.27f, true},
                                           Placement{"AlreadyPastTheShop", 18.3f, 0.5f, 18.3f, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(DeliveryToShopTest, StoppingHalfwayAndGoingOnContinuesFromWhereBothStood) {
    Vec2 at = screenOf(button());
    down(at);
    step(50);
    up(at);
    // The release is handled in this step, after which engine sound, smoke and truck animation
    // must all be off together.
    step();
    EXPECT_FALSE(station().allowToRun);
    EXPECT_FALSE(loop().isPlaying());
    EXPECT_FALSE(smoke().isPlaying());
    EXPECT_FALSE(animating(truck()));
    EXPECT_TRUE(animating(button()));
    const Vec3 truckAt = truck().transform().position(), cameraAt = camera().position();
    step(40);
    EXPECT_EQ(truck().transform().position(), truckAt);
    EXPECT_EQ(camera().position(), cameraAt);

    down(at);
    // The first frame takes the press and starts the run, the second makes the first move, so two
    // frames give a single step of 0.1.
    step(2);
    EXPECT_FLOAT_EQ(truck().transform().position().x, truckAt.x + 0.1f);
    EXPECT_FLOAT_EQ(camera().position().x, cameraAt.x + 0.06f);
    ASSERT_TRUE(stepUntil([this] { return panel().activeSelf(); }, 600));
    EXPECT_GT(truck().transform().position().x, 18.17f);
    // The last step starts at 18.17 at the furthest, so the truck overshoots by no more than one
    // step, wherever the stop came.
    EXPECT_LT(truck().transform().position().x, 18.17f + 0.1f);
}

struct Leaving {
    const char* button;
    int sceneNumber;
    friend void PrintTo(const Leaving& l, std::ostream* os) { *os << l.button; }
};

class EndPanelButton : public DeliveryToShopTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(EndPanelButton, GoesThroughTheLoadingScreenWithoutAFade) {
    driveToTheShop();
    step(40);  // the panel has popped in
    ScreenFader* fader = ScreenFader::instance();
    ASSERT_NE(fader, nullptr);
    // The fader is shared through its instance, so its direction is compared with what it was
    // before the press, not with a fixed value.
    const int direction = fader->FadingDirection;
    GameObject* b = panel().findChild(GetParam().button);
    ASSERT_NE(b, nullptr);
    Vec2 at = screenOf(*b);
    down(at);
    step();
    up(at);
    step();  // the click
    // The target number is stored at the click, one frame before the loading screen becomes
    // active, because that screen reads it to know where to go.
    EXPECT_EQ(LoadingScene::SceneNumber, GetParam().sceneNumber);
    EXPECT_EQ(fader->FadingDirection, direction) << "no fade out before leaving";
    step();
    EXPECT_EQ(activeSceneName(), kLoadingScene) << "straight to the loading screen";
    // The whole trace is searched, so a preference written at any point of the drive or the exit
    // would fail the test.
    for (const auto& l : trace)
        EXPECT_NE(l["kind"], "pref") << "only the next button counts as accepting the terms";
}

INSTANTIATE_TEST_SUITE_P(Panel, EndPanelButton,
                         ::testing::Values(Leaving{"HomeButton", 0}, Leaving{"RetryButton", 1}),
                         [](const auto& c) { return std::string(c.param.button); });

TEST_F(DeliveryToShopTest, RateButtonOpensTheStorePageAndStaysAtTheShop) {
    driveToTheShop();
    step(40);
    tapPanelButton("RateButton");
    EXPECT_TRUE(adCallFrames("RateUs").empty()) << "the store waits for the grown-ups' gate";
    // The gate asks for keys to be pressed; each one gets its own down frame and up frame, since a
    // click lands on the release.
    testing::passGate([this](const GameObject& key) {
        down(screenOf(key));
        step();
        up(screenOf(key));
        step();
    });
    EXPECT_EQ(adCallFrames("RateUs").size(), 1u);
    bool opened = false;
    for (const auto& l : trace) opened = opened || l["kind"] == "url";
    EXPECT_TRUE(opened);
    // A few more frames give an unwanted scene change time to show itself.
    step(5);
    EXPECT_EQ(activeSceneName(), kScene);
    EXPECT_TRUE(panel().activeSelf());
}

TEST_F(DeliveryToShopTest, AutoplayDrivesToTheShopAndEndsTheGame) {
    AutoplayDriver driver;
    // The cap is 60 * 30 = 1800 frames, thirty seconds of game time, so a solver that gets stuck
    // fails instead of hanging the run.
    for (int i = 0; i < 60 * 30 && !driver.finished(); ++i) {
        // The driver acts before the step so that its input belongs to the frame about to run.
        driver.beforeStep(engine(), frame());
        step();
    }
    ASSERT_TRUE(driver.finished());
    EXPECT_TRUE(driver.succeeded()) << driver.outcome();
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_EQ(adCallFrames("ShowInterstitial").size(), 1u);
    // The full list is compared, so a doubled engine start or a second hit fails too; the cheer at
    // its end means the solver waits for the camera to settle.
    EXPECT_EQ(heard(), (std::vector<std::string>{"truck_engine", "hit", "cheer"}));
}

// The shop's windows show the batch the child dressed, each doll in its recorded dress and hair.
TEST_F(DeliveryToShopTest, TheShopShowsTheDollsInTheLooksPickedAtTheDressUp) {
    // SetUp has already opened the scene with the earlier picks, so the new ones only show in a
    // scene opened after they are set.
    DressUpScene::selectedDressNumbers = {3, 0, 4};
    DressUpScene::selectedHairNumbers = {1, 5, 2};
    // The fixture's own station pointer still belongs to the first visit, so every check below
    // goes through the newly found one.
    auto* again = findInScene<DeliveryToShopScene>(open(kScene));
    ASSERT_NE(again, nullptr);
    auto& shop = *again;
    ASSERT_EQ(shop.shopWindowDolls.size(), 3u);
    // Entry k of each list belongs to window doll k: doll 0 wears dress 3 with hair 1, doll 1
    // dress 0 with hair 5, doll 2 dress 4 with hair 2. All the numbers differ within a list, so
    // swapped dolls would be noticed.
    const int dress[] = {3, 0, 4}, hair[] = {1, 5, 2};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        DollSlots slots = dollSlots(shop.shopWindowDolls[k]);
        ASSERT_TRUE(slots.dress && slots.hair);
        ASSERT_TRUE(slots.dress->spriteMesh && slots.hair->spriteMesh);
        // The picked number is an index into the shop's own list of clothes, and the mesh on the
        // doll must carry the name of the entry found there.
        EXPECT_EQ(slots.dress->spriteMesh->name,
                  shop.arrayOfClothes[static_cast<std::size_t>(dress[k])]->name);
        EXPECT_EQ(slots.hair->spriteMesh->name, shop.arrayOfHairs[static_cast<std::size_t>(hair[k])]->name);
    }
}

}  // namespace
}  // namespace pm::testing
