/*
 * Plays animation states on a small object tree and checks the pose, sprite, colour and active
 * flag they produce at chosen times. The states come from a fixture loaded through the asset cache
 * while the asset root is briefly pointed elsewhere. Most tests advance the animator by hand in
 * small steps, and one runs it inside an engine to see how enabling and disabling affect it. The
 * last test feeds faulty JSON to the parser and checks that each message leads to the exact spot.
 */
#include "platform/render/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/assets/asset_paths.h"
#include "platform/core/asset_cache.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "support/log_capture.h"

namespace pm {
namespace {

// The fixture set (tests/fixtures/anim/animations/machine.json) with its two lamp sprites.
std::shared_ptr<const AnimationSet> machineSet() {
    // The asset root is shared by the whole process, so it is saved here and put back right after
    // the load. Later lookups would otherwise search the fixture folder.
    std::string real = AssetPaths::root(), error;
    AssetCache::get<Sprite>("white",
                            error);  // the game's sprite settings are read once, from the real assets
    AssetPaths::setRoot(std::string(PLAYMILL_TEST_DIR) + "/fixtures/anim");
    auto set = AssetCache::get<AnimationSet>("machine", error);
    AssetPaths::setRoot(real);
    EXPECT_TRUE(set) << error;
    return set;
}

// Truck ─ Body ─ WheelFront, Lamp (a sprite renderer), Spark; the animator sits on Truck.
struct Machine {
    // Members are initialised in the order they are declared, so the owner must stay first and
    // each parent must come before its children. The references stay valid as long as this object
    // owns the tree.
    std::unique_ptr<GameObject> owned = std::make_unique<GameObject>("Truck");
    GameObject& root = *owned;
    GameObject& body = root.addChild(std::make_unique<GameObject>("Body"));
    GameObject& wheel = body.addChild(std::make_unique<GameObject>("WheelFront"));
    GameObject& lamp = root.addChild(std::make_unique<GameObject>("Lamp"));
    GameObject& spark = root.addChild(std::make_unique<GameObject>("Spark"));
    SpriteRenderer& lampRenderer = lamp.addComponent<SpriteRenderer>();
    Animator& animator = root.addComponent<Animator>();

