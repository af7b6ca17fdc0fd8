// Station 4 with faulty content: a scene without a reference the controller cannot work without does
// not load, and machines or part templates that lack a child the station looks up by name are
// reported, each in one line naming the file, the list and the object, when the scene loads.
#include <algorithm>

#include "platform/autoplay/solver_registry.h"
#include "stations/plastic/game_manager.h"
#include "stations/plastic/mould_choice.h"
#include "stations/plastic/mould_filling_scene.h"
#include "support/game_test.h"

namespace pm::testing {
namespace {

class MouldFillingContentTest : public GameTest {
  protected:
    MouldFillingContentTest() : GameTest(setup()) {}
    void TearDown() override {
        GameTest::TearDown();
        MouldFillingScene::startValveOpening = true;
    }

  private:
    static GameTestSetup setup() {
        GameTestSetup s;
        s.assetRoot = std::string(PLAYMILL_TEST_DIR) + "/fixtures/filling";
        s.prefsTag = "filling-content";
        s.loader = loadSceneFile;
        return s;
    }
};

TEST_F(MouldFillingContentTest, AMissingPromptIsALoadTimeProblemNamingTheFileAndTheKey) {
    std::string errors;
    EXPECT_EQ(loadSceneFile("FillingWithoutPrompt", errors), nullptr);
    EXPECT_NE(errors.find("FillingWithoutPrompt.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find("rateUsBox"), std::string::npos) << errors;
    EXPECT_LE(std::count(errors.begin(), errors.end(), '\n'), 1) << "one line: " << errors;
}

TEST_F(MouldFillingContentTest, MissingChildrenAreReportedAtLoadAndThePartsStillCome) {
    MouldFillingScene::startValveOpening = false;
    MouldChoice::reset();
    GameManager::forgetForNewRun();
    Scene& scene = open("FillingMissingChildren");
    auto* station = findInScene<MouldFillingScene>(scene);
    ASSERT_NE(station, nullptr);

    std::vector<std::string> reports;
    for (const auto& l : logLines())
        if (l.find("FillingMissingChildren.json") != std::string::npos) reports.push_back(l);
    ASSERT_EQ(reports.size(), 2u) << logText();
    EXPECT_NE(reports[0].find("arrayOfMachines: 'Machine' has no child 'tankNeedle'"), std::string::npos)
        << reports[0];
    EXPECT_NE(reports[1].find("arrayOfContainers: 'Torso' has no child 'Mixture'"), std::string::npos)
        << reports[1];
    EXPECT_EQ(station->arrayOfItemsToBeFilled.size(), 3u);
    step(90);  // the belt runs with what it has
    EXPECT_EQ(activeSceneName(), "FillingMissingChildren");
}

}  // namespace
}  // namespace pm::testing
