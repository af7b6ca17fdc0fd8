#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene_manager.h"
#include "render_test_support.h"

namespace pm {
namespace {

constexpr test::Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};

// The checks look at a 200 × 200 square showing 2 units of height: 100 px per unit, world (0, 0) at
// its centre. The screen is a little wider than 16:9, where the camera keeps its height, and the
// camera stands off to the right so that the square is its left part.
struct Stage {
    test::SoftwareTarget target{356, 200};
    SdlRenderer renderer{target.renderer(), test::synchronousRendering()};
    GameObject cameraObject{"Camera"};
    Camera& camera = cameraObject.addComponent<Camera>();
    Stage() {
        camera.orthographicSize = 1;
        cameraObject.transform().localPosition = {0.78f, 0, 0};
        renderer.beginFrame(&camera);
        renderer.clear(Color::black());
    }
};

struct Orientation {
    const char* name;
    bool flipX, flipY;
    float turn;
    Vec3 scale;
    test::Rgb topLeft, topRight, bottomLeft, bottomRight;
};

TEST(SdlRenderer, SpritesKeepTheirOrientationFlipsAndTurns) {
    SpriteRef quadrants = test::fixtureSprite("quadrants");  // 1 unit: red TL, green TR, blue BL, yellow BR
    ASSERT_TRUE(quadrants);
    const Orientation cases[] = {
        {"as drawn", false, false, 0, {1, 1, 1}, kRed, kGreen, kBlue, kYellow},
        {"flipX", true, false, 0, {1, 1, 1}, kGreen, kRed, kYellow, kBlue},
        {"flipY", false, true, 0, {1, 1, 1}, kBlue, kYellow, kRed, kGreen},
        {"mirrored by scale", false, false, 0, {-1, 1, 1}, kGreen, kRed, kYellow, kBlue},
        {"turned 90 anticlockwise", false, false, 90, {1, 1, 1}, kGreen, kYellow, kRed, kBlue},
        {"turned 90 clockwise", false, false, -90, {1, 1, 1}, kBlue, kRed, kYellow, kGreen},
        {"turned 90 and flipped", true, false, 90, {1, 1, 1}, kRed, kBlue, kGreen, kYellow},
        {"turned 180", false, false, 180, {1, 1, 1}, kYellow, kBlue, kGreen, kRed},
    };
    for (const auto& c : cases) {
        Stage stage;
        stage.renderer.sprite(*quadrants, Affine2::trs({0, 0, 0}, c.turn, c.scale), Color::white(), c.flipX,
                              c.flipY);
        EXPECT_TRUE(test::near(stage.target.at(75, 125), c.topLeft)) << c.name;
        EXPECT_TRUE(test::near(stage.target.at(125, 125), c.topRight)) << c.name;
        EXPECT_TRUE(test::near(stage.target.at(75, 75), c.bottomLeft)) << c.name;
        EXPECT_TRUE(test::near(stage.target.at(125, 75), c.bottomRight)) << c.name;
        EXPECT_TRUE(test::near(stage.target.at(20, 100), {0, 0, 0})) << c.name;
    }
}

TEST(SdlRenderer, TintAlphaSubRectanglesAndTriangles) {
    SpriteRef quadrants = test::fixtureSprite("quadrants");
    SpriteRef white = test::fixtureSprite("white");
    ASSERT_TRUE(quadrants && white);
    Stage stage;
    // Half-transparent red over black.
    stage.renderer.screenSprite(*white, {0, 0, 50, 50}, {1, 0, 0, 0.5f});
    EXPECT_TRUE(test::near(stage.target.at(25, 25), {128, 0, 0}));
    // The bottom-left quarter of the picture (v up), stretched over a wide rectangle.
    stage.renderer.screenSprite(*quadrants, {100, 0, 100, 40}, Color::white(), {0, 0, 0.5f, 0.5f});
    EXPECT_TRUE(test::near(stage.target.at(110, 5), kBlue));
    EXPECT_TRUE(test::near(stage.target.at(190, 35), kBlue));
    // Plain fill, then plain triangles in world units with their own colours.
    stage.renderer.screenRect({0, 150, 50, 50}, {0, 1, 0, 1});
    EXPECT_TRUE(test::near(stage.target.at(25, 175), kGreen));
    const Vertex tri[3] = {
        {{-0.2f, 0.2f}, {1, 1, 0, 1}, {}}, {{0.2f, 0.2f}, {1, 1, 0, 1}, {}}, {{0, 0.6f}, {1, 1, 0, 1}, {}}};
    stage.renderer.triangles(nullptr, tri, {});
    EXPECT_TRUE(test::near(stage.target.at(100, 130), kYellow));
    // Textured triangles (a particle's quad): v up like every other call.
    const Vertex quad[4] = {{{0.3f, -0.9f}, Color::white(), {0, 0}},
                            {{0.9f, -0.9f}, Color::white(), {1, 0}},
                            {{0.9f, -0.3f}, Color::white(), {1, 1}},
                            {{0.3f, -0.3f}, Color::white(), {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    stage.renderer.triangles(quadrants.get(), quad, idx);
    EXPECT_TRUE(test::near(stage.target.at(140, 55), kRed));     // top-left of the quad
    EXPECT_TRUE(test::near(stage.target.at(180, 20), kYellow));  // bottom-right
}

TEST(SdlRenderer, GeometrySharingATextureGoesInOneDrawCallInOrder) {
    SpriteRef quadrants = test::fixtureSprite("quadrants"), white = test::fixtureSprite("white");
    ASSERT_TRUE(quadrants && white);
    test::SoftwareTarget target(356, 200);
    SdlRenderer::Options o = test::synchronousRendering();
    o.batchGeometry = true;  // as a GPU renderer draws
    o.atlas = false;         // each sprite a texture of its own
    SdlRenderer renderer(target.renderer(), o);
    GameObject cameraObject("Camera");
    Camera& camera = cameraObject.addComponent<Camera>();
    camera.orthographicSize = 1;
    cameraObject.transform().localPosition = {0.78f, 0, 0};
    renderer.beginFrame(&camera);
    renderer.clear(Color::black());
    // Three of a kind in a row: one call. Each keeps its own corners (its indices follow its vertices).
    for (float x : {-0.5f, 0.5f, 1.5f})
        renderer.sprite(*quadrants, Affine2::trs({x, 0, 0}, 0, {0.9f, 0.9f, 1}), Color::white());
    renderer.screenSprite(*white, {0, 0, 30, 30}, {0, 0, 1, 1});  // another texture: a call of its own
    renderer.screenRect({40, 0, 10, 10}, {0, 1, 0, 1});           // two plain rectangles: one
    renderer.screenRect({60, 0, 10, 10}, {0, 1, 0, 1});
    renderer.sprite(*quadrants, Affine2::trs({-0.725f, 0.225f, 0}, 0, {0.3f, 0.3f, 1}), Color::white());
    renderer.endFrame();
    EXPECT_EQ(renderer.drawCalls(), 5);  // the clear, then four runs
    for (int centre : {50, 150, 250}) {
        EXPECT_TRUE(test::near(target.at(centre - 22, 140), kRed)) << centre;
        EXPECT_TRUE(test::near(target.at(centre + 22, 78), kYellow)) << centre;
    }
    EXPECT_TRUE(test::near(target.at(15, 15), {0, 0, 255}));  // the white square, tinted blue
    EXPECT_TRUE(test::near(target.at(65, 5), kGreen));
    // The last, small one is drawn over the first large one's red corner: the order holds.
    EXPECT_TRUE(test::near(target.at(35, 115), kYellow));
}

// SDL's software renderer cuts a copied rectangle's left edge and its width to whole pixels, each on
// its own: a picture from 53.37 to 1025.37 px ended at 1024 while its neighbour began at 1025, and
// the clear colour showed between them (station 2's street at 4:3).
TEST(SdlRenderer, BackdropsEdgeToEdgeJoinWithoutASeamAtAnyFraction) {
    SpriteRef tile = test::fixtureSprite("tile");  // grey edge to edge
    ASSERT_TRUE(tile);
    test::SoftwareTarget target(1440, 40);
    SdlRenderer renderer(target.renderer(), test::synchronousRendering());
    for (float left : {53.36932f, 0.5f, 10.99f, 7.25f}) {
        renderer.beginFrame(nullptr);
        renderer.clear(Color::black());
        const float join = left + 971.99994f;
        renderer.screenSprite(*tile, {left, 0, join - left, 40}, Color::white());
        renderer.screenSprite(*tile, {join, 0, 400, 40}, Color::white());
        renderer.endFrame();
        for (int col = static_cast<int>(join) - 3; col <= static_cast<int>(join) + 3; ++col)
            EXPECT_TRUE(test::near(target.at(col, 20), {128, 128, 128}, 2))
                << "left " << left << " col " << col;
    }
}

TEST(SdlRenderer, TilesPlacedEdgeToEdgeJoinWithoutASeam) {
    SpriteRef tile = test::fixtureSprite("tile");  // 1.2 × 1 units, rasterised 128 × 106.7: a part row
    ASSERT_TRUE(tile);
    for (float scale : {1.0f, 0.9f, 1.37f}) {
        Stage stage;
        // Stacked: the join crosses the picture's short side, where the raster ends in a part row.
        for (float y : {-0.5f * scale, 0.5f * scale})
            stage.renderer.sprite(*tile, Affine2::trs({0, y, 0}, 0, {scale, scale, 1}), Color::white());
        for (int row = 97; row <= 103; ++row)
            EXPECT_TRUE(test::near(stage.target.at(100, row), {128, 128, 128}, 2))
                << "scale " << scale << " row " << row;
        // Side by side: the long side's last column.
        Stage across;
        for (float x : {-0.6f * scale, 0.6f * scale})
            across.renderer.sprite(*tile, Affine2::trs({x, 0, 0}, 0, {scale, scale, 1}), Color::white());
        for (int col = 97; col <= 103; ++col)
            EXPECT_TRUE(test::near(across.target.at(col, 100), {128, 128, 128}, 2))
                << "scale " << scale << " col " << col;
    }
}

TEST(SdlRenderer, TextIsTintedInsideItsBoxAndChangingLabelsStayBounded) {
    Stage stage;
    stage.renderer.screenText("Playmill", {0, 0, 200, 60}, 40, {1, 0.5f, 0, 1}, TextAlign::Center);
    int lit = 0, outside = 0;
    for (int y = 0; y < 200; y += 2)
        for (int x = 0; x < 200; x += 2) {
            test::Rgb p = stage.target.at(x, y);
            if (p.r < 200) continue;
            if (y > 60) ++outside;
            ++lit;
            EXPECT_LE(std::abs(p.g * 2 - p.r), 12) << x << "," << y;  // orange, not white
        }
    EXPECT_GT(lit, 40);
    EXPECT_EQ(outside, 0);
    Vec2 size = stage.renderer.measureText("Playmill", 40);
    EXPECT_NEAR(size.y, 40, 1);
    EXPECT_GT(size.x, 100);

    for (int percent = 0; percent <= 300; ++percent)
        stage.renderer.screenText("Loading: " + std::to_string(percent) + "%", {0, 100, 200, 50}, 30,
                                  Color::white(), TextAlign::Left);
    EXPECT_LE(stage.renderer.texts().size(), 96u);
    // Large labels are bounded by their texels too (each of these is about a quarter megabyte).
    for (int percent = 0; percent <= 100; ++percent)
        stage.renderer.screenText("Loading: " + std::to_string(percent) + "%", {0, 0, 2000, 200}, 160,
                                  Color::white(), TextAlign::Left);
    EXPECT_LE(stage.renderer.texts().bytes(), std::size_t{4} << 20);
    EXPECT_GT(stage.renderer.texts().size(), 1u);
    // Texts not drawn for a while go; the one still drawn stays.
    for (long f = 0; f <= TextCache::kKeepUnusedFrames + 1; ++f) {
        stage.renderer.screenText("Ready", {0, 0, 200, 50}, 30, Color::white(), TextAlign::Left);
        stage.renderer.endFrame();
    }
    EXPECT_EQ(stage.renderer.texts().size(), 1u);
}

TEST(SdlRenderer, AQuickFirstFrameRendersNoTextAndTheNextDoes) {
    test::SoftwareTarget target(200, 100);
    SdlRenderer::Options o = test::synchronousRendering();
    o.raster.quickFirstFrame = true;  // as a window starts: the fader covers the first frame
    SdlRenderer renderer(target.renderer(), o);
    for (int frame = 1; frame <= 2; ++frame) {
        renderer.beginFrame(nullptr);
        renderer.screenText("Playmill", {0, 0, 200, 60}, 40, Color::white(), TextAlign::Center);
        EXPECT_EQ(renderer.texts().size(), frame == 1 ? 0u : 1u) << frame;
        renderer.endFrame();
    }
}

TEST(SdlRenderer, WorldTextSitsOnItsAnchor) {
    Stage stage;
    // Right-aligned at world (0.9, 0.5): ends left of x = 190 px, centred on the row y = 150.
    stage.renderer.text("Hi", Affine2::trs({0.9f, 0.5f, 0}, 0, {1, 1, 1}), 0.4f, Color::white(),
                        TextAlign::Right);
    int minX = 200, maxX = 0, minY = 200, maxY = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (stage.target.at(x, y).r > 128) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_LE(maxX, 190);
    EXPECT_GE(maxX, 180);
    EXPECT_LT(minX, 170);
    EXPECT_GE(minY, 128);
    EXPECT_LE(maxY, 172);
    EXPECT_NEAR((minY + maxY) / 2.0, 150, 8);
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

struct ClearCase {
    const char* name;
    const char* sprite;
    float scale;  // of a sprite sized to the view's height
    float alpha;
    bool cleared;
};

TEST(SdlRenderer, TheClearIsSkippedOnlyUnderAnOpaquePictureCoveringTheView) {
    const ClearCase cases[] = {
        {"opaque, covering", "backdrop", 1.2f, 1, false},
        {"opaque, smaller than the view", "backdrop", 0.8f, 1, true},
        {"opaque, drawn half transparent", "backdrop", 1.2f, 0.5f, true},
        {"covering, rounded transparent corners", "wide", 2.5f, 1, true},
    };
    for (const auto& c : cases) {
        SpriteRef s = test::fixtureSprite(c.sprite);
        ASSERT_TRUE(s);
        Stage stage;  // cleared to black, waiting for the first thing drawn
        // Last frame's pixels, which a skipped clear leaves under the picture.
        SDL_SetRenderDrawColor(stage.target.renderer(), 255, 0, 255, 255);
        SDL_RenderClear(stage.target.renderer());
        float h = 2 * c.scale, w = h * s->widthPx / s->heightPx;
        Vec2 units = s->sizeUnits();
        stage.renderer.sprite(*s, Affine2::trs({0.78f, 0, 0}, 0, {w / units.x, h / units.y, 1}),
                              {1, 1, 1, c.alpha});
        stage.renderer.endFrame();
        EXPECT_EQ(stage.renderer.drawCalls(), c.cleared ? 2 : 1) << c.name;
        // Nothing of the last frame shows, whether or not the clear was made.
        for (int x = 0; x < stage.target.width(); x += 7)
            for (int y = 0; y < stage.target.height(); y += 7) {
                test::Rgb p = stage.target.at(x, y);
                ASSERT_FALSE(p.r > 200 && p.g < 50 && p.b > 200) << c.name << " at " << x << ", " << y;
            }
    }
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// A picture larger than the view is cut down to it before SDL sees it. The cut corners come out of
// interpolation a hair off a rectangle; SDL's software renderer draws anything that is not exactly a
// rectangle as triangles, and its triangles overflow on a texture this large (torn, upside-down
// stripes, or a crash). The case is a backdrop segment as station 3 draws it at 1080p.
TEST(SdlRenderer, APictureCutAtTheViewsEdgesIsDrawnWhole) {
    SpriteRef tall = test::fixtureSprite("tall");  // red above, blue below
    ASSERT_TRUE(tall);
    test::SoftwareTarget target(1920, 1080);
    SdlRenderer renderer(target.renderer(), test::synchronousRendering());
    for (float shift : {0.0f, 0.37f, 13.21f, -41.7f}) {
        renderer.beginFrame(nullptr);
        renderer.clear(Color::black());
        renderer.screenSprite(*tall, {-390 + shift, -216 + shift, 1296, 1512}, Color::white());
        renderer.endFrame();
        const float middle = -216 + shift + 756;  // where red meets blue
        for (int x : {10, 300, 800}) {
            EXPECT_TRUE(test::near(target.at(x, static_cast<int>(middle) + 40), kRed)) << shift << " x " << x;
            EXPECT_TRUE(test::near(target.at(x, static_cast<int>(middle) - 40), kBlue))
                << shift << " x " << x;
            EXPECT_TRUE(test::near(target.at(x, 1070), kRed)) << shift << " x " << x;
            EXPECT_TRUE(test::near(target.at(x, 10), kBlue)) << shift << " x " << x;
        }
    }
}

}  // namespace
}  // namespace pm
