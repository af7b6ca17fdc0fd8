// The primary pointer and the back key as the game sees them frame by frame, and pointer events
// delivered to the topmost 2D collider.
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/core/behaviour.h"
#include "platform/core/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace pm {
namespace {

// The three flags are compared as one value, so an unexpected extra flag fails a test as surely as
// a missing one.
struct FrameState {
    bool pressed, released, held;
    bool operator==(const FrameState&) const = default;
};

FrameState stateOf(const Input& in) {
    return {in.pressedThisFrame(), in.releasedThisFrame(), in.held()};
}

TEST(Input, PressAndReleaseInOneFrameAreSplitOverTwoFrames) {
    Input in;
    in.pointerDown(10, 20);
    in.pointerUp(30, 40);
    // Both events are already waiting when the frame begins. Showing them together would make a
    // quick tap look as if it had never been held, so the press gets a frame of its own.
    in.beginFrame();
    EXPECT_EQ(stateOf(in), (FrameState{true, false, true}));
    EXPECT_EQ(in.position(), (Vec2{10, 20}));  // the release, and where it happened, wait
    in.beginFrame();
    EXPECT_EQ(stateOf(in), (FrameState{false, true, false}));
    EXPECT_EQ(in.position(), (Vec2{30, 40}));
    in.beginFrame();
    EXPECT_EQ(stateOf(in), (FrameState{false, false, false}));
}

TEST(Input, TapTapInOneFrameBecomesTwoPresses) {
    Input in;
    for (int i = 0; i < 2; ++i) {
        in.pointerDown(1, 1);
        in.pointerUp(1, 1);
    }
    std::vector<FrameState> frames;
    // Four events are waiting and each frame takes one change of state, so the taps fill four
    // frames and the fifth shows that nothing is left over.
    for (int f = 0; f < 5; ++f) {
        in.beginFrame();
        frames.push_back(stateOf(in));
    }
    EXPECT_EQ(frames, (std::vector<FrameState>{{true, false, true},
                                               {false, true, false},
                                               {true, false, true},
                                               {false, true, false},
                                               {false, false, false}}));
}

TEST(Input, BackKeyIsHeldForAtLeastTheFrameItWasPressed) {
    Input in;
    in.backDown();
    in.backUp();
    in.beginFrame();
    // Down and up arrived before the frame, yet the key still counts as held here. Code that only
    // polls the held state would otherwise miss a short press.
    EXPECT_TRUE(in.backPressedThisFrame());
    EXPECT_TRUE(in.backHeld());
    in.beginFrame();
    EXPECT_FALSE(in.backHeld());
}

TEST(Input, CaptureHidesThePointerFromTheGameButNotFromTheCaptor) {
    Input in;
    in.pointerDown(5, 5);
    in.beginFrame();
    in.setCaptured(true);
    // Capture works at once, in the middle of a frame, and only masks the answers. The raw query
    // still sees the press, and the hold is back as soon as capture ends.
    EXPECT_FALSE(in.pressedThisFrame());
    EXPECT_FALSE(in.held());
    EXPECT_TRUE(in.rawPressed());
    in.setCaptured(false);
    EXPECT_TRUE(in.held());
}

// Logs the object's name with the event, so the test sees both who received it and in what order.
// The log must be set before an event arrives.
struct PointerLog : Cloneable<PointerLog, Behaviour> {
    std::vector<std::string>* log = nullptr;
    void onPointerDown(const PointerEvent&) override { log->push_back(gameObject().name + ".down"); }
    void onPointerDrag(const PointerEvent&) override { log->push_back(gameObject().name + ".drag"); }
    void onPointerUp(const PointerEvent&) override { log->push_back(gameObject().name + ".up"); }
};

TEST(ColliderPointer, TopmostColliderGetsDownDragAndUp) {
    std::vector<std::string> log;
    Engine e;
    e.scenes.setLoader([&log](const std::string& name, std::string&) {
        auto s = std::make_unique<Scene>(name);
        s->add(std::make_unique<GameObject>("Camera")).addComponent<Camera>().transform().localPosition = {
            0, 0, -10};
        // Two overlapping wheels: the one drawn in front wins, whatever their order in the scene.
        for (auto [n, order] : {std::pair{"Front", 5}, std::pair{"Back", 1}}) {
            auto& o = s->add(std::make_unique<GameObject>(n));
            o.addComponent<CircleCollider2D>().radius = 1;
            o.addComponent<SpriteRenderer>().sortingOrder = order;
            o.addComponent<PointerLog>().log = &log;
        }
        auto& off = s->add(std::make_unique<GameObject>("Disabled"));
        off.addComponent<BoxCollider2D>().size = {4, 4};
        // This 4 by 4 box covers both wheels and its order 50 beats Front's 5, so it would take
        // every press if disabled colliders were not skipped.
        off.getComponent<BoxCollider2D>()->setEnabled(false);
        off.addComponent<SpriteRenderer>().sortingOrder = 50;
        off.addComponent<PointerLog>().log = &log;
        return s;
    });
    e.scenes.loadScene("wheels");
    e.step(1 / 60.f);
    // The camera comes with the scene, so the first step has to run before this lookup.
    Vec3 centre = Camera::main()->worldToScreen({0, 0, 0});
    e.input.pointerDown(centre.x, centre.y);
    e.step(1 / 60.f);
    e.input.pointerMove(centre.x + 400, centre.y);  // dragging off the wheel keeps the drag going
    e.step(1 / 60.f);
    e.input.pointerUp(centre.x + 400, centre.y);
    e.step(1 / 60.f);
    // One step more than there are events, to show that the release is not delivered twice.
    e.step(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"Front.down", "Front.drag", "Front.up"}));

    log.clear();
    // At x 5 the point is outside the wheels of radius 1 and the box that reaches to 2.
    Vec3 away = Camera::main()->worldToScreen({5, 0, 0});
    e.input.pointerDown(away.x, away.y);
    e.input.pointerUp(away.x, away.y);
    // Press and release are spread over two frames, so two steps are needed before the log can be
    // judged.
    e.step(1 / 60.f);
    e.step(1 / 60.f);
    EXPECT_TRUE(log.empty());  // a press on nothing reaches no one
}

}  // namespace
}  // namespace pm
