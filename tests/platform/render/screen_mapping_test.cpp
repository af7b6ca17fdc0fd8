/*
 * Checks, for a range of output sizes, that camera maths and drawn pixels agree on where a world
 * point lands on screen. The first test works on a lone camera: it maps points to the world and
 * back, then compares the view with the safe area. The second places a dot through the same camera
 * mapping, renders one frame offscreen and reads the pixels back. Both measure inside the
 * letterboxed picture, so pixel reads add the picture's offset to reach output coordinates.
 */
#include <gtest/gtest.h>

#include "platform/app/window.h"
#include "platform/core/scene_manager.h"
#include "platform/core/screen.h"
#include "platform/render/camera_framing.h"
#include "render_test_support.h"

namespace pm {
namespace {

struct Size {
    int w, h;
};

class ScreenMapping : public ::testing::TestWithParam<Size> {};

// The screen the game sees on an output of this size: the picture inside any letterbox bars.
Vec2 pictureSize(Size s) {
    Rect p = framing::picture({static_cast<float>(s.w), static_cast<float>(s.h)});
    return {p.w, p.h};
}

TEST_P(ScreenMapping, ScreenAndWorldRoundTripAndTheSafeAreaAlwaysShows) {
    auto [fw, fh] = pictureSize(GetParam());
    GameObject o("Camera");
    auto& cam = o.addComponent<Camera>();
    // Off the origin on purpose: a mapping that ignored the position in both directions would
    // still round trip, but would fail the bounds checks below. At z -10, the depth of 10 used in
    // the loop lands on world z 0.
    o.transform().localPosition = {3, -2, -10};

    for (Vec2 p : {Vec2{0, 0}, Vec2{fw, fh}, Vec2{fw / 2, fh / 2}, Vec2{123.5f, 77.25f}, Vec2{fw - 1, 1}}) {
        Vec3 world = cam.screenToWorld({p.x, p.y, 10}, fw, fh);
        Vec3 back = cam.worldToScreen(world, fw, fh);
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
        EXPECT_NEAR(world.z, 0, 1e-4f);
    }
    // The corners agree with the view's bounds; the 17.8 × 10 safe area is inside it, and the view
    // is exactly as high as it (16:9 and wider) or exactly as wide (narrower).
    Vec3 lo = cam.screenToWorld({0, 0, 0}, fw, fh), hi = cam.screenToWorld({fw, fh, 0}, fw, fh);
    Bounds view = cam.viewBounds(fw, fh);
    EXPECT_NEAR(lo.x, view.min.x, 1e-3f);
    EXPECT_NEAR(hi.y, view.max.y, 1e-3f);
    // 17.78 units, so around a camera at x 3 the view must reach at least from -5.89 to 11.89.
    const float safeW = 10 * 16.0f / 9.0f;
    EXPECT_LE(view.min.x, 3 - safeW / 2 + 1e-3f);
    EXPECT_GE(view.max.x, 3 + safeW / 2 - 1e-3f);
    EXPECT_NEAR((view.min.y + view.max.y) / 2, -2, 1e-3f);
    if (fw / fh >= 16.0f / 9.0f)
        EXPECT_NEAR(hi.y - lo.y, 10, 1e-3f);
    else
        EXPECT_NEAR(hi.x - lo.x, safeW, 1e-3f);
    EXPECT_NEAR((hi.x - lo.x) / (hi.y - lo.y), fw / fh, 1e-3f) << "square pixels";
}

TEST_P(ScreenMapping, RendererDrawsWhereTheCameraSaysWithYUp) {
    auto [w, h] = GetParam();
    std::string error;
    auto target = RenderTarget::offscreen(w, h, error);
    ASSERT_TRUE(target) << error;
    // Rasters are made inside the draw call, so the single frame below already shows the dot.
    SdlRenderer renderer(target->renderer(), test::synchronousRendering());
    SpriteRef white = test::fixtureSprite("white");
    ASSERT_TRUE(white);
    const Rect picture = framing::picture({static_cast<float>(w), static_cast<float>(h)});
    const float fw = picture.w, fh = picture.h;

    // A point in the lower right quarter of the picture; its mirror about the middle row must show
    // the camera's background.
    Vec2 spot{fw * 0.8f, fh * 0.25f};
    SceneManager scenes;
    scenes.setLoader([&](const std::string& name, std::string&) {
        auto s = std::make_unique<Scene>(name);
        auto& camObject = s->root().addChild(std::make_unique<GameObject>("Camera"));
        camObject.transform().localPosition = {-4, 1.5f, -10};
        auto& cam = camObject.addComponent<Camera>();
        // Blue differs from both the white dot and the black bars, so one pixel read tells which
        // of the three was drawn.
        cam.background = {0, 0, 1, 1};
        auto& dot = s->root().addChild(std::make_unique<GameObject>("Dot"));
        // Needs the camera's position set first. At 1920 × 1080 the spot (1536, 270) maps to world
        // (1.33, -1); only x and y are taken, as the dot belongs at z 0.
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
    EXPECT_EQ(Screen::width(), static_cast<int>(fw));
    EXPECT_EQ(Screen::height(), static_cast<int>(fh));
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_EQ(
        SDL_RenderReadPixels(target->renderer(), nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch),
        0);
    // Output pixels, y up.
    auto at = [&](float x, float y) {
        // SDL's rows run from the top, so y 0 reads row h - 1. Rows are stepped by pitch, which
        // may include padding beyond w × 3 bytes.
        int row = h - 1 - static_cast<int>(y);
        auto* p = static_cast<Uint8*>(shot->pixels) + row * shot->pitch + static_cast<int>(x) * 3;
        return test::Rgb{p[0], p[1], p[2]};
    };
    EXPECT_TRUE(test::near(at(picture.x + spot.x, picture.y + spot.y), {255, 255, 255})) << w << "x" << h;
    // For a picture 1080 high the dot is at y 270 and this reads y 810, where an upside-down draw
    // would have put it.
    EXPECT_TRUE(test::near(at(picture.x + spot.x, picture.y + fh - spot.y), {0, 0, 255})) << w << "x" << h;
    if (picture.y > 0) {
        // Letterboxed: black bars above and below, the picture's background between them.
        EXPECT_TRUE(test::near(at(5, 2), {0, 0, 0}));
        EXPECT_TRUE(test::near(at(5, static_cast<float>(h) - 3), {0, 0, 0}));
        EXPECT_TRUE(test::near(at(5, picture.y + 2), {0, 0, 255}));
        EXPECT_TRUE(test::near(at(5, picture.y + fh - 3), {0, 0, 255}));
    }
    SDL_FreeSurface(shot);
    // The screen size is static and drawing changed it, so it is set back for tests that run later
    // in this process.
    Screen::setSize(1920, 1080);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenMapping,
                         ::testing::Values(Size{1920, 1080}, Size{1280, 720}, Size{2560, 1080},
                                           Size{1024, 768}, Size{1600, 1000}, Size{720, 1280},
                                           Size{1000, 1000}),
                         [](const ::testing::TestParamInfo<Size>& size) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence "1920x1080".
                             return std::to_string(size.param.w) + "x" + std::to_string(size.param.h);
                         });

}  // namespace
}  // namespace pm
