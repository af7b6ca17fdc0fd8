#include <gtest/gtest.h>

#include "render_test_support.h"

namespace pm {
namespace {

struct Frame {
    std::vector<test::Rgb> pixels;
    std::size_t rasterBytes = 0;
};

// A picture in a wide transparent frame, drawn large (its rasters are trimmed) in every way a
// sprite is drawn: upright, flipped, turned, as a part of a screen image, and as a partly filled
// world image (textured triangles).
Frame drawFramed(bool trim) {
    test::SoftwareTarget target(800, 450);
    SdlRenderer::Options o = test::synchronousRendering();
    o.raster.trimMargins = trim;
    SdlRenderer renderer(target.renderer(), o);
    SpriteRef framed = test::fixtureSprite("framed");
    EXPECT_TRUE(framed);
    GameObject cameraObject("Camera");
    Camera& camera = cameraObject.addComponent<Camera>();
    camera.orthographicSize = 1;
    renderer.beginFrame(&camera);
    renderer.clear({0.1f, 0.1f, 0.1f, 1});
    const Vec2 units = framed->sizeUnits();
    const float k = 2.2f / units.x;  // 2.2 units wide: about 500 px
    renderer.sprite(*framed, Affine2::trs({-0.9f, 0.2f, 0}, 0, {k, k, 1}), Color::white());
    renderer.sprite(*framed, Affine2::trs({0.9f, 0.3f, 0}, 0, {k, k, 1}), {1, 1, 1, 0.8f}, true, false);
    renderer.sprite(*framed, Affine2::trs({0.3f, -0.4f, 0}, 25, {k, k, 1}), Color::white(), false, true);
    renderer.screenSprite(*framed, {520, 20, 260, 180}, Color::white(), {0.3f, 0.2f, 0.6f, 0.7f});
    const float fill = 0.62f;
    const Vertex quad[4] = {{{-1.7f, -0.95f}, Color::white(), {0, 0}},
                            {{-1.7f + 2.2f * fill, -0.95f}, {1, 1, 0.5f, 1}, {fill, 0}},
                            {{-1.7f + 2.2f * fill, 0.59f}, {1, 1, 0.5f, 1}, {fill, 1}},
                            {{-1.7f, 0.59f}, Color::white(), {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    renderer.triangles(framed.get(), quad, idx);
    renderer.endFrame();
    Frame f;
    f.rasterBytes = renderer.rasters().stats().bytes;
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) f.pixels.push_back(target.at(x, y));
    return f;
}

TEST(TrimmedRaster, ADrawnSpritesPixelsLandWhereTheyDidWithItsMarginsCutOff) {
    const Frame whole = drawFramed(false), trimmed = drawFramed(true);
    ASSERT_EQ(whole.pixels.size(), trimmed.pixels.size());
    // SDL's software renderer cuts a copied rectangle's corners to whole pixels, so a quad cut down
    // to a part lands up to two pixels off (a GPU maps it exactly): each pixel must match the whole
    // raster's frame within that distance. A part put in the wrong place would be off by far more.
    const int w = 800, h = 450;
    int misplaced = 0, drawn = 0;
    constexpr int kSlack = 2, kTolerance = 24;
    for (int y = kSlack; y + kSlack < h; ++y)
        for (int x = kSlack; x + kSlack < w; ++x) {
            // Between the darkest and the lightest of the whole frame's pixels nearby: a cut edge
            // filtered at another phase takes a shade between its two sides (a thin line a little
            // darker or lighter).
            int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            for (int dy = -kSlack; dy <= kSlack; ++dy)
                for (int dx = -kSlack; dx <= kSlack; ++dx) {
                    const test::Rgb p = whole.pixels[static_cast<std::size_t>((y + dy) * w + x + dx)];
                    const int c[3] = {p.r, p.g, p.b};
                    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], c[k]), hi[k] = std::max(hi[k], c[k]);
                }
            const test::Rgb got = trimmed.pixels[static_cast<std::size_t>(y * w + x)];
            const int g[3] = {got.r, got.g, got.b};
            bool within = true;
            for (int k = 0; k < 3; ++k)
                within = within && g[k] >= lo[k] - kTolerance && g[k] <= hi[k] + kTolerance;
            if (!within) ++misplaced;
            const test::Rgb was = whole.pixels[static_cast<std::size_t>(y * w + x)];
            if (was.r != 26 || was.g != 26 || was.b != 26) ++drawn;  // not the clear colour
        }
    EXPECT_GT(drawn, 50000) << "the sprites show";
    EXPECT_EQ(misplaced, 0);
    EXPECT_LT(trimmed.rasterBytes, whole.rasterBytes * 6 / 10) << "the frame was most of the raster";
}

}  // namespace
}  // namespace pm