    Machine() { animator.animations = machineSet(); }
    // Advances in steps of dt and shortens the last one: 0.12 s at 0.05 becomes 0.05, 0.05 and
    // 0.02. The small margin in the loop test stops rounding from adding a tiny extra step.
    void run(float seconds, float dt = 0.05f) {
        for (float t = 0; t + 1e-5f < seconds; t += dt) animator.advance(std::min(dt, seconds - t), 0);
    }
};

using testing::LogCapture;

TEST(Animator, KeysInterpolateLinearlyOnChildPaths) {
    Machine m;
    m.animator.play("Slide");
    m.run(0.5f);
    EXPECT_EQ(m.animator.currentState(), "Slide");
    EXPECT_NEAR(m.body.transform().localPosition.x, 1, 1e-4f);
    EXPECT_NEAR(m.body.transform().localPosition.y, -0.5f, 1e-4f);
    EXPECT_NEAR(m.wheel.transform().localEulerAngles.z, -90, 1e-3f);  // no wrapping: a quarter turn
    EXPECT_NEAR(m.root.transform().localScale.x, 1.25f, 1e-4f);       // "" is the animator's own object
    EXPECT_NEAR(m.root.transform().localScale.y, 1.25f, 1e-4f);
    // Slide lasts 2 s, so half a second is a quarter of it.
    EXPECT_NEAR(m.animator.normalizedTime(), 0.25f, 1e-4f);
}

TEST(Animator, OnceHoldsItsEndAndLoopWrapsAround) {
    struct Case {
        const char* state;
        float time, rotation;
        bool playing;
        float normalized;
    };
    // Both states turn the wheel by -360 degrees in 2 s. Slide stops there and holds the pose.
    // Spin starts again, so at 2.25 s it shows the pose of 0.25 s, which is -45, while its
    // normalized time goes on counting to 2.25 / 2 = 1.125.
    const Case cases[] = {
        {"Slide", 1.0f, -180, true, 0.5f},  {"Slide", 2.0f, -360, false, 1},
        {"Slide", 2.5f, -360, false, 1},    {"Spin", 2.0f, 0, true, 1},
        {"Spin", 2.25f, -45, true, 1.125f}, {"Spin", 4.5f, -90, true, 2.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.time));
        Machine m;
        m.animator.play(c.state);
        m.run(c.time, 0.25f);  // steps that add up exactly, so "at the end" is exactly there
        EXPECT_NEAR(m.wheel.transform().localEulerAngles.z, c.rotation, 1e-2f);
        EXPECT_EQ(m.animator.isPlaying(), c.playing);
        EXPECT_NEAR(m.animator.normalizedTime(), c.normalized, 1e-4f);
    }
}

TEST(Animator, PlaysOnlyExactNames) {
    LogCapture log;
    Machine m;
    m.animator.play("Spin");
    m.run(0.5f);
    m.animator.play("spin");  // case matters
    m.animator.play("Spinn");
    EXPECT_EQ(log.count("no state 'spin'"), 1);
    EXPECT_EQ(log.count("no state 'Spinn'"), 1);
    EXPECT_EQ(m.animator.currentState(), "Spin");  // the running state goes on untouched
    m.run(0.5f);
    // Two halves of a second add up to half a turn, which proves that the refused names did not
    // restart Spin.
    EXPECT_NEAR(m.wheel.transform().localEulerAngles.z, -180, 1e-2f);
    m.animator.play("Spin");  // an exact name starts its state over
    m.run(0.5f);
    EXPECT_NEAR(m.wheel.transform().localEulerAngles.z, -90, 1e-2f);
}

TEST(Animator, SpriteAndActiveStepColourBlends) {
    Machine m;
    // Switched on beforehand, so that finding it off later shows the track did it.
    m.spark.setActive(true);
    m.animator.play("Lamp");
    m.run(0.25f);
    ASSERT_TRUE(m.lampRenderer.sprite);
    EXPECT_EQ(m.lampRenderer.sprite->name, "lamp_off");
    EXPECT_FALSE(m.spark.activeSelf());
    // The colour moves with time between its keys, while the sprite and the active flag keep the
    // earlier key's value until the next key is reached.
    EXPECT_NEAR(m.lampRenderer.color.r, 0.25f, 1e-4f);
    m.run(0.2f);  // 0.45: still before the step
    EXPECT_EQ(m.lampRenderer.sprite->name, "lamp_off");
    EXPECT_FALSE(m.spark.activeSelf());
    m.run(0.05f);  // 0.5: on the key
    EXPECT_EQ(m.lampRenderer.sprite->name, "lamp_on");
    EXPECT_TRUE(m.spark.activeSelf());
    EXPECT_NEAR(m.lampRenderer.color.g, 0.5f, 1e-4f);
}

TEST(Animator, DisablingFreezesThePoseAndEnablingResumes) {
    // Loaded before the engine builds anything, so the temporary change of asset root is over by
    // the time the scene is made.
    auto set = machineSet();
    Engine engine;
    engine.scenes.setLoader([&](const std::string& name, std::string&) {
        auto s = std::make_unique<Scene>(name);
        auto& truck = s->add(std::make_unique<GameObject>("Truck"));
        truck.addChild(std::make_unique<GameObject>("Body"))
            .addChild(std::make_unique<GameObject>("WheelFront"));
        auto& a = truck.addComponent<Animator>();
        a.animations = set;
        a.defaultState = "Spin";
        a.setEnabled(false);  // the scene switches it on later
        return s;
    });
    engine.scenes.loadScene("s");
    // Ten frames of 0.05 s make half a second, a quarter turn of Spin.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.step(0.05f);
    };
    // The first of these steps also switches to the requested scene, so the lookups below must
    // come after it.
    frames(10);
    GameObject* truck = engine.scenes.activeScene()->find("Truck");
    GameObject* wheel = truck->findPath("Body/WheelFront");
    auto* a = truck->getComponent<Animator>();
    EXPECT_EQ(a->currentState(), "");  // a disabled animator has not started anything
    EXPECT_EQ(wheel->transform().localEulerAngles.z, 0);

    a->setEnabled(true);
    frames(10);  // 0.5 s of the default state
    EXPECT_EQ(a->currentState(), "Spin");
    EXPECT_NEAR(wheel->transform().localEulerAngles.z, -90, 1e-2f);

    a->setEnabled(false);
    // A full second passes while it is disabled. A running Spin would have gone on to -270.
    frames(20);
    EXPECT_NEAR(wheel->transform().localEulerAngles.z, -90, 1e-2f);  // frozen where it was
    EXPECT_NEAR(a->normalizedTime(), 0.25f, 1e-4f);

