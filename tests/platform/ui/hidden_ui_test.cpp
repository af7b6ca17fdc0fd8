// A scene's pop-ups are prepared with the scene: the frame that opens one makes no raster and no text.
#include "platform/ui/hidden_ui.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/render/render_passes.h"
#include "platform/render/render_test_support.h"
#include "platform/ui/ui_test_support.h"

namespace pm {
namespace {

TEST(HiddenUi, APopUpPreparedWithItsSceneOpensWithoutMakingAnything) {
    test::SoftwareTarget target(640, 360);
    SdlRenderer renderer(target.renderer());  // as a window draws: workers and the text thread
    const int uiPass = addUiRenderPass();
    Scene scene("Station");
    Camera& camera = scene.root().addChild(std::make_unique<GameObject>("Camera")).addComponent<Camera>();
    GameObject& canvas = scene.root().addChild(std::make_unique<GameObject>("Canvas"));
    canvas.addComponent<Canvas>();
    GameObject& box = testing::addUi(canvas, "RateUsBox", {600, 300});
    box.addComponent<Image>().sprite = test::fixtureSprite("backdrop");
    GameObject& question = testing::addUi(box, "Question", {500, 80});
    question.addComponent<Text>().text = "Do you like the game?";
    GameObject& yes = testing::addUi(box, "Yes", {100, 100});
    yes.addComponent<Image>().sprite = test::fixtureSprite("quadrants");
    yes.setActive(false);  // switched off inside a switched-off pop-up
    box.setActive(false);

    renderer.texts().warmUp();
    renderer.prepare(scene);  // as the scene becomes active
    EXPECT_FALSE(box.activeSelf());
    EXPECT_FALSE(yes.activeSelf());
    for (int frame = 0; frame < 100 && renderer.preparing(); ++frame) {
        renderer.rasters().waitForWorkers();
        renderer.texts().waitForTextThread();
        renderer.beginFrame(&camera);  // what was made goes up over these frames
        renderer.endFrame();
    }
    ASSERT_FALSE(renderer.preparing());
    const long rasters = renderer.rasters().stats().rasterised;
    const long texts = renderer.texts().rendered();
    EXPECT_EQ(rasters, 2);
    EXPECT_EQ(texts, 1);

    box.setActive(true);
    yes.setActive(true);
    renderer.beginFrame(&camera);
    renderer.clear(Color::black());
    GameObject* root = &scene.root();
    drawCanvases(renderer, {&root, 1});
    EXPECT_EQ(renderer.rasters().stats().rasterised, rasters);
    EXPECT_EQ(renderer.rasters().stats().pending, 0);
    EXPECT_EQ(renderer.texts().rendered(), texts);
    EXPECT_FALSE(renderer.preparing());
    // And it shows, whole: the panel's middle is lit.
    test::Rgb middle = target.at(320, 180);
    EXPECT_GT(middle.r + middle.g + middle.b, 0);
    renderer.endFrame();
    RenderPasses::remove(uiPass);
}

}  // namespace
}  // namespace pm
