/*
 * Checks particle effects from their JSON settings to the sprites they draw. Most tests put one
 * effect in a Rig and advance it by hand in chosen time steps, then compare particle counts, ages
 * and positions with numbers worked out from the settings. Others go through an Engine to cover
 * activation, through ParticleData to pin down error messages and try the shipped effects, and
 * through the scene loader to see component settings arrive from scene files. Seeds are fixed, or
 * the settings leave nothing random in what is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/asset_cache.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/animator.h"
#include "platform/render/particle_effect.h"
#include "platform/render/recording_draw_context.h"
#include "platform/render/trail_renderer.h"

namespace pm {
namespace {

// Parses settings written in a test. Bad JSON is recorded as a failure and null is returned; the
// check cannot be an ASSERT, because those only work in functions that return void.
std::shared_ptr<const ParticleData> specFrom(const std::string& json) {
    std::string error;
    auto effectData = ParticleData::fromText(json, "test.json", error);
    EXPECT_TRUE(effectData) << error;
    return effectData;
}

// An effect on an object of its own, advanced by hand the way the engine's frame does.
struct Rig {
    GameObject object{"FX"};
    // Refers to the component inside object, so object has to be declared first: members are
    // initialised in the order of declaration.
    ParticleEffect& fx = object.addComponent<ParticleEffect>();
    float now = 0;

    // Sets the effect up but does not start it; each test calls play() itself. The fixed default
    // seed makes runs repeatable.
    explicit Rig(const std::string& json, std::uint64_t seed = 7) {
        fx.effectData = specFrom(json);
        fx.seed = seed;
    }
    // Advances in `dt` steps until `t` seconds have passed since the rig was made.
    void runUntil(float t, float dt = 1 / 60.f) {
        // The small margin stops float error in now from causing one more, tiny step after t has
        // been reached.
        while (now + 1e-5f < t) {
            // The last step is cut short to end on t. With dt 0.25, running to 0.499 takes one
            // step of 0.25 and one of 0.249.
            float step = std::min(dt, t - now);
            fx.advance(step, step);
            now += step;
        }
    }
};

TEST(ParticleEffect, BurstsEmitExactlyTheirCountAtTheirTime) {
    // Particles live for 10 seconds, far longer than the test, so the counts show emission alone.
    const char* effectData = R"({"duration": 1, "startLifetime": 10, "startSpeed": 0,
                           "bursts": [{"time": 0, "count": 5}, {"time": 0.5, "count": 3}]})";
    // Whatever the frame length, a burst lands in the frame that holds its moment.
    for (float dt : {1 / 60.f, 1 / 24.f, 0.25f}) {
        SCOPED_TRACE(dt);
        Rig r(effectData);
        r.fx.play();
        EXPECT_EQ(r.fx.particleCount(), 0u);  // nothing before the first frame runs
        r.runUntil(dt, dt);
        EXPECT_EQ(r.fx.particleCount(), 5u);
        // Stops a millisecond short of the second burst, so none of its particles may be there
        // yet.
        r.runUntil(0.5f - 1e-3f, dt);
        EXPECT_EQ(r.fx.particleCount(), 5u);
        r.runUntil(0.75f, dt);
        EXPECT_EQ(r.fx.particleCount(), 8u);
        r.runUntil(1.5f, dt);
        EXPECT_EQ(r.fx.particleCount(), 8u);  // a cycle that does not loop bursts once
        // The cycle of 1 second is over, so the effect no longer plays, but it is alive as long as
        // its eight particles are.
        EXPECT_FALSE(r.fx.isPlaying());
        EXPECT_TRUE(r.fx.isAlive());
    }
}

TEST(ParticleEffect, BurstParticlesAreAgedFromTheirOwnMoment) {
    // A burst at 0.5 caught by a frame ending at 0.75 is a quarter second old, and has moved so far.
    Rig r(R"({"duration": 1, "startLifetime": 10, "startSpeed": 2, "shape": {"type": "point", "direction": 0,
              "spread": 0}, "bursts": [{"time": 0.5, "count": 1}]})");
    r.fx.play();
    // Three steps of 0.25. The burst's moment is the start of the last one, so its particle must
    // be given that whole step.
    r.runUntil(0.75f, 0.25f);
    ASSERT_EQ(r.fx.particleCount(), 1u);
    EXPECT_NEAR(r.fx.particles()[0].age, 0.25f, 1e-5f);
    // A quarter of a second at speed 2 is half a unit, and direction 0 with no spread points along
    // x.
    EXPECT_NEAR(r.fx.particles()[0].position.x, 0.5f, 1e-5f);
}

TEST(ParticleEffect, StopEndsEmissionAndTheLastParticleDiesAtItsLifetime) {
    Rig r(R"({"duration": 1, "looping": true, "rate": 20, "startLifetime": 1, "startSpeed": 0})");
    r.fx.play();
    // Chosen to fall between the emissions at 0.50 and 0.55, so rounding cannot add or lose a
    // particle.
    r.runUntil(0.52f);
    ASSERT_GT(r.fx.particleCount(), 0u);
    r.fx.stop();
    EXPECT_FALSE(r.fx.isPlaying());
    std::size_t before = r.fx.particleCount();
    r.runUntil(1.0f);
    // Particles emitted at the start reach their lifetime of 1 second about now, so the exact
    // count depends on rounding and only a bound is checked.
    EXPECT_LE(r.fx.particleCount(), before);  // none new, some old ones gone
    EXPECT_GT(r.fx.particleCount(), 0u);
    // The youngest left at 0.50 (20 per second: 0.00, 0.05, ... 0.50), so it lives until 1.50.
    r.runUntil(1.49f);
    // The next youngest was emitted at 0.45 and died at 1.45, leaving only the one from 0.50.
    EXPECT_EQ(r.fx.particleCount(), 1u);
    EXPECT_TRUE(r.fx.isAlive());
    r.runUntil(1.51f);
    EXPECT_EQ(r.fx.particleCount(), 0u);
    EXPECT_FALSE(r.fx.isAlive());
}

TEST(ParticleEffect, LoopingContinuousEmissionKeepsASteadyCount) {
    // 30 particles a second living half a second make 15 at a time. The cycle length of 0.7
    // differs from the lifetime, so cycle ends fall where a gap or a double emission would show in
    // the count.
    Rig r(R"({"duration": 0.7, "looping": true, "rate": 30, "startLifetime": 0.5})");
    r.fx.play();
    // Well past the first half second, during which the count is still climbing.
    r.runUntil(1.0f);
    // 300 frames are 5 seconds, from 1.0 to 6.0, and cross seven cycle ends, from 1.4 to 5.6.
    for (int i = 0; i < 300; ++i) {
        r.runUntil(r.now + 1 / 60.f);
        ASSERT_NEAR(static_cast<double>(r.fx.particleCount()), 15.0, 1.0) << "at " << r.now;
    }
    EXPECT_TRUE(r.fx.isPlaying());
}

TEST(ParticleEffect, PlayRestartsTheCycleAndKeepsLiveParticles) {
    Rig r(R"({"duration": 1, "startLifetime": 5, "bursts": [{"time": 0, "count": 4}]})");
    r.fx.play();
    r.runUntil(0.2f);
    EXPECT_EQ(r.fx.particleCount(), 4u);
    // Called in the middle of a cycle: time goes back to 0, so the burst fires again, and the
    // first four particles stay.
    r.fx.play();
    r.runUntil(0.25f);
    EXPECT_EQ(r.fx.particleCount(), 8u);
    r.fx.clear();
    EXPECT_EQ(r.fx.particleCount(), 0u);
    // clear() removes particles only; the cycle goes on.
    EXPECT_TRUE(r.fx.isPlaying());
}

TEST(ParticleEffect, TheSameSeedGivesTheSameParticles) {
    // Ranges, a circle shape and a list of colours give the seed many values to decide, so a draw
    // taken out of turn would show up in position, size or colour.
    const char* effectData = R"({"duration": 1, "looping": true, "rate": 40, "startLifetime": [0.5, 1.5],
                           "startSpeed": [1, 3], "startSize": [0.1, 0.4], "gravity": 2, "drag": 0.5,
                           "shape": {"type": "circle", "radius": 1},
                           "startColor": ["#FF6B6B", "#FFC93C", "#6BCB77"]})";
    auto run = [&](std::uint64_t seed) {
        Rig r(effectData, seed);
        r.fx.play();
        r.runUntil(2.0f);
        // The lambda's return type is deduced as a value, so this is a copy that outlives the rig.
        return r.fx.particles();
    };
    auto a = run(11), b = run(11), c = run(12);
    // Must hold before the loop, which uses a's indices on b.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    bool allSame = true, anyDifferent = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        allSame =
            allSame && a[i].position == b[i].position && a[i].size == b[i].size && a[i].color == b[i].color;
        // Another seed may give another number of particles, so c is checked for length first. One
        // differing position is enough.
        if (i < c.size()) anyDifferent = anyDifferent || !(a[i].position == c[i].position);
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(anyDifferent);
}

TEST(ParticleEffect, MovedThenPlayedEmitsAtTheNewPlace) {
    // The landing pattern: move the effect to where the item landed, then play it.
    Rig r(R"({"duration": 0.5, "startLifetime": 5, "startSpeed": 0, "bursts": [{"time": 0, "count": 1}]})");
    r.fx.play();
    r.runUntil(0.1f);
    // Moved between two frames with no step in between, then restarted. The second burst must see
    // only the new place.
    r.object.transform().localPosition = {5, 3, 0};
    r.fx.play();
    r.runUntil(0.2f);
    ASSERT_EQ(r.fx.particleCount(), 2u);
    // Particle 0 is the older one, emitted at the origin before the move.
    EXPECT_EQ(r.fx.particles()[0].position, (Vec2{0, 0}));  // world space: the first one stays put
    EXPECT_NEAR(r.fx.particles()[1].position.x, 5, 1e-5f);  // no sweep from the old place
    EXPECT_NEAR(r.fx.particles()[1].position.y, 3, 1e-5f);
}

TEST(ParticleEffect, ParticlesOfAMovingEmitterLieAlongItsWay) {
    // 60 particles a second from an emitter moving 6 units a second: one every 0.1 unit, not in clumps.
    Rig r(R"({"duration": 1, "looping": true, "rate": 60, "startLifetime": 5, "startSpeed": 0})");
    r.fx.play();
    // One frame at rest first, which gives the emitter a known place to start its travel from.
    r.runUntil(1 / 60.f);
    for (int i = 0; i < 4; ++i) {
        // Each step of 1/12 second covers 0.5 units and emits five particles, so they should lie
        // 0.1 apart. Were they all emitted from the end position, they would form clumps half a
        // unit apart.
        r.object.transform().localPosition.x += 0.5f;  // a long frame's worth of travel
        r.runUntil(r.now + 1 / 12.f, 1 / 12.f);
    }
    const auto& ps = r.fx.particles();
    ASSERT_GT(ps.size(), 10u);
    // The first two left before the emitter moved.
    for (std::size_t i = 2; i < ps.size(); ++i)
        EXPECT_NEAR(ps[i].position.x - ps[i - 1].position.x, 0.1f, 0.02f);
}

TEST(ParticleEffect, LocalSpaceParticlesTravelWithTheEffect) {
    Rig r(R"({"duration": 1, "startLifetime": 5, "startSpeed": 0, "space": "local",
              "bursts": [{"time": 0, "count": 1}]})");
    r.fx.play();
    r.runUntil(0.1f);
    // The move comes after the particle was emitted at the effect's origin, so only the effect's
    // own transform can bring it to (2, 1) when drawn.
    r.object.transform().localPosition = {2, 1, 0};
    RecordingDrawContext ctx;
    r.fx.draw(ctx);
    ASSERT_EQ(ctx.calls.size(), 1u);
    EXPECT_NEAR(ctx.calls[0].world.tx, 2, 1e-5f);
    EXPECT_NEAR(ctx.calls[0].world.ty, 1, 1e-5f);
}

TEST(ParticleEffect, DrawsEachParticleSizedAndTintedOverItsLife) {
    // particle_star is square: a size of 0.5 units at full size, halved at mid-life.
    Rig r(R"({"duration": 1, "startLifetime": 1, "startSpeed": 0, "startSize": 0.5, "sprite": "particle_star",
              "startRotation": 30, "startColor": "#FF0000", "bursts": [{"time": 0, "count": 1}],
              "sizeOverLife": [[0, 1], [1, 0]], "colorOverLife": [[0, "#FFFFFFFF"], [1, "#00000000"]]})");
    r.fx.play();
    // Half of the 1 second lifetime, so both curves are at their midpoint.
    r.runUntil(0.5f, 0.25f);
    RecordingDrawContext ctx;
    r.fx.draw(ctx);
    ASSERT_EQ(ctx.calls.size(), 1u);
    const DrawCall& c = ctx.calls[0];
    EXPECT_EQ(c.kind, DrawCall::Kind::Sprite);
    EXPECT_EQ(c.sprite, "particle_star");
    // startSize is the length of the sprite's longer side in units, so the scale is compared after
    // multiplying by that side.
    float longer = std::max(r.fx.effectData->emitters[0].sprite->sizeUnits().x,
                            r.fx.effectData->emitters[0].sprite->sizeUnits().y);
    // a and b are the image of the x axis under the world matrix: their length is the scale and
    // their angle the rotation.
    float scale = std::hypot(c.world.a, c.world.b);
    EXPECT_NEAR(scale * longer, 0.25f, 1e-4f);
    EXPECT_NEAR(std::atan2(c.world.b, c.world.a) * kRadToDeg, 30, 1e-3f);
    // Halfway between opaque white and transparent black every channel is 0.5. Multiplied by the
    // red start colour, that leaves red at 0.5, green at 0 and alpha at 0.5.
    EXPECT_NEAR(c.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.color.g, 0, 1e-4f);
    EXPECT_NEAR(c.color.a, 0.5f, 1e-4f);
}

TEST(ParticleEffect, CapAndColourOverrideApply) {
    // Two emitters under one effect. The first is cut from 10 particles to its cap of 3 and
    // accepts the override; the second opts out of it with tintable false.
    Rig r(R"({"emitters": [
                {"duration": 1, "startLifetime": 5, "maxParticles": 3, "startColor": "#00FF00",
                 "bursts": [{"time": 0, "count": 10}]},
                {"duration": 1, "startLifetime": 5, "startColor": "#FFFFFF", "tintable": false,
                 "bursts": [{"time": 0, "count": 2}]}]})");
    // Set on the component, it replaces the green from the settings instead of blending with it.
    r.fx.startColor = Color{1, 0, 0, 1};
    r.fx.play();
    r.runUntil(0.1f);
    ASSERT_EQ(r.fx.particles(0).size(), 3u);
    for (auto& p : r.fx.particles(0)) EXPECT_EQ(p.color, (Color{1, 0, 0, 1}));
    ASSERT_EQ(r.fx.particles(1).size(), 2u);
    for (auto& p : r.fx.particles(1)) EXPECT_EQ(p.color, Color::white());  // a highlight keeps its colour
}

TEST(ParticleEffect, PlayOnAwakeStartsAgainWhenTheObjectComesBack) {
    Engine engine(3);
    engine.scenes.setLoader([](const std::string& name, std::string&) {
        auto s = std::make_unique<Scene>(name);
        auto& fx = s->add(std::make_unique<GameObject>("CoolingPS")).addComponent<ParticleEffect>();
        fx.effectData = specFrom(R"({"duration": 1, "looping": true, "rate": 10, "startLifetime": 2})");
        fx.playOnAwake = true;
        return s;
    });
    engine.scenes.loadScene("s");
    // One second at 10 a second with a lifetime of 2 leaves about ten particles, none of them dead
    // yet. The pending scene load is also carried out by these steps, which is why the object is
    // looked up afterwards.
    for (int i = 0; i < 60; ++i) engine.step(1 / 60.f);
    GameObject* obj = engine.scenes.activeScene()->find("CoolingPS");
    auto* fx = obj->getComponent<ParticleEffect>();
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_GT(fx->particleCount(), 5u);

    // Stopped by hand first, so that playing again later can only come from playOnAwake.
    fx->stop();
    obj->setActive(false);
    // Half a second switched off is less than the particles' lifetime of 2 seconds, so they would
    // still be there if they were merely hidden.
    for (int i = 0; i < 30; ++i) engine.step(1 / 60.f);
    obj->setActive(true);
    engine.step(1 / 60.f);
    EXPECT_TRUE(fx->isPlaying());        // started afresh
    // One is allowed because the new cycle may emit its first particle in this very step.
    EXPECT_LE(fx->particleCount(), 1u);  // and what was in the air before is gone
}

TEST(ParticleData, ErrorsNameTheFileAndThePathInIt) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each text holds a single mistake. The expected message gives the path to it, with array
    // positions counted from 0: in the emitters case the empty first entry is accepted and the
    // error points at entry 1. A burst at time 1 in a cycle of 1 second is refused, as it has to
    // come before the end.
    const Case cases[] = {
        {R"({"duration": 0})", "bad.json: /duration: must be above 0"},
        {R"({"startLiftime": 1})", "bad.json: /startLiftime: unknown setting"},
        {R"({"bursts": [{"time": 0, "count": 1.5}]})", "bad.json: /bursts/0/count: expected a whole number"},
        {R"({"duration": 1, "bursts": [{"time": 1, "count": 1}]})",
         "bad.json: /bursts/0/time: must be before"},
        {R"({"shape": {"type": "star"}})", "bad.json: /shape/type: unknown shape 'star'"},
        {R"({"shape": {"type": "cone", "angle": 200}})", "bad.json: /shape/angle: must be within 0..180"},
        {R"({"startSize": [2, 1]})", "bad.json: /startSize: max is below min"},
        {R"({"startSpeed": "fast"})", "bad.json: /startSpeed: expected a number or [min, max]"},
        {R"({"startColor": ["#FF6B6B", "red"]})", "bad.json: /startColor/1: expected a colour"},
        {R"({"colorOverLife": [[0, "#FFF"]]})", "bad.json: /colorOverLife/0/1: expected a colour"},
        {R"({"sizeOverLife": [[0.5, 1], [0.2, 1]]})",
         "bad.json: /sizeOverLife/1/0: keys must be in time order"},
        {R"({"sizeOverLife": [[0, 1], [1.5, 1]]})", "bad.json: /sizeOverLife/1/0: t must be within 0..1"},
        {R"({"space": "screen"})", "bad.json: /space: expected \"world\" or \"local\""},
        {R"({"sprite": "no_such_particle"})", "bad.json: /sprite: "},
        {R"({"emitters": [{}, {"rate": "lots"}]})", "bad.json: /emitters/1/rate: expected a number"},
        {R"({"emitters": [], "rate": 1})", "bad.json: /rate: unknown setting"},
        {R"({"rate": })", "bad.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParticleData::fromText(c.json, "bad.json", error)) << c.json;
        // rfind with position 0 matches only at the very start, so this is a starts-with check.
        // The expected text may stop early where the rest of the message is of no interest, as it
        // does for /sprite.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.json << "\n  gave: " << error;
    }
}

TEST(ParticleData, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(ParticleData::load("no_such_effect", error));
    // A name is turned into a path in the effects folder, and the message must show that path.
    EXPECT_NE(error.find("effects/no_such_effect.json"), std::string::npos) << error;
}

TEST(ParticleData, EveryShippedEffectLoadsAndRuns) {
    namespace fs = std::filesystem;
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(AssetPaths::root() + "/effects")) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string(), error;
        SCOPED_TRACE(name);
        auto effectData = ParticleData::load(name, error);
        ASSERT_TRUE(effectData) << error;
        GameObject o("FX");
        auto& fx = o.addComponent<ParticleEffect>();
        fx.effectData = effectData;
        fx.seed = 5;
        fx.play();
        // A tenth of a second: each effect must have something in the air by then.
        for (int i = 0; i < 6; ++i) fx.advance(1 / 60.f, 1 / 60.f);
        EXPECT_GT(fx.particleCount(), 0u);
        // One-shot effects end by themselves; looping ones go on until stopped.
        bool loops = false;
        for (const auto& e : effectData->emitters) loops = loops || e.looping;
        // Ten more seconds, enough for an effect that does not loop to finish its cycle and lose
        // its last particle. A single looping emitter keeps the whole effect alive.
        for (int i = 0; i < 600; ++i) fx.advance(1 / 60.f, 1 / 60.f);
        EXPECT_EQ(fx.isAlive(), loops);
        ++seen;
    }
    // Without a minimum, an empty folder would let the loop pass with nothing tested.
    EXPECT_GE(seen, 6);  // firework, hit, smoke, pour, cold_air, confetti
}

// Scene files under tests/fixtures/anim/scenes, loaded with that folder as the asset root.
class EffectScenes : public ::testing::Test {
  protected:
    void SetUp() override {
        // Remembered before it is replaced, so TearDown can restore the root for tests that need
        // the real assets.
        real_ = AssetPaths::root();
        std::string error;
        AssetCache::get<Sprite>("white",
                                error);  // the game's sprite settings are read once, from the real assets
        registerEffectComponents(ComponentRegistry::instance());
        AssetPaths::setRoot(std::string(PLAYMILL_TEST_DIR) + "/fixtures/anim");
        // Anything cached under the other root would no longer match the files, so the cache is
        // emptied after each switch, here and in TearDown.
        clearSceneLoaderCache();
    }
    void TearDown() override {
        AssetPaths::setRoot(real_);
        clearSceneLoaderCache();
    }
    std::string real_;
};

TEST_F(EffectScenes, SceneFilesSetEveryComponent) {
    std::string errors;
    auto scene = loadSceneFile("Effects", errors);
    ASSERT_TRUE(scene) << errors;
    GameObject* truck = scene->find("Truck");
    ASSERT_TRUE(truck);
    auto* animator = truck->getComponent<Animator>();
    ASSERT_TRUE(animator);
    ASSERT_TRUE(animator->animations);
    // This and the values below are written out in the scene file, so a setting that was skipped
    // on loading would leave a different value behind.
    EXPECT_EQ(animator->defaultState, "Spin");
    EXPECT_EQ(animator->speed, 2);

    auto* smoke = truck->findChild("WhiteSmoke")->getComponent<ParticleEffect>();
    ASSERT_TRUE(smoke);
    ASSERT_TRUE(smoke->effectData);
    EXPECT_EQ(smoke->effectData->name, "puff");
    EXPECT_TRUE(smoke->playOnAwake);
    // startColor is optional in the component, so the comparison covers both that it was set and
    // its value. 107 is hex 6B.
    EXPECT_EQ(smoke->startColor, (std::optional<Color>(Color{1, 107 / 255.f, 107 / 255.f, 1})));
    EXPECT_EQ(smoke->sortingLayer, "Effects");
    EXPECT_EQ(smoke->sortingOrder, 3);
    EXPECT_EQ(smoke->seed, 9u);

    auto* trail = truck->findChild("Cutter")->getComponent<TrailRenderer>();
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->time, 0.4f);
    EXPECT_EQ(trail->minVertexDistance, 0.05f);
    EXPECT_EQ(trail->endWidth, 0.05f);
    EXPECT_EQ(trail->endColor, (Color{77 / 255.f, 150 / 255.f, 1, 0}));
    EXPECT_EQ(trail->sortingOrder, 49);
}

TEST_F(EffectScenes, BadSettingsAreLoadErrors) {
    // One load has to report all three mistakes, so the loader must go on after the first error
    // and collect the rest in errors.
    std::string errors;
    EXPECT_FALSE(loadSceneFile("BadEffects", errors));
    EXPECT_NE(errors.find("defaultState: no state 'Drilling'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("effect: cannot load 'no_such_effect'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("time: must be above 0"), std::string::npos) << errors;
}

}  // namespace
}  // namespace pm
