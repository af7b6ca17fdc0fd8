// Pointer routing to buttons: which button gets the press, when clicks happen, and what greyed
// buttons, hold buttons and handlers that tear things down do.
#include <gtest/gtest.h>

#include "platform/app/trace.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/camera.h"
#include "platform/render/recording_draw_context.h"
#include "platform/ui/ui_test_support.h"

namespace pm {
namespace {

using testing::UiSceneTest;
using Events = std::vector<std::string>;

// Screen 1920×1080 (scale 1): A is centred at (960, 540), B to its right at (1360, 540).
constexpr Vec2 kOnA{960, 540}, kOnA2{1000, 560}, kOnB{1360, 540}, kNowhere{100, 100};

class ButtonTest : public UiSceneTest {
  protected:
    ButtonTest() {
        Canvas& c = addCanvas("Canvas");
        a = &addButton(c.gameObject(), "A", {300, 150});
        b = &addButton(c.gameObject(), "B", {300, 150}, {400, 0});
    }
    Button* a = nullptr;
    Button* b = nullptr;
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    struct Case {
        const char* what;
        Vec2 pressAt, releaseAt;
        Events expected;
    } cases[] = {
        {"tap", kOnA, kOnA, {"A.down", "A.up", "A.click"}},
        {"slide within the button", kOnA, kOnA2, {"A.down", "A.up", "A.click"}},
        {"slide off to nothing", kOnA, kNowhere, {"A.down", "A.up"}},
        {"slide onto another button", kOnA, kOnB, {"A.down", "A.up"}},
        {"press outside, release over a button", kNowhere, kOnA, {}},
    };
    for (const Case& c : cases) {
        log.clear();
        press(c.pressAt);
        moveTo(c.releaseAt);
        release(c.releaseAt);
        frames(2);
        EXPECT_EQ(events(), c.expected) << c.what;
    }
}

TEST_F(ButtonTest, AQuickTapStillClicksOneFrameAfterThePress) {
    // Press and release reach the engine before one frame: the release lands in the next frame.
    engine.input.pointerDown(kOnA.x, kOnA.y);
    engine.input.pointerUp(kOnA.x, kOnA.y);
    long pressFrame = frame() + 1;
    frames(2);
    ASSERT_EQ(events(), (Events{"A.down", "A.up", "A.click"}));
    EXPECT_EQ(log[0], "A.down@" + std::to_string(pressFrame));
    EXPECT_EQ(log[2], "A.click@" + std::to_string(pressFrame + 1));
}

TEST_F(ButtonTest, NonInteractableButtonIsGreyedSilentAndStillCoversWhatIsBehind) {
    for (bool interactable : {true, false}) {
        log.clear();
        a->interactable = interactable;
        a->clickSound = nullptr;
        press(kOnA);
        release(kOnA);
        EXPECT_EQ(events(), (interactable ? Events{"A.down", "A.up", "A.click"} : Events{})) << interactable;

        RecordingDrawContext ctx;
        drawCanvases(ctx);
        ASSERT_EQ(ctx.calls.size(), 2u);
        Color tint = ctx.calls[0].color;  // A's image, white
        if (interactable)
            EXPECT_EQ(tint, Color::white());
        else
            EXPECT_EQ(tint, a->disabledColor);
        EXPECT_EQ(ctx.calls[1].color, Color::white());  // B is untouched
    }

    // Greyed A drawn over B: a tap there reaches neither.
    testing::part<UiRect>(b->gameObject()).setOffset({0, 0});
    a->gameObject().setSiblingIndex(1);
    log.clear();
    press(kOnA);
    release(kOnA);
    EXPECT_EQ(events(), Events{});
}

TEST_F(ButtonTest, ButtonBecomingNonInteractableWhileHeldGivesNoFurtherEvents) {
    press(kOnA);
    a->interactable = false;
    release(kOnA);
    EXPECT_EQ(events(), Events{"A.down"});
    a->interactable = true;  // and it does not come back later as a stale press
    press(kNowhere);
    release(kNowhere);
    EXPECT_EQ(events(), Events{"A.down"});
}

TEST_F(ButtonTest, HoldButtonRunsFromPressToRelease) {
    // The truck button: down starts driving, up stops it, wherever the finger ends up.
    bool driving = false;
    int drivenFrames = 0;
    a->onPointerDown.add([&] { driving = true; });
    a->onPointerUp.add([&] { driving = false; });
    engine.pointerPhase.push_back([&] { drivenFrames += driving ? 1 : 0; });

    press(kOnA);
    EXPECT_TRUE(driving);
    frames(30);
    moveTo(kNowhere);
    EXPECT_TRUE(driving);
    release(kNowhere);
    EXPECT_FALSE(driving);
    EXPECT_EQ(drivenFrames, 32);  // the press frame, 30 held frames and the move frame

    // A pointer lost without a release (focus went away) stops it too, without a click.
    log.clear();
    press(kOnA);
    EXPECT_TRUE(driving);
    engine.input.reset();
    frames(1);
    EXPECT_FALSE(driving);
    EXPECT_EQ(events(), (Events{"A.down", "A.up"}));
}

TEST_F(ButtonTest, ButtonIsTintedWhileHeld) {
    press(kOnA);
    RecordingDrawContext held;
    drawCanvases(held);
    release(kOnA);
    RecordingDrawContext after;
    drawCanvases(after);
    EXPECT_EQ(held.calls.at(0).color, a->pressedColor);
    EXPECT_EQ(after.calls.at(0).color, Color::white());
}

TEST_F(ButtonTest, TopmostTargetWins) {
    // Same spot: B moved onto A, later in the hierarchy, so drawn over it.
    testing::part<UiRect>(b->gameObject()).setOffset({0, 0});
    press(kOnA);
    release(kOnA);
    EXPECT_EQ(events(), (Events{"B.down", "B.up", "B.click"}));

    // A canvas with a higher sorting order draws over, even though it comes first in the hierarchy.
    log.clear();
    Canvas& over = addCanvas("Over", 5);
    over.gameObject().setSiblingIndex(0);
    Button& c = addButton(over.gameObject(), "C", {100, 100});
    press(kOnA);
    release(kOnA);
    EXPECT_EQ(events(), (Events{"C.down", "C.up", "C.click"}));

    // A plain image that catches the pointer (a dimming layer behind a dialog) shields what is
    // under it; one that does not catch it lets taps through.
    log.clear();
    c.gameObject().setActive(false);
    GameObject& dim = testing::addUi(over.gameObject(), "Dim", {1920, 1080});
    Image& dimImage = dim.addComponent<Image>();
    press(kOnA);
    release(kOnA);
    EXPECT_EQ(events(), Events{});
    dimImage.raycastTarget = false;
    press(kOnA);
    release(kOnA);
    EXPECT_EQ(events(), (Events{"B.down", "B.up", "B.click"}));
    EXPECT_EQ(uiObjectAt(kNowhere), nullptr);
    EXPECT_EQ(uiObjectAt(kOnA), &b->gameObject());
}

TEST_F(ButtonTest, TapOnALabelReachesTheButtonUnderIt) {
    GameObject& label = testing::addUi(a->gameObject(), "Label", {600, 100});  // wider than A
    label.addComponent<Text>().raycastTarget = true;
    press({1200, 540});  // on the label, outside A's own rect
    release({1200, 540});
    EXPECT_EQ(events(), (Events{"A.down", "A.up", "A.click"}));
}

TEST_F(ButtonTest, HandlersMayDestroyTheButtonOrLeaveTheScene) {
    // Down handler destroys at once: no up, no click, no crash.
    a->onPointerDown.add([this] { destroyImmediate(&a->gameObject()); });
    press(kOnA);
    release(kOnA);
    EXPECT_EQ(events(), Events{"A.down"});

    // Up handler destroys: the click is skipped.
    log.clear();
    b->onPointerUp.add([this] { destroyImmediate(&b->gameObject()); });
    press(kOnB);
    release(kOnB);
    EXPECT_EQ(events(), (Events{"B.down", "B.up"}));

    // Click handler replaces the whole scene: the switch waits for the frame boundary.
    log.clear();
    Canvas& c = addCanvas("Second");
    Button& d = addButton(c.gameObject(), "D", {200, 200});
    bool switched = false;
    d.onClick.add([this] { engine.scenes.loadScene("Next"); });
    d.onClick.add([this] { log.push_back("D.second-handler"); });
    engine.scenes.setLoader([&](const std::string&, std::string&) {
        switched = true;
        return std::make_unique<Scene>("Next");
    });
    press({960, 540});
    release({960, 540});
    EXPECT_EQ(events(), (Events{"D.down", "D.up", "D.click", "D.second-handler"}));
    EXPECT_FALSE(switched);
    frames(1);
    EXPECT_TRUE(switched);
}

TEST_F(ButtonTest, ClickSoundPlaysAsAOneShotBeforeTheHandlers) {
    std::string error;
    a->clickSound = AudioClip::loadFile(
        "beep", std::string(PLAYMILL_TEST_DIR) + "/fixtures/audio/sounds/beep.ogg", error);
    ASSERT_TRUE(a->clickSound) << error;
    std::vector<nlohmann::json> trace;
    Trace::capture(&trace);
    a->onClick.add([&] { log.push_back("sounds:" + std::to_string(Mixer::voices().size())); });
    press(kOnA);
    release(kOnA);
    moveTo(kOnB);  // a press that does not click makes no sound
    press(kOnB);
    release(kNowhere);
    Trace::capture(nullptr);

    std::vector<nlohmann::json> sounds;
    for (auto& line : trace)
        if (line["kind"] == "sound") sounds.push_back(line);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "beep");
    EXPECT_EQ(sounds[0]["source"], "A");
    EXPECT_EQ(sounds[0]["mode"], "oneshot");
    EXPECT_EQ(events(), (Events{"A.down", "A.up", "A.click", "sounds:1", "B.down", "B.up"}));
}

TEST_F(ButtonTest, WorldCanvasButtonFollowsTheCamera) {
    // A mould strip: a world-space canvas at (2, 1) holding a 200×200 px (2×2 unit) button.
    GameObject& camObject = top("Main Camera");
    camObject.transform().localPosition = {0, 0, -10};
    Camera& cam = camObject.addComponent<Camera>();
    Canvas& strip = addCanvas("Strip");
    strip.renderMode = Canvas::RenderMode::World;
    strip.gameObject().transform().localPosition = {2, 1, 0};
    Button& mould = addButton(strip.gameObject(), "Mould", {200, 200});

    auto onScreen = [&](Vec3 world) {
        Vec3 s = cam.worldToScreen(world);
        return Vec2{s.x, s.y};
    };
    press(onScreen({2.9f, 1.9f, 0}));  // inside, near the corner
    release(onScreen({2.9f, 1.9f, 0}));
    press(onScreen({3.1f, 1.0f, 0}));  // just outside
    release(onScreen({3.1f, 1.0f, 0}));
    EXPECT_EQ(events(), (Events{"Mould.down", "Mould.up", "Mould.click"}));

    // Zoomed onto it, the same world point is far from where it was on screen, and still hits.
    cam.orthographicSize = 1;
    camObject.transform().localPosition = {2, 1, -10};
    log.clear();
    press(onScreen({2.9f, 1.9f, 0}));
    release(onScreen({2.9f, 1.9f, 0}));
    EXPECT_EQ(events(), (Events{"Mould.down", "Mould.up", "Mould.click"}));

    // Its screen rect is the button seen through the camera: 2 units tall at 1080 / 2 px per unit.
    Rect r = testing::part<UiRect>(mould.gameObject()).screenRect();
    EXPECT_NEAR(r.x, 960 - 540, 0.5f);
    EXPECT_NEAR(r.w, 1080, 0.5f);
    EXPECT_NEAR(r.h, 1080, 0.5f);
}

}  // namespace
}  // namespace pm
