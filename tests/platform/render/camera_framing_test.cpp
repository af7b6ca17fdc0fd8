// The framing rule on its own: which part of an output is the picture, how much world it shows, and
// where a pointer on the output lands in the picture.
#include "platform/render/camera_framing.h"

#include <gtest/gtest.h>

#include "platform/app/window.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace pm {
namespace {

// One output size in pixels, with the picture rectangle expected inside it. The rectangle's y is
// measured up from the bottom edge of the output.
struct Output {
    const char* name;
    float w, h;
    Rect picture;  // expected, y up
};

TEST(CameraFraming, OnlyOutputsNarrowerThanFourByThreeGetBars) {
    // A narrow output keeps its full width and takes three quarters of it as height. For 1080 ×
    // 1920 that is 810 rows, and half of the 1110 left over puts the picture at y 555. At 641 ×
    // 1000 the height 480.75 becomes 481, and half of the remaining 519 rows goes down to 259.
    const Output cases[] = {
        {"16:9", 1920, 1080, {0, 0, 1920, 1080}},
        {"4:3", 1440, 1080, {0, 0, 1440, 1080}},
        {"21:9", 2520, 1080, {0, 0, 2520, 1080}},
        {"32:9, wider than the backdrops", 3840, 1080, {0, 0, 3840, 1080}},
        {"portrait phone", 1080, 1920, {0, 555, 1080, 810}},
        {"square", 1000, 1000, {0, 125, 1000, 750}},
        {"odd leftover row", 641, 1000, {0, 259, 641, 481}},
    };
    for (const Output& c : cases) {
        Rect p = framing::picture({c.w, c.h});
        // Exact comparison on floats: the picture has to sit on whole pixels, so a tolerance would
        // hide a half-pixel offset such as 259.5.
        EXPECT_EQ(p.x, c.picture.x) << c.name;
        EXPECT_EQ(p.y, c.picture.y) << c.name;
        EXPECT_EQ(p.w, c.picture.w) << c.name;
        EXPECT_EQ(p.h, c.picture.h) << c.name;
    }
}

TEST(CameraFraming, TheSafeAreaShowsWholeFromFourByThreeToTwentyOneByNine) {
    GameObject o("Camera");
    Camera& cam = o.addComponent<Camera>();
    // Away from the origin, so a view that ignored the camera's position would fail the centre
    // checks.
    o.transform().localPosition = {-2, 1, -10};
    struct Case {
        const char* name;
        float w, h;
        // Given for orthographicSize 5 and scaled by size / 5 below. The 16:9 view of 17.778 × 10
        // becomes 12.444 × 7 at size 3.5.
        Vec2 view;  // world units shown
    };
    // Wider than 16:9 the height stays at 10 and the width grows; narrower, the width stays at
    // 17.778 and the height grows to 13.333 at 4:3.
    const Case cases[] = {
        {"4:3", 1440, 1080, {17.778f, 13.333f}},
        {"16:10", 1600, 1000, {17.778f, 11.111f}},
        {"16:9", 1920, 1080, {17.778f, 10}},
        {"21:9", 2520, 1080, {23.333f, 10}},
    };
    for (float size : {5.0f, 3.5f}) {
        cam.orthographicSize = size;
        const Vec2 safe = framing::safeSize(size);
        for (const Case& c : cases) {
            Bounds v = cam.viewBounds(c.w, c.h);
            EXPECT_NEAR(v.size().x, c.view.x * size / 5, 1e-3f) << c.name << " size " << size;
            EXPECT_NEAR(v.size().y, c.view.y * size / 5, 1e-3f) << c.name << " size " << size;
            EXPECT_NEAR(v.center().x, -2, 1e-4f) << c.name;
            EXPECT_NEAR(v.center().y, 1, 1e-4f) << c.name;
            EXPECT_GE(v.size().x, safe.x - 1e-3f) << c.name;
            EXPECT_GE(v.size().y, safe.y - 1e-3f) << c.name;
            EXPECT_NEAR(cam.unitsPerPixel(c.w, c.h), v.size().x / c.w, 1e-6f) << c.name << ": square pixels";
        }
    }
}

TEST(CameraFraming, PointersOnTheOutputLandInThePicture) {
    std::string error;
    auto target = RenderTarget::offscreen(720, 1280, error);  // picture 720 × 540, 370 px bars
    ASSERT_TRUE(target) << error;
    struct Case {
        const char* name;
        Vec2 window;  // rows downwards from the output's top-left (offscreen: points are pixels)
        Vec2 screen;  // y up from the picture's bottom-left
    };
    // Rows are flipped and then measured from the picture's bottom. Row 10 is 1270 up from the
    // output's bottom, less the 370 px bar gives 900. Points in the bars are not clamped, so they
    // come out above 540 or below 0.
    const Case cases[] = {
        {"picture's top-left", {0, 370}, {0, 540}},       {"picture's centre", {360, 640}, {360, 270}},
        {"picture's bottom-right", {720, 910}, {720, 0}}, {"top bar", {100, 10}, {100, 900}},
        {"bottom bar", {100, 1270}, {100, -360}},
    };
    for (const Case& c : cases) {
        Vec2 s = target->windowToScreen(c.window.x, c.window.y);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.name;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.name;
        // Touches come as fractions of the whole output, bars included, and must agree with the
        // window path. The tolerance is wider because the value has been divided and scaled back
        // up in floats.
        Vec2 t = target->touchToScreen(c.window.x / 720, c.window.y / 1280);
        EXPECT_NEAR(t.x, c.screen.x, 1e-2f) << c.name << " (touch)";
        EXPECT_NEAR(t.y, c.screen.y, 1e-2f) << c.name << " (touch)";
    }
}

}  // namespace
}  // namespace pm
