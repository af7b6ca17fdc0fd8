// The mould stations against broken scene content: a malformed setting stops the scene at load time
// with one line naming the file and the key; named parts that are missing are logged by name when the
// scene loads, and the station plays on without them instead of crashing.
#include <string>

#include "platform/assets/scene_loader.h"
#include "platform/autoplay/solver_registry.h"
#include "platform/tween/tween_api.h"
#include "stations/plastic/mould_cooling_scene.h"
#include "stations/plastic/mould_pouring_out_scene.h"
#include "support/game_test.h"

namespace pm::testing {
namespace {

// Fixture with two ways in: a test calls loadSceneFile itself when the load has to fail and reads
// the errors string, or calls open() when the scene has to load, then searches the log and plays
// on. logged() looks for a plain substring anywhere in the log text.
class MouldSceneContentTest : public GameTest {
  protected:
    MouldSceneContentTest() : GameTest(setup()) {}

    bool logged(const std::string& part) const { return logText().find(part) != std::string::npos; }

  private:
    // Static because it runs while the base class is still being constructed, when no member of
    // this fixture exists yet.
    static GameTestSetup setup() {
        GameTestSetup s;
        s.assetRoot = std::string(PLAYMILL_TEST_DIR) + "/fixtures/mould_stations";
        s.prefsTag = "mould-content";
        s.loader = loadSceneFile;
        return s;
    }
};

// A refused scene gives a null pointer, and its message may hold no newline at all, so a trailing
// one would fail this test too.
TEST_F(MouldSceneContentTest, ASinglePowerButtonFrameStopsTheSceneAtLoadTime) {
    std::string errors;
    EXPECT_EQ(loadSceneFile("CoolingOneFrame", errors), nullptr);
    EXPECT_NE(errors.find("CoolingOneFrame.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find("arrayOfButtonFrames"), std::string::npos) << errors;
    EXPECT_EQ(errors.find('\n'), std::string::npos) << "one line: " << errors;
}

TEST_F(MouldSceneContentTest, ABareCoolingMachineIsNamedAndStillCoolsTheMould) {
    open("CoolingBare");
    // The fragments keep their quotes, so a longer name that merely contains one of these words
    // does not match.
    for (const char* part :
         {"'coolertop'", "'CoolingPS'", "'PowerButton'", "'AirTrails'", "'Mould' is missing"})
        EXPECT_TRUE(logged(part)) << part << " not reported:\n" << logText();
    auto* station = findInScene<MouldCoolingScene>(*engine().scenes.activeScene());
    ASSERT_NE(station, nullptr);
    step(60);
    tapAt({0, 0, 0});
    EXPECT_TRUE(station->stop);
    // A tap sets stop and the end of the cycle clears it, here within 300 frames.
    ASSERT_TRUE(stepUntil([station] { return !station->stop; }, 5 * 60));
    EXPECT_TRUE(station->arrayOfMoulds.empty());
    EXPECT_FLOAT_EQ(station->beltTransform->position().x, 29.39f);
}

TEST_F(MouldSceneContentTest, AGripperWithoutJawsAndAMouldWithoutAPieceStillRunTheirCycle) {
    open("PouringBare");
    EXPECT_TRUE(logged("two jaws")) << logText();
    EXPECT_TRUE(logged("'Mould' is missing")) << logText();
    auto* station = findInScene<MouldPouringOutScene>(*engine().scenes.activeScene());
    ASSERT_NE(station, nullptr);
    step(61);
    tapAt({0, 1, 0});
    EXPECT_TRUE(station->stop);
    // After 240 frames the machine has to be at its end height with no tween left on it, so a
    // cycle that hangs halfway fails on the checks below.
    step(4 * 60);
    EXPECT_TRUE(station->ArrayOfParts.empty());
    EXPECT_FLOAT_EQ(station->pickingMachine->transform().position().y, 5.36f);
    EXPECT_FLOAT_EQ(station->beltTransform->position().x, 29.31f);
    EXPECT_FALSE(tween::isTweening(station->pickingMachine->transform()));
}

TEST_F(MouldSceneContentTest, AMouldTintWithoutFourGoodColoursStopsTheSceneAtLoadTime) {
    // Both faults, a wrong number of colours and an unusable one, have to be reported under the
    // same key.
    for (const char* scene : {"TintThreeColours", "TintBadColour"}) {
        std::string errors;
        EXPECT_EQ(loadSceneFile(scene, errors), nullptr) << scene;
        EXPECT_NE(errors.find(std::string(scene) + ".json"), std::string::npos) << errors;
        EXPECT_NE(errors.find("colours"), std::string::npos) << errors;
        EXPECT_EQ(errors.find('\n'), std::string::npos) << "one line: " << errors;
    }
}

TEST_F(MouldSceneContentTest, AMouldTintWithNothingToTintIsNamedAndTheSceneStillPlays) {
    open("TintNoSprite");
    EXPECT_TRUE(logged("'Plate' has no sprite to tint")) << logText();
    // Nothing is checked after these two frames; the test passes if they run without a crash.
    step(2);
}

}  // namespace
}  // namespace pm::testing
