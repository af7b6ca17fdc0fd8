// The loading screen made ahead during a station stays off stage: the station's camera is the one that
// draws (and that a station zooms), before the screen is made and after.
#include "shell/loading_screen_ahead.h"

#include <gtest/gtest.h>

#include "game/component_types.h"
#include "platform/assets/component_registry.h"
#include "platform/core/collider.h"
#include "platform/core/scene_manager.h"
#include "platform/render/render_test_support.h"

namespace pm {
namespace {

TEST(LoadingScreenAhead, TheScreenMadeAheadNeverBecomesTheMainCamera) {
    registerAllComponents(ComponentRegistry::instance());
    test::SoftwareTarget target(640, 360);
    SdlRenderer renderer(target.renderer());
    SceneManager scenes;
    Camera* stationCamera = nullptr;
    scenes.setLoader([&](const std::string& name, std::string&) {
        auto scene = std::make_unique<Scene>(name);
        stationCamera = &scene->add(std::make_unique<GameObject>("Main Camera")).addComponent<Camera>();
        scene->add(std::make_unique<GameObject>(LoadingScreenAhead::kNextButtonName));
        return scene;
    });
    scenes.loadScene("2.WastePlasticCollectionScene");
    ASSERT_TRUE(scenes.finishPendingLoad());
    ASSERT_EQ(Camera::main(), stationCamera);

    LoadingScreenAhead ahead;
    const long before = renderer.rasters().stats().pending + renderer.rasters().stats().rasterised;
    for (long frame = 0; frame <= LoadingScreenAhead::kMostFramesToWait + 1; ++frame) {
        renderer.beginFrame(Camera::main());
        renderer.endFrame();
        ahead.afterFrame(renderer, scenes);
    }
    renderer.rasters().waitForWorkers();
    // It was made (its art was asked for), and it took nothing from the station.
    EXPECT_GT(renderer.rasters().stats().pending + renderer.rasters().stats().rasterised, before);
    EXPECT_EQ(Camera::main(), stationCamera);
    // The screen is kept for the whole run: the stations after it have cameras made after its own.
    scenes.loadScene("3.PlasticMelthingScene");
    ASSERT_TRUE(scenes.finishPendingLoad());
    EXPECT_EQ(Camera::main(), stationCamera);
    EXPECT_EQ(Camera::main()->gameObject().container(), &scenes.activeScene()->root());
    for (const Collider2D* c : Collider2D::all()) EXPECT_FALSE(c->isActiveAndEnabled());
}

}  // namespace
}  // namespace pm
