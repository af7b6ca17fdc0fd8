#include <gtest/gtest.h>

#include "platform/app/window.h"
#include "platform/core/scene_manager.h"
#include "render_test_support.h"

namespace pm {
namespace {

struct Size {
    int w, h;
};

class ScreenMapping : public ::testing::TestWithParam<Size> {};

TEST_P(ScreenMapping, ScreenAndWorldRoundTripWithTenUnitsOfHeight) {
    auto [w, h] = GetParam();
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    GameObject o("Camera");
    auto& cam = o.addComponent<Camera>();
    o.transform().localPosition = {3, -2, -10};

    for (Vec2 p : {Vec2{0, 0}, Vec2{fw, fh}, Vec2{fw / 2, fh / 2}, Vec2{123.5f, 77.25f}, Vec2{fw - 1, 1}}) {
        Vec3 world = cam.screenToWorld({p.x, p.y, 10}, fw, fh);
        Vec3 back = cam.worldToScreen(world, fw, fh);
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
        EXPECT_NEAR(world.z, 0, 1e-4f);
    }
    // The height shown is fixed; the width follows the aspect.
    Vec3 lo = cam.screenToWorld({0, 0, 0}, fw, fh), hi = cam.screenToWorld({fw, fh, 0}, fw, fh);
    EXPECT_NEAR(lo.y, -7, 1e-4f);
    EXPECT_NEAR(hi.y, 3, 1e-4f);
    EXPECT_NEAR(hi.x - lo.x, 10 * fw / fh, 1e-3f);
}

TEST_P(ScreenMapping, RendererDrawsWhereTheCameraSaysWithYUp) {
    auto [w, h] = GetParam();
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    std::string error;
    auto target = RenderTarget::offscreen(w, h, error);
    ASSERT_TRUE(target) << error;
    SdlRenderer renderer(target->renderer(), test::synchronousRendering());
    SpriteRef white = test::fixtureSprite("white");
    ASSERT_TRUE(white);

    // A point in the lower right quarter; its mirror about the middle row must stay empty.
    Vec2 spot{fw * 0.8f, fh * 0.25f};
    SceneManager scenes;
    scenes.setLoader([&](const std::string& name, std::string&) {
        auto s = std::make_unique<Scene>(name);
        auto& camObject = s->root().addChild(std::make_unique<GameObject>("Camera"));
        camObject.transform().localPosition = {-4, 1.5f, -10};
        auto& cam = camObject.addComponent<Camera>();
        cam.background = Color::black();
        auto& dot = s->root().addChild(std::make_unique<GameObject>("Dot"));
        Vec3 at = cam.screenToWorld({spot.x, spot.y, 0}, fw, fh);
        dot.transform().localPosition = {at.x, at.y, 0};
        dot.transform().localScale = {0.3f, 0.3f, 1};
        dot.addComponent<SpriteRenderer>().sprite = white;
        return s;
    });
    scenes.loadScene("Mapping");
    scenes.finishPendingLoad();
    renderer.drawFrame(scenes);

    EXPECT_EQ(renderer.screenSize().x, fw);
    EXPECT_EQ(renderer.screenSize().y, fh);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_EQ(
        SDL_RenderReadPixels(target->renderer(), nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch),
        0);
    auto at = [&](float x, float y) {
        int row = h - 1 - static_cast<int>(y);
        auto* p = static_cast<Uint8*>(shot->pixels) + row * shot->pitch + static_cast<int>(x) * 3;
        return test::Rgb{p[0], p[1], p[2]};
    };
    EXPECT_TRUE(test::near(at(spot.x, spot.y), {255, 255, 255})) << w << "x" << h;
    EXPECT_TRUE(test::near(at(spot.x, fh - spot.y), {0, 0, 0})) << w << "x" << h;
    SDL_FreeSurface(shot);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenMapping,
                         ::testing::Values(Size{1920, 1080}, Size{1280, 720}, Size{2560, 1080},
                                           Size{1024, 768}, Size{720, 1280}),
                         [](const ::testing::TestParamInfo<Size>& size) {
                             return std::to_string(size.param.w) + "x" + std::to_string(size.param.h);
                         });

}  // namespace
}  // namespace pm
