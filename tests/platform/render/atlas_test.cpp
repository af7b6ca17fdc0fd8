#include <gtest/gtest.h>

#include <random>

#include "platform/render/atlas_packer.h"
#include "render_test_support.h"

namespace pm {
namespace {

bool overlap(const AtlasPacker::Place& a, const AtlasPacker::Place& b, int pad) {
    return a.page == b.page && a.x - pad < b.x + b.w + pad && b.x - pad < a.x + a.w + pad &&
           a.y - pad < b.y + b.h + pad && b.y - pad < a.y + a.h + pad;
}

TEST(AtlasPacker, PlacesStayOnTheirPageApartWithTheirPadding) {
    AtlasPacker packer({.pagePixels = 512, .maxPages = 3, .padding = 2});
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(4, 180);
    std::vector<AtlasPacker::Place> placed;
    for (int i = 0; i < 60; ++i) {
        const int w = side(random), h = side(random);
        auto at = packer.place(w, h);
        if (!at) break;  // every page full
        EXPECT_EQ(at->w, w);
        EXPECT_EQ(at->h, h);
        EXPECT_GE(at->x, 2);
        EXPECT_GE(at->y, 2);
        EXPECT_LE(at->x + w + 2, 512);
        EXPECT_LE(at->y + h + 2, 512);
        for (const auto& other : placed) EXPECT_FALSE(overlap(*at, other, 2)) << i;
        placed.push_back(*at);
    }
    EXPECT_GT(placed.size(), 20u);
    // A page is filled before the next one opens.
    EXPECT_EQ(placed.front().page, 0);
    EXPECT_EQ(packer.pagesInUse(), 3);
}

TEST(AtlasPacker, AFullPageOpensTheNextUntilThereAreNoMore) {
    AtlasPacker packer({.pagePixels = 64, .maxPages = 2, .padding = 2});
    EXPECT_FALSE(packer.place(61, 10)) << "wider than a page with its padding";
    EXPECT_FALSE(packer.place(0, 10));
    auto first = packer.place(60, 60);  // exactly a page
    auto second = packer.place(60, 60);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->page, 0);
    EXPECT_EQ(second->page, 1);
    EXPECT_FALSE(packer.place(1, 1)) << "both pages are full";
}

TEST(AtlasPacker, AReleasedPlaceIsReusedAndAnEmptiedPageStartsAfresh) {
    AtlasPacker packer({.pagePixels = 128, .maxPages = 1, .padding = 2});
    auto a = packer.place(60, 60), b = packer.place(60, 60), c = packer.place(60, 60),
         d = packer.place(60, 60);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_FALSE(packer.place(60, 60)) << "four fill the page";
    EXPECT_FALSE(packer.release(*b)) << "others still live on the page";
    auto smaller = packer.place(50, 40);  // fits in b's box
    ASSERT_TRUE(smaller);
    EXPECT_EQ(smaller->x, b->x);
    EXPECT_EQ(smaller->y, b->y);
    EXPECT_FALSE(packer.place(60, 60)) << "the box is taken whole";
    // Giving the smaller one back returns the whole box.
    packer.release(*smaller);
    EXPECT_TRUE(packer.place(60, 60));
    for (const auto& p : {*a, *c, *d}) packer.release(p);
    EXPECT_EQ(packer.places(0), 1);
    EXPECT_EQ(packer.pagesInUse(), 1);
    AtlasPacker emptied({.pagePixels = 128, .maxPages = 1, .padding = 2});
    auto only = emptied.place(124, 124);
    ASSERT_TRUE(only);
    EXPECT_TRUE(emptied.release(*only)) << "its last place emptied the page";
    EXPECT_EQ(emptied.pagesInUse(), 0);
    EXPECT_TRUE(emptied.place(124, 124)) << "the whole page is free again";
}

TEST(AtlasPacker, ArtPlacedTogetherSharesThePageTheLastPlaceWentOn) {
    AtlasPacker packer({.pagePixels = 128, .maxPages = 3, .padding = 2});
    auto early = packer.place(40, 40);
    auto large = packer.place(124, 100);  // no room on the first page: a second one
    ASSERT_TRUE(early && large);
    ASSERT_EQ(large->page, 1);
    // The first page has more room, but what comes next goes with the last.
    auto next = packer.place(30, 10);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->page, 1);
    // A page emptied meanwhile is not preferred over one holding something.
    packer.release(*large);
    packer.release(*next);
    auto after = packer.place(30, 10);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->page, 0);
}

