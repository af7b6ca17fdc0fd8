// What the UI asks the renderer to draw: fills, aspect fitting, text sizes, canvas order, and
// world-space canvases.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/recording_draw_context.h"
#include "platform/ui/ui_test_support.h"

namespace pm {
namespace {

using Kind = DrawCall::Kind;

TEST(Image, FillAmountIsKeptWithinZeroAndOneAndDrawsTheLeftPart) {
    GameObject canvas("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& bar = testing::addUi(canvas, "Bar", {1000, 40}, {}, {0.5f, 0.5f});
    Image& image = bar.addComponent<Image>();
    image.sprite = testing::makeSprite("bar_fill", 1000, 40);

    struct Case {
        float set, kept;
    } cases[] = {{-0.5f, 0}, {0, 0}, {0.35f, 0.35f}, {1, 1}, {1.7f, 1}, {NAN, 0}};
    for (const Case& c : cases) {
        image.setFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.kept) << c.set;
        RecordingDrawContext ctx;
        GameObject* root = &canvas;
        drawCanvases(ctx, {&root, 1});
        if (c.kept == 0) {
            EXPECT_TRUE(ctx.calls.empty()) << c.set;
            continue;
        }
        ASSERT_EQ(ctx.calls.size(), 1u) << c.set;
        const DrawCall& d = ctx.calls[0];
        EXPECT_EQ(d.kind, Kind::ScreenSprite);
        EXPECT_FLOAT_EQ(d.px.x, 460);  // the left edge stays put
        EXPECT_FLOAT_EQ(d.px.w, 1000 * c.kept) << c.set;
        EXPECT_FLOAT_EQ(d.uv.w, c.kept) << c.set;
        EXPECT_FLOAT_EQ(d.uv.h, 1);
    }
}

TEST(Image, PreserveAspectFitsTheSpriteAboutThePivotAndTextScalesWithTheCanvas) {
    testing::ScreenSize size(1280, 720);  // scale 2/3
    GameObject canvas("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& icon = testing::addUi(canvas, "Icon", {300, 300}, {}, {0, 0});
    testing::part<UiRect>(icon).pivot = {0, 0};
    Image& image = icon.addComponent<Image>();
    image.sprite = testing::makeSprite("wide", 200, 100);
    image.preserveAspect = true;
    image.color = {1, 0, 0, 1};
    Text& label = testing::addUi(canvas, "Label", {600, 90}).addComponent<Text>();
    label.setText("Loading: 35%");
    label.fontSize = 60;
    label.align = TextAlign::Left;
    label.color = {0, 0, 1, 1};

    RecordingDrawContext ctx;
    ctx.size = {1280, 720};
    GameObject* root = &canvas;
    drawCanvases(ctx, {&root, 1});
    ASSERT_EQ(ctx.calls.size(), 2u);
    const DrawCall& img = ctx.calls[0];
    EXPECT_EQ(img.sprite, "wide");
    EXPECT_EQ(img.color, image.color);
    EXPECT_FLOAT_EQ(img.px.x, 0);
    EXPECT_FLOAT_EQ(img.px.y, 0);  // pivot at the bottom: the spare height is left above
    EXPECT_FLOAT_EQ(img.px.w, 200);
    EXPECT_FLOAT_EQ(img.px.h, 100);
    const DrawCall& txt = ctx.calls[1];
    EXPECT_EQ(txt.kind, Kind::ScreenText);
    EXPECT_EQ(txt.text, "Loading: 35%");
    EXPECT_FLOAT_EQ(txt.height, 40);
    EXPECT_FLOAT_EQ(txt.px.w, 400);
    EXPECT_EQ(txt.align, TextAlign::Left);
    EXPECT_EQ(txt.color, label.color);
}

TEST(Canvas, ScreenCanvasesStackBySortingOrderThenHierarchyAndSkipInactiveParts) {
    GameObject scene("root");
    auto addCanvas = [&](const std::string& name, int order) -> GameObject& {
        GameObject& o = scene.addChild(std::make_unique<GameObject>(name));
        o.addComponent<Canvas>().sortingOrder = order;
        Image& im = testing::addUi(o, name + "Image", {10, 10}).addComponent<Image>();
        im.sprite = testing::makeSprite(name, 10, 10);
        return o;
    };
    addCanvas("Dialog", 10);
    addCanvas("Hud", 0);
    addCanvas("Hud2", 0);
    GameObject& hidden = addCanvas("Hidden", 20);
    hidden.child(0)->setActive(false);
    GameObject& strip = addCanvas("Strip", 50);
    testing::part<Canvas>(strip).renderMode = Canvas::RenderMode::World;
    GameObject& off = addCanvas("Off", 30);
    testing::part<Canvas>(off).setEnabled(false);

    RecordingDrawContext ctx;
    GameObject* root = &scene;
    drawCanvases(ctx, {&root, 1});
    std::vector<std::string> drawn;
    for (auto& c : ctx.calls) drawn.push_back(c.sprite);
    EXPECT_EQ(drawn, (std::vector<std::string>{"Hud", "Hud2", "Dialog"}));
}

TEST(Canvas, WorldCanvasDrawsInWorldUnitsThroughItsTransform) {
    GameObject canvas("Strip");
    Canvas& c = canvas.addComponent<Canvas>();
    c.renderMode = Canvas::RenderMode::World;
    canvas.transform().localPosition = {2, 1, 0};
    canvas.transform().localScale = {2, 2, 1};  // 1 reference px = 0.02 units here
    GameObject& mould = testing::addUi(canvas, "Mould", {100, 50}, {50, 0});
    Image& image = mould.addComponent<Image>();
    image.sprite = testing::makeSprite("mould", 200, 100);  // 2×1 units of its own
    Text& label = testing::addUi(canvas, "Label", {300, 40}, {0, -100}).addComponent<Text>();
    label.setText("3");
    label.fontSize = 40;

    RecordingDrawContext ctx;
    c.draw(ctx);
    ASSERT_EQ(ctx.calls.size(), 2u);
    // The sprite's 2×1 unit quad stretched onto 100×50 px = 2×1 units at the canvas scale, centred
    // 50 px = 1 unit right of the canvas origin.
    const DrawCall& s = ctx.calls[0];
    ASSERT_EQ(s.kind, Kind::Sprite);
    Vec3 centre = s.world.apply({0, 0, 0});
    EXPECT_NEAR(centre.x, 3, 1e-4f);
    EXPECT_NEAR(centre.y, 1, 1e-4f);
    Vec3 corner = s.world.apply({1, 0.5f, 0});  // the sprite's top-right corner in its units
    EXPECT_NEAR(corner.x, 4, 1e-4f);
    EXPECT_NEAR(corner.y, 1.5f, 1e-4f);
    // Text: 40 px tall = 0.4 units before the canvas's own scale, which the matrix carries.
    const DrawCall& t = ctx.calls[1];
    ASSERT_EQ(t.kind, Kind::Text);
    EXPECT_NEAR(t.height * std::hypot(t.world.c, t.world.d), 0.8f, 1e-4f);
    Vec3 at = t.world.apply({0, 0, 0});
    EXPECT_NEAR(at.x, 2, 1e-4f);
    EXPECT_NEAR(at.y, -1, 1e-4f);

    // A partial fill draws the left part as textured triangles.
    image.setFillAmount(0.5f);
    label.setText("");
    RecordingDrawContext partial;
    c.draw(partial);
    ASSERT_EQ(partial.calls.size(), 1u);
    const DrawCall& tri = partial.calls[0];
    ASSERT_EQ(tri.kind, Kind::Triangles);
    EXPECT_EQ(tri.sprite, "mould");
    ASSERT_EQ(tri.vertices.size(), 4u);
    EXPECT_NEAR(tri.vertices[0].position.x, 2, 1e-4f);  // the rect's left edge, at the canvas origin
    EXPECT_NEAR(tri.vertices[1].position.x, 3, 1e-4f);  // half of the 2 units
    EXPECT_NEAR(tri.vertices[2].position.y, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(tri.vertices[1].uv.x, 0.5f);

    // Screen passes do not draw it; the world pass does.
    RecordingDrawContext screen;
    GameObject* root = &canvas;
    drawCanvases(screen, {&root, 1});
    EXPECT_TRUE(screen.calls.empty());
}

}  // namespace
}  // namespace pm
