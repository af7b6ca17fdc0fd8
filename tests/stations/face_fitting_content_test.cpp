// A face fitting scene that lacks what the station looks up by name at run time: every gap is one
// line naming the scene file and the setting when the scene loads, and play goes on around the gaps
// instead of crashing or sticking.
#include "platform/autoplay/solver_registry.h"
#include "stations/doll/face_fitting_scene.h"
#include "support/game_test.h"

namespace pm::testing {
namespace {

class FaceFittingContentTest : public GameTest {
  protected:
    FaceFittingContentTest() : GameTest(setup()) {}

  private:
    static GameTestSetup setup() {
        GameTestSetup s;
        s.assetRoot = std::string(PLAYMILL_TEST_DIR) + "/fixtures/stations";
        s.prefsTag = "face-content";
        s.loader = loadSceneFile;
        return s;
    }
};

TEST_F(FaceFittingContentTest, EachGapIsReportedOnceAndPlayGoesOnAroundIt) {
    open("FaceFittingUnfinished");
    auto* station = findInScene<FaceFittingScene>(*engine().scenes.activeScene());
    ASSERT_NE(station, nullptr);
    const std::string at = "stations/scenes/FaceFittingUnfinished.json: /objects/7/components/0/";
    const std::vector<std::string> expected{
        at + "faceObject: 'Face' has no child 'eyecut1' with a sprite",
        at + "faceObject: 'Face' has no child 'eyecut1 (1)' with a sprite",
        at + "faceObject: 'Face' has no slot 'nose' with a sprite",
        at + "cuttingMachine: 'Cutter' needs an animator and a box collider",
        at + "GlueMachine: 'Gluer' needs an animator and a box collider",
        at + "pickingMachine: 'Picker' needs two jaws (children 0 and 1)",
    };
    for (const auto& line : expected) EXPECT_EQ(logCount(line), 1) << line << "\n" << logText();

    // Without jaws the face is lifted at once; the machines still arrive.
    ASSERT_TRUE(stepUntil([station] { return !station->stop; }, 400));
    EXPECT_EQ(station->faceObject->parent(), station->pickingMachine);

    // The first step cuts two eye cut-outs that are not there: it still ends and lets play go on,
    // and so do the rest, on machines without animators.
    const Vec3 machines[] = {{3.28f, 0, 0}, {-3.71f, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        const Vec3 at = machines[i % 2];
        downAt(at);
        step();
        upAt(at);
        step();
        EXPECT_EQ(station->stepToMakeFace, i + 1);
        ASSERT_TRUE(stepUntil([station] { return !station->stop; }, 300))
            << "the station stuck on a missing child at step " << i;
    }
    step(70);  // the belt brings the part under the face

    // A part without a slot is never taken, and goes back when let go.
    GameObject* nose = station->arrayOfDraggableItems.at(0);
    const Vec3 where = nose->transform().position();
    downAt(where);
    step();
    ASSERT_EQ(station->selectedItem, nose);
    moveTo(station->faceObject->transform().position());
    step(3);
    upAt(station->faceObject->transform().position());
    step();
    EXPECT_EQ(station->arrayOfDraggableItems.size(), 1u);
    EXPECT_EQ(nose->transform().position(), where);
}

}  // namespace
}  // namespace pm::testing
