// A scene that cannot be loaded: the failure screen stands in for it, the reason is logged once on one
// line, and the way home (the button or the back key) leads through the loading screen to the menu.
#include "shell/scene_load_failed.h"

#include <gtest/gtest.h>

#include "platform/ui/ui_rect.h"
#include "support/game_test.h"

namespace pm::testing {
namespace {

constexpr const char* kBroken = "2.WastePlasticCollectionScene";

std::unique_ptr<Scene> refusingOne(const std::string& name, std::string& errors) {
    if (name == kBroken) {
        errors =
            "assets/scenes/2.WastePlasticCollectionScene.json: /objects/3: first problem\n"
            "assets/scenes/2.WastePlasticCollectionScene.json: /objects/4: second problem";
        return nullptr;
    }
    return loadSceneFile(name, errors);
}

class SceneLoadFailedTest : public GameTest {
  protected:
    SceneLoadFailedTest()
        : GameTest({PLAYMILL_ASSET_DIR, "load-failed", showingLoadFailures(refusingOne), {}, 900}) {}

    void goToTheBrokenStation() {
        LoadingScene::LoadScene(1);
        ASSERT_TRUE(stepUntil([&] { return activeSceneName() == kSceneLoadFailed; })) << logText();
    }
};

TEST_F(SceneLoadFailedTest, TheScreenStandsInWithTheReasonOnOneLine) {
    goToTheBrokenStation();
    EXPECT_EQ(logCount("cannot load scene '2.WastePlasticCollectionScene': "
                       "assets/scenes/2.WastePlasticCollectionScene.json: /objects/3: first problem "
                       "(and 1 more problem)"),
              1)
        << logText();
    EXPECT_EQ(SceneLoadFailed::failedScene, kBroken);
    step(120);
    EXPECT_EQ(activeSceneName(), kSceneLoadFailed) << "it waits for the child, and loads nothing again";
}

TEST_F(SceneLoadFailedTest, TheWayHomeLeadsToTheMenu) {
    enum class Way { HomeButton, BackKey };
    for (Way way : {Way::HomeButton, Way::BackKey}) {
        SCOPED_TRACE(way == Way::HomeButton ? "the home button" : "the back key");
        TearDown();
        SetUp();
        goToTheBrokenStation();
        step(5);
        if (way == Way::HomeButton) {
            const Vec2 at = screenOf(object("Canvas/Card/HomeButton"));
            down(at);
            step();
            up(at);
        } else {
            engine().input.backDown();
            step();
            engine().input.backUp();
        }
        ASSERT_TRUE(stepUntil([&] { return activeSceneName() == kLoadingScene; }, 60)) << logText();
        EXPECT_EQ(LoadingScene::SceneNumber, 0);
        EXPECT_TRUE(stepUntil([&] { return activeSceneName() == "1.MainScene"; })) << logText();
    }
}

// When the screen itself cannot be loaded, the load fails as before: the current scene stays.
TEST(SceneLoadFailedLoader, WithoutItsScreenTheLoadFailsWithBothReasons) {
    SceneManager::Loader loader = showingLoadFailures([](const std::string& name, std::string& errors) {
        errors = name + ": broken";
        return std::unique_ptr<Scene>();
    });
    std::string errors;
    EXPECT_EQ(loader("Somewhere", errors), nullptr);
    EXPECT_EQ(errors,
              "cannot load scene 'Somewhere': Somewhere: broken; nor the screen that says so: "
              "SceneLoadFailed: broken");
}

}  // namespace
}  // namespace pm::testing