// The same frame drawn with every sprite in a texture of its own and with the atlas: sprites at
// several sizes, flipped and turned, a stretched flat square, a sub-rectangle and textured triangles,
// side by side so that any bleeding from a neighbour on the page would show.
void drawScene(SdlRenderer& renderer, Camera& camera) {
    SpriteRef quadrants = test::fixtureSprite("quadrants"), white = test::fixtureSprite("white");
    SpriteRef tile = test::fixtureSprite("tile");
    ASSERT_TRUE(quadrants && white && tile);
    renderer.beginFrame(&camera);
    renderer.clear(Color::black());
    renderer.sprite(*quadrants, Affine2::trs({-0.5f, 0.4f, 0}, 0, {0.9f, 0.9f, 1}), Color::white());
    renderer.sprite(*quadrants, Affine2::trs({0.45f, 0.4f, 0}, 0, {0.37f, 0.37f, 1}), Color::white(), true);
    renderer.sprite(*quadrants, Affine2::trs({1.2f, 0.3f, 0}, 30, {0.6f, 0.6f, 1}), Color::white(), false,
                    true);
    for (float x : {-0.6f, 0.6f})
        renderer.sprite(*tile, Affine2::trs({x, -0.5f, 0}, 0, {1, 1, 1}), Color::white());
    renderer.screenSprite(*white, {300, 10, 50, 180}, {0.2f, 0.6f, 1, 1});
    renderer.screenSprite(*quadrants, {250, 150, 40, 40}, Color::white(), {0.5f, 0.5f, 0.5f, 0.5f});
    const Vertex quad[4] = {{{1.3f, -0.9f}, Color::white(), {0, 0}},
                            {{1.7f, -0.9f}, Color::white(), {1, 0}},
                            {{1.7f, -0.5f}, Color::white(), {1, 1}},
                            {{1.3f, -0.5f}, Color::white(), {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    renderer.triangles(quadrants.get(), quad, idx);
    renderer.endFrame();
}

TEST(SpriteAtlas, AFrameDrawnFromAtlasPagesMatchesOneFromTexturesOfTheirOwn) {
    std::vector<std::vector<test::Rgb>> frames;
    std::vector<int> calls;
    for (bool atlas : {false, true}) {
        test::SoftwareTarget target(356, 200);
        SdlRenderer::Options o = test::synchronousRendering();
        o.batchGeometry = true;
        o.atlas = atlas;
        SdlRenderer renderer(target.renderer(), o);
        GameObject cameraObject("Camera");
        Camera& camera = cameraObject.addComponent<Camera>();
        camera.orthographicSize = 1;
        cameraObject.transform().localPosition = {0.78f, 0, 0};
        drawScene(renderer, camera);
        calls.push_back(renderer.drawCalls());
        auto st = renderer.rasters().stats();
        EXPECT_EQ(st.atlasPages, atlas ? 1 : 0);
        EXPECT_EQ(st.atlasRasters, atlas ? 5 : 0);  // quadrants at four sizes, the tile, the square
        std::vector<test::Rgb> pixels;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) pixels.push_back(target.at(x, y));
        frames.push_back(std::move(pixels));
    }
    int worst = 0, differing = 0;
    for (std::size_t i = 0; i < frames[0].size(); ++i) {
        const test::Rgb a = frames[0][i], b = frames[1][i];
        int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        worst = std::max(worst, d);
        if (d > 2) ++differing;
    }
    EXPECT_EQ(worst, 0) << differing << " pixels differ by more than 2";
    EXPECT_EQ(calls[1], 2) << "the clear, then one call for everything on the page";
    EXPECT_GT(calls[0], calls[1]);
}

TEST(SpriteAtlas, PagesCountWholeInTheBudgetAndGoWithTheirLastRaster) {
    test::SoftwareTarget target(8, 8);
    SpriteRasterCache::Options o;
    o.synchronous = true;
    o.atlas = true;
    o.atlasPagePixels = 256;
    SpriteRasterCache cache(target.renderer(), o);
    SpriteRef quadrants = test::fixtureSprite("quadrants"), white = test::fixtureSprite("white");
    ASSERT_TRUE(quadrants && white);
    auto a = cache.get(*quadrants, 100), b = cache.get(*white, 40);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a.texture, b.texture) << "one page";
    EXPECT_EQ(cache.stats().bytes, 256u * 256u * 4u);
    EXPECT_EQ(cache.stats().textures, 1u);
    // Its place on the page, and the picture's exact end within it.
    EXPECT_GT(a.uMax, a.u0);
    EXPECT_NEAR((a.uMax - a.u0) * 256, a.width * 1.0f, 0.5f);
    EXPECT_NE(a.u0 + a.v0, b.u0 + b.v0);
    cache.endFrame();
    // A new scene drawing only the white square: the picture goes, the page stays for the square.
    cache.sceneChanged();
    cache.get(*white, 40);
    cache.endFrame();
    EXPECT_EQ(cache.stats().atlasRasters, 1);
    EXPECT_EQ(cache.stats().atlasPages, 1);
    // And one drawing nothing: the page goes too.
    cache.sceneChanged();
    cache.endFrame();
    EXPECT_EQ(cache.stats().atlasPages, 0);
    EXPECT_EQ(cache.stats().bytes, 0u);
    // Too large for a page: a texture of its own.
    auto large = cache.get(*quadrants, 300);
    ASSERT_TRUE(large);
    EXPECT_EQ(cache.stats().atlasPages, 0);
    EXPECT_FLOAT_EQ(large.u0, 0);
}

}  // namespace
}  // namespace pm
