// Canvas scaling and UiRect layout: where things land on screens of other sizes and shapes.
#include <gtest/gtest.h>

#include "platform/ui/ui_test_support.h"

namespace pm {
namespace {

void expectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

TEST(CanvasScale, ExpandKeepsTheWholeDesignOnScreenAndMatchBlends) {
    using M = Canvas::ScaleMode;
    struct Case {
        float w, h;
        M mode;
        float match, expected;
    } cases[] = {
        {1920, 1080, M::Expand, 0, 1},         {3840, 2160, M::Expand, 0, 2},
        {1280, 720, M::Expand, 0, 2.0f / 3},   {2560, 1080, M::Expand, 0, 1},  // 21:9: room at the sides
        {1440, 1080, M::Expand, 0, 0.75f},     {2048, 1536, M::Expand, 0, 1.0667f},  // 4:3 tablets
        {1080, 1920, M::Expand, 0, 0.5625f},                                         // portrait
        {2560, 1080, M::Match, 1, 1},          {2560, 1080, M::Match, 0, 1.3333f},
        {2560, 1080, M::Match, 0.5f, 1.1547f},  // the geometric mean of 4/3 and 1
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::scaleFor({c.w, c.h}, c.mode, c.match), c.expected, 1e-3f)
            << c.w << "x" << c.h << " mode " << static_cast<int>(c.mode) << " match " << c.match;
}

TEST(UiRect, AnchoredElementsFollowTheirEdgesOnEveryScreen) {
    GameObject canvas("Canvas");
    canvas.addComponent<Canvas>();
    // A corner button: anchored top-right, pivot top-right, 20 px in from both edges.
    UiRect& corner = testing::part<UiRect>(testing::addUi(canvas, "Corner", {200, 100}, {-20, -20}, {1, 1}));
    corner.pivot = {1, 1};
    // A bar along the bottom: stretched between the bottom corners, 50 px margins, 80 px tall.
    UiRect& bar = testing::part<UiRect>(testing::addUi(canvas, "Bar", {-100, 80}, {0, 10}));
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    // A centred panel, a little right of centre.
    UiRect& panel = testing::part<UiRect>(testing::addUi(canvas, "Panel", {400, 200}, {100, 0}));

    struct Case {
        int w, h;
        Rect corner, bar, panel;
    } cases[] = {
        {1920, 1080, {1700, 960, 200, 100}, {50, 10, 1820, 80}, {860, 440, 400, 200}},
        {2560, 1080, {2340, 960, 200, 100}, {50, 10, 2460, 80}, {1180, 440, 400, 200}},
        {1280,
         720,
         {1133.333f, 640, 133.333f, 66.667f},
         {33.333f, 6.667f, 1213.333f, 53.333f},
         {573.333f, 293.333f, 266.667f, 133.333f}},
        {1440, 1080, {1275, 990, 150, 75}, {37.5f, 7.5f, 1365, 60}, {645, 465, 300, 150}},
        {1080,
         1920,
         {956.25f, 1852.5f, 112.5f, 56.25f},
         {28.125f, 5.625f, 1023.75f, 45},
         {483.75f, 903.75f, 225, 112.5f}},
    };
    for (const Case& c : cases) {
        testing::ScreenSize size(c.w, c.h);
        std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        expectRect(corner.screenRect(), c.corner, "corner at " + at);
        expectRect(bar.screenRect(), c.bar, "bar at " + at);
        expectRect(panel.screenRect(), c.panel, "panel at " + at);
    }
}

TEST(UiRect, OffsetIsTheLocalPositionAndScaleWorksAboutThePivot) {
    testing::ScreenSize size(1920, 1080);
    GameObject canvas("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& panel = testing::addUi(canvas, "Panel", {800, 400});
    // A close button in the panel's top-right corner.
    GameObject& close = testing::addUi(panel, "Close", {100, 50}, {}, {1, 1});
    testing::part<UiRect>(close).pivot = {1, 1};
    UiRect& closeRect = testing::part<UiRect>(close);

    expectRect(closeRect.screenRect(), {1260, 690, 100, 50}, "unscaled");
    // A panel popping in at half size keeps its centre, and its corner button stays in its corner.
    panel.transform().localScale = {0.5f, 0.5f, 1};
    expectRect(testing::part<UiRect>(panel).screenRect(), {760, 440, 400, 200}, "panel at half size");
    expectRect(closeRect.screenRect(), {1110, 615, 50, 25}, "button at half size");

    // Moving the transform (what a local-move tween does) moves the rect, children with it.
    panel.transform().localScale = Vec3::one();
    panel.transform().localPosition.x = -430;
    EXPECT_EQ(testing::part<UiRect>(panel).offset().x, -430);
    expectRect(closeRect.screenRect(), {830, 690, 100, 50}, "after paging the panel");

    // An object without a UiRect fills its parent (at its own local position).
    GameObject& fill = panel.addChild(std::make_unique<GameObject>("Fill"));
    GameObject& inner = testing::addUi(fill, "Inner", {10, 10}, {}, {0, 0});
    expectRect(testing::part<UiRect>(inner).screenRect(), {130 - 5, 340 - 5, 10, 10},
               "through a plain object");
}

}  // namespace
}  // namespace pm