    a->setEnabled(true);
    frames(10);
    EXPECT_NEAR(wheel->transform().localEulerAngles.z, -180, 1e-2f);  // resumed, not restarted
}

TEST(Animator, AMissingChildIsReportedOnceAndTheOtherTracksPlay) {
    LogCapture log;
    Machine m;
    m.animator.play("Broken");
    m.run(0.5f);
    // Playing the state again reaches the same missing object, and the count of one shows that the
    // report is not repeated.
    m.animator.play("Broken");
    m.run(0.5f);
    EXPECT_EQ(log.count("no object 'Body/NoSuchWheel'"), 1);
    EXPECT_NEAR(m.body.transform().localPosition.y, 0.5f, 1e-4f);
    // The same problem can be found for a given tree without playing, and here the text also names
    // the state.
    EXPECT_EQ(m.animator.animations->missingPaths(m.root),
              (std::vector<std::string>{"state 'Broken': no object 'Body/NoSuchWheel'"}));
}

TEST(Animator, AFinishedOnceStateLeavesItsObjectsToGameCode) {
    Machine m;
    m.animator.play("Slide");
    m.run(2.5f);
    EXPECT_NEAR(m.body.transform().localPosition.x, 4, 1e-4f);
    m.body.transform().localPosition.x = 10;  // a tween takes over
    // The state has ended, so advancing further must not write its last pose over the value 10.
    m.run(0.5f);
    EXPECT_EQ(m.body.transform().localPosition.x, 10);
    m.animator.play("Slide");
    m.run(0.5f);
    // Playing it again takes the object back: a quarter of the way to 4 is 1.
    EXPECT_NEAR(m.body.transform().localPosition.x, 1, 1e-4f);
}

TEST(AnimationSet, ErrorsNameTheFileAndThePathInIt) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The path in each message walks down the JSON, with list positions counted from 0. So
    // keys/1/0 is the time of the second key, and keys/0/1 is the value of the first.
    const Case cases[] = {
        {R"({"clips": {}})", "bad.json: /clips: unknown setting"},
        {R"({"states": {}})", "bad.json: /states: expected an object of named states"},
        {R"({"states": {"Open": {"loop": true}}})", "bad.json: /states/Open/length: missing"},
        {R"({"states": {"Open": {"length": 1, "tracks": [{"path": "Door", "property": "colour",
             "keys": [[0, 1]]}]}}})",
         "bad.json: /states/Open/tracks/0/property: unknown property 'colour'"},
        {R"({"states": {"Open": {"length": 1, "tracks": [{"property": "position.x",
             "keys": [[0, 0], [2, 1]]}]}}})",
         "bad.json: /states/Open/tracks/0/keys/1/0: time must be within 0..length"},
        {R"({"states": {"Open": {"length": 1, "tracks": [{"property": "rotation",
             "keys": [[0.5, 0], [0.2, 1]]}]}}})",
         "bad.json: /states/Open/tracks/0/keys/1/0: keys must be in time order"},
        {R"({"states": {"Open": {"length": 1, "tracks": [{"property": "position",
             "keys": [[0, 3]]}]}}})",
         "bad.json: /states/Open/tracks/0/keys/0/1: expected [x, y] or [x, y, z]"},
        {R"({"states": {"Open": {"length": 1, "tracks": [{"property": "active",
             "keys": [[0, 1]]}]}}})",
         "bad.json: /states/Open/tracks/0/keys/0/1: expected true or false"},
        {R"({"states": {"Open": {"length": 1, "tracks": [{"property": "sprite",
             "keys": [[0, "no_such_sprite"]]}]}}})",
         "bad.json: /states/Open/tracks/0/keys/0/1: "},
        {R"({"states": {"Drillling_1": {"length": 1, "tracks": [{"property": "scale", "keys": []}]}}})",
         "bad.json: /states/Drillling_1/tracks/0/keys: expected a list"},
        {R"({"states": {"Open": {"length": 1, "tracks": [{"property": "scale", "key": []}]}}})",
         "bad.json: /states/Open/tracks/0/key: unknown setting"},
        {R"({"states": )", "bad.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Parsing works from text alone, and the file name passed in serves to label the message.
        EXPECT_FALSE(AnimationSet::fromText(c.json, "bad.json", error)) << c.json;
        // Searching back from position 0 can only match at the start, so this is a prefix test. It
        // lets the sprite case stop after the path, since the rest of that message is not fixed
        // here.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.json << "\n  gave: " << error;
    }
}

}  // namespace
}  // namespace pm
