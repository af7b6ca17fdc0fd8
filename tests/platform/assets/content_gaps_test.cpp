// The loader's content checks: what a component finds missing in the scene around it is one line
// naming the file and the setting, logged as the scene loads (which still succeeds) or counted by
// the content check; and the checks run only on a scene that is otherwise whole, so they may trust
// their required references.
#include "platform/core/content_gaps.h"

#include <gtest/gtest.h>

#include "platform/assets/loader_test_support.h"
#include "platform/core/log.h"

namespace pm::testing {
namespace {

// Needs its arm wired, and the arm needs a "Jaw" child: the check dereferences the arm unguarded,
// as a station's check does with a required reference.
struct Gripper : Cloneable<Gripper> {
    GameObject* arm = nullptr;
    std::vector<GameObject*> parts;
    void wire(Wiring& w) override {
        w.object("arm", arm);
        w.objects("parts", parts);
        w.require({"arm"});
    }
    void checkContent(ContentGaps& gaps) const override {
        if (!arm->findChild("Jaw")) gaps.problem("arm", "'" + arm->name + "' has no child 'Jaw'");
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i] && !parts[i]->findChild("Screw")) gaps.problem("parts", i, "no 'Screw'");
    }
};

class ContentGapsTest : public AssetRootTest {
  protected:
    void SetUp() override {
        AssetRootTest::SetUp();
        ComponentRegistry::instance().add<Gripper>("Gripper");
        useTempRoot();
        previousSink_ = setLogSink([this](std::string_view line) { logged_.emplace_back(line); });
        setLogToStderr(false);
    }
    void TearDown() override {
        setLogSink(previousSink_);
        setLogToStderr(true);
        AssetRootTest::TearDown();
    }
    std::vector<std::string> logged_;

  private:
    LogSink previousSink_;
};

const char* kGapped = R"({"objects": [
  {"name": "Arm"},
  {"name": "Part", "children": [{"name": "Screw"}]},
  {"name": "Bare"},
  {"name": "Controller", "components": [{"type": "Gripper", "arm": "Arm", "parts": ["Part", "Bare"]}]}
]})";

TEST_F(ContentGapsTest, AGapIsLoggedAtLoadWithTheFileAndTheSettingAndTheSceneStillLoads) {
    write("scenes/Gapped.json", kGapped);
    std::string errors;
    auto scene = loadSceneFile("Gapped", errors);
    ASSERT_TRUE(scene) << errors;
    EXPECT_EQ(errors, "");
    EXPECT_EQ(logged_, (std::vector<std::string>{
                           "assets/scenes/Gapped.json: /objects/3/components/0/arm: 'Arm' has no child 'Jaw'",
                           "assets/scenes/Gapped.json: /objects/3/components/0/parts/1: no 'Screw'"}));
    scene->root().shutDown();
}

TEST_F(ContentGapsTest, TheContentCheckCountsGapsAsProblemsWithoutLoggingThem) {
    write("scenes/Gapped.json", kGapped);
    std::size_t scenes = 0, prefabs = 0;
    const auto problems = checkScenesAndPrefabs(scenes, prefabs);
    EXPECT_EQ(scenes, 1u);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0],
              "assets/scenes/Gapped.json: /objects/3/components/0/arm: 'Arm' has no child 'Jaw'");
    EXPECT_TRUE(logged_.empty());
}

TEST_F(ContentGapsTest, AGapInAPlacedPrefabNamesThePrefabFileAndWhereItWasPlaced) {
    write("prefabs/Machine.json", R"({"name": "Machine", "children": [{"name": "Arm"}],
      "components": [{"type": "Gripper", "arm": "./Arm"}]})");
    write("scenes/Placed.json", R"({"objects": [{"prefab": "Machine"}]})");
    std::string errors;
    auto scene = loadSceneFile("Placed", errors);
    ASSERT_TRUE(scene) << errors;
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_EQ(
        logged_[0].rfind("assets/prefabs/Machine.json: /components/0/arm: 'Arm' has no child 'Jaw' (", 0), 0u)
        << logged_[0];
    EXPECT_NE(logged_[0].find("assets/scenes/Placed.json"), std::string::npos) << logged_[0];
    scene->root().shutDown();
}

TEST_F(ContentGapsTest, ASceneWithAnotherProblemIsNotCheckedSoNoCheckMeetsAMissingReference) {
    write("scenes/Broken.json",
          R"({"objects": [{"name": "Controller", "components": [{"type": "Gripper", "arm": "Amr"}]}]})");
    std::string errors;
    EXPECT_FALSE(loadSceneFile("Broken", errors));
    EXPECT_NE(errors.find("/objects/0/components/0/arm: no object named 'Amr'"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Jaw"), std::string::npos) << errors;
    EXPECT_TRUE(logged_.empty());
}

}  // namespace
}  // namespace pm::testing
