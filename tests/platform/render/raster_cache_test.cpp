#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "render_test_support.h"
#include "support/log_capture.h"

namespace pm {
namespace {

using testing::LogCapture;

SpriteRasterCache::Options asyncOptions() {
    SpriteRasterCache::Options o;
    o.workers = 2;
    return o;
}

// Draws a sprite at one size for long enough that the cache makes that size (one that comes and goes
// within a few frames is drawn with what exists); returns the last frame's raster.
SpriteRasterCache::Raster drawSteadily(SpriteRasterCache& cache, const Sprite& s, float px) {
    for (long f = 0; f < SpriteRasterCache::kSteadyFrames; ++f) {
        cache.get(s, px);
        cache.endFrame();
    }
    return cache.get(s, px);
}

TEST(RasterCache, BucketsAreTheNextStepOfRootTwoThenOfItsRootUpToTheCap) {
    for (float p = 1; p < 9000; p *= 1.093f) {
        int px = SpriteRasterCache::bucketPixels(SpriteRasterCache::bucketFor(p));
        EXPECT_GE(px + 0.5f, std::min(p, 4096.0f)) << p;
        // Large rasters are most of the memory: above 1024 px the step is a quarter octave.
        float step = p > 1024 ? std::sqrt(std::sqrt(2.0f)) : std::sqrt(2.0f);
        EXPECT_LE(px, std::max(p, 4.0f) * step + 1) << p;
        EXPECT_LE(px, 4096) << p;
    }
    for (int b = SpriteRasterCache::bucketFor(4); b < SpriteRasterCache::bucketFor(4096); ++b)
        EXPECT_LT(SpriteRasterCache::bucketPixels(b), SpriteRasterCache::bucketPixels(b + 1)) << b;
    // Sizes close together share a raster; a step of √2 makes a new one.
    EXPECT_EQ(SpriteRasterCache::bucketFor(700), SpriteRasterCache::bucketFor(720));
    EXPECT_NE(SpriteRasterCache::bucketFor(700), SpriteRasterCache::bucketFor(700 * 1.42f));
    // A sprite stretched unevenly is rasterised for its more demanding axis.
    Sprite s;
    s.widthPx = 64;
    s.heightPx = 32;
    EXPECT_FLOAT_EQ(SpriteRasterCache::longSideFor(s, 1920, 1080), 2160);  // 1080 / 32 × 64
}

TEST(RasterCache, SynchronousCacheMakesTheSharpRasterAtOnce) {
    test::SoftwareTarget target(8, 8);
    SpriteRasterCache::Options o;
    o.synchronous = true;
    SpriteRasterCache cache(target.renderer(), o);
    SpriteRef backdrop = test::fixtureSprite("backdrop");
    ASSERT_TRUE(backdrop);
    auto r = cache.get(*backdrop, 1920);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.width, 2048);
    EXPECT_EQ(r.height, 1152);
    EXPECT_FALSE(cache.busy());
    // The same bucket is reused, not made again.
    cache.get(*backdrop, 1900);
    EXPECT_EQ(cache.stats().rasterised, 1);
}

TEST(RasterCache, LargeSpritesShowAStandInWhileAWorkerMakesThem) {
    test::SoftwareTarget target(8, 8);
    SpriteRasterCache cache(target.renderer(), asyncOptions());
    SpriteRef backdrop = test::fixtureSprite("backdrop");
    SpriteRef small = test::fixtureSprite("quadrants");
    ASSERT_TRUE(backdrop && small);

    auto first = cache.get(*backdrop, 1920);
    ASSERT_TRUE(first);  // never nothing: a quick small raster
    EXPECT_EQ(first.width, 256);
    cache.prepareNow();
    EXPECT_FALSE(cache.busy());
    cache.pump();
    auto sharp = cache.get(*backdrop, 1920);
    EXPECT_EQ(sharp.width, 2048);

    // A zoom to the next size shows the nearest ready one until it is done.
    auto zoomed = drawSteadily(cache, *backdrop, 2896);
    EXPECT_EQ(zoomed.width, 2048);
    cache.prepareNow();
    EXPECT_EQ(cache.get(*backdrop, 2896).width, 2896);

    // Small ones are made on the spot, within the frame's time for them.
    cache.endFrame();
    EXPECT_EQ(cache.get(*small, 100).width, 128);
}

TEST(RasterCache, AWorkersRasterGoesUpInBandsAndShowsOnlyWhenWhole) {
    test::SoftwareTarget target(8, 8);
    SpriteRasterCache::Options o = asyncOptions();
    o.uploadMsPerFrame = 0;  // one band a frame
    SpriteRasterCache cache(target.renderer(), o);
    SpriteRef backdrop = test::fixtureSprite("backdrop");
    ASSERT_TRUE(backdrop);
    ASSERT_EQ(cache.get(*backdrop, 1920).width, 256);  // the stand-in
    cache.waitForWorkers();
    const std::size_t surface = std::size_t{2048} * 1152 * 4;
    EXPECT_EQ(cache.stats().inFlightBytes, surface);  // done, not up yet: still memory
    int frames = 0;
    while (cache.get(*backdrop, 1920).width != 2048 && frames < 1000) {
        EXPECT_TRUE(cache.busy());
        EXPECT_EQ(cache.get(*backdrop, 1920).width, 256);  // never a half-uploaded texture
        cache.endFrame();
        cache.pump();
        ++frames;
    }
    EXPECT_GT(frames, 4);  // 9 MiB does not go up in one frame
    EXPECT_LT(frames, 1000);
    EXPECT_FALSE(cache.busy());
    EXPECT_EQ(cache.stats().inFlightBytes, 0u);  // its surface went with its last band

    // Whoever needs it at once (a screenshot) gets the rest of the bands in one go.
    drawSteadily(cache, *backdrop, 2896);
    cache.waitForWorkers();
    cache.pump();
    cache.prepareNow();
    EXPECT_EQ(cache.get(*backdrop, 2896).width, 2896);
    EXPECT_FALSE(cache.busy());
}

TEST(RasterCache, AZoomOrPopInDrawsTheRastersItHasAndMakesTheSizeItSettlesAt) {
    test::SoftwareTarget target(8, 8);
    SpriteRasterCache cache(target.renderer(), asyncOptions());
    SpriteRef backdrop = test::fixtureSprite("backdrop");
    ASSERT_TRUE(backdrop);
    cache.get(*backdrop, 1920);
    cache.prepareNow();
    const long made = cache.stats().rasterised;
    cache.setViewMoving(true);
    for (float px = 1920; px < 4000; px *= 1.05f) {
        EXPECT_EQ(cache.get(*backdrop, px).width, 2048) << px;
        cache.endFrame();
    }
    EXPECT_EQ(cache.stats().pending, 0);
    EXPECT_EQ(cache.stats().rasterised, made);
    cache.setViewMoving(false);
    // A pop-in (the camera still, the sprite's own size animating) makes none of its sizes either.
    for (float px = 1000; px < 4000; px *= 1.1f) {
        EXPECT_EQ(cache.get(*backdrop, px).width, 2048) << px;
        cache.endFrame();
    }
    EXPECT_EQ(cache.stats().rasterised, made);
    // The size the view stays at is made once it has been drawn for a moment.
    EXPECT_EQ(drawSteadily(cache, *backdrop, 3900).width, 2048);
    cache.prepareNow();
    EXPECT_EQ(cache.get(*backdrop, 3900).width, 4096);
    EXPECT_EQ(cache.stats().rasterised, made + 1);
}

TEST(RasterCache, AFrameWithNoTimeLeftLeavesSmallRastersAndStandInsToTheWorkers) {
    test::SoftwareTarget target(8, 8);
    SpriteRasterCache::Options o = asyncOptions();
    o.mainThreadMsPerFrame = 0;  // as a switch frame that has spent its share
    SpriteRasterCache cache(target.renderer(), o);
    SpriteRef small = test::fixtureSprite("quadrants"), backdrop = test::fixtureSprite("backdrop");
    ASSERT_TRUE(small && backdrop);
    EXPECT_FALSE(cache.get(*small, 100));  // nothing this frame, and no wait
    EXPECT_FALSE(cache.get(*backdrop, 1920));
    EXPECT_TRUE(cache.busy());
    cache.endFrame();
    cache.prepareNow();  // the workers finish
    EXPECT_EQ(cache.get(*small, 100).width, 128);
    EXPECT_GE(cache.get(*backdrop, 1920).width, 256);  // the sharp one, or its stand-in
    EXPECT_EQ(cache.stats().pending, 0);
}

TEST(RasterCache, AQuickFirstFrameMakesNothingOnTheMainThreadAndTheNextFrameCatchesUp) {
    test::SoftwareTarget target(8, 8);
    SpriteRasterCache::Options o = asyncOptions();
    o.quickFirstFrame = true;
    o.workers = 1;
    SpriteRasterCache cache(target.renderer(), o);
    SpriteRef small = test::fixtureSprite("quadrants"), backdrop = test::fixtureSprite("backdrop");
    ASSERT_TRUE(small && backdrop);
    EXPECT_FALSE(cache.get(*backdrop, 1920));  // not even a stand-in: the start does not wait for it
    EXPECT_EQ(cache.stats().rasterised, 0);
    cache.endFrame();
    EXPECT_EQ(cache.get(*small, 100).width, 128);  // from the second frame on, as usual
}

TEST(RasterCache, PrewarmedScenesAreReadyBeforeTheirFirstFrame) {
    test::SoftwareTarget target(1920, 1080);
    SdlRenderer::Options o;
    o.raster = asyncOptions();
    SdlRenderer renderer(target.renderer(), o);
    SpriteRef backdrop = test::fixtureSprite("backdrop");
    ASSERT_TRUE(backdrop);
    Scene next("Next");
    next.root().addChild(std::make_unique<GameObject>("Camera")).addComponent<Camera>();
    next.root().addChild(std::make_unique<GameObject>("Backdrop")).addComponent<SpriteRenderer>().sprite =
        backdrop;

    renderer.prepare(next);  // as the loading screen does, while another scene shows
    renderer.prepareNow();
    auto stats = renderer.rasters().stats();
    EXPECT_EQ(stats.pending, 0);
    EXPECT_EQ(stats.textures, 1u);
    // 19.2 units wide at 108 px per unit: 2073.6 px, the nearest bucket (2048), made without a
    // stand-in.
    EXPECT_EQ(renderer.rasters().get(*backdrop, 2073.6f).width, 2048);
}

TEST(RasterCache, NoRasterIsLargerThanTheScreenCanUse) {
    test::SoftwareTarget target(8, 8);
    SpriteRasterCache::Options o;
    o.synchronous = true;
    SpriteRasterCache cache(target.renderer(), o);
    SpriteRef backdrop = test::fixtureSprite("backdrop"), quadrants = test::fixtureSprite("quadrants");
    ASSERT_TRUE(backdrop && quadrants);
    // A camera zoomed in five times on a 1280 × 720 window: the backdrop would want 9600 px.
    cache.setScreen(1280, 720);
    EXPECT_EQ(cache.get(*backdrop, 9600).width, 1722);  // two screens' worth of pixels (1.35 long sides)
    EXPECT_EQ(cache.get(*backdrop, 1800).width, 1722);  // a backdrop past the screen's sides is not
    // Nor more than two screens' worth of pixels, for a square one: 1303 px at most, so 1218.
    EXPECT_EQ(cache.get(*quadrants, 9600).width, 1218);
    cache.setScreen(3840, 2160);
    EXPECT_EQ(cache.get(*backdrop, 9600).width, 4096);  // a 4K screen still gets the largest
    // Large rasters take the nearest quarter-octave step: never drawn more than 9% larger than made.
    for (float px = 1100; px < 4000; px *= 1.07f) {
        float made = static_cast<float>(cache.get(*backdrop, px).width);
        EXPECT_GE(made * std::pow(2.0f, 0.125f) + 1, px) << px;
        EXPECT_LE(made, px * std::pow(2.0f, 0.125f) + 1) << px;
    }
    // A flat sprite is made at its own size, however large it is drawn.
    auto flat = std::make_shared<Sprite>(*quadrants);
    flat->flat = true;
    auto r = cache.get(*flat, 3000);
    EXPECT_EQ(std::max(r.width, r.height), SpriteRasterCache::bucketPixels(SpriteRasterCache::bucketFor(
                                               std::max(flat->widthPx, flat->heightPx))));
}

TEST(RasterCache, ABackdropIsMadeAtItsDensity) {
    test::SoftwareTarget target(8, 8);
    SpriteRasterCache::Options o;
    o.synchronous = true;
    SpriteRasterCache cache(target.renderer(), o);
    cache.setScreen(1920, 1080);
    SpriteRef backdrop = test::fixtureSprite("backdrop");
    ASSERT_TRUE(backdrop);
    auto soft = std::make_shared<Sprite>(*backdrop);
    soft->density = 0.75f;
    // Drawn 1722 px wide, it is made 1291 px wide: the nearest step, 1218 (a sharp one is 1722).
    EXPECT_EQ(cache.get(*backdrop, 1722).width, 1722);
    EXPECT_EQ(cache.get(*soft, 1722).width, 1218);
    // Small ones too: 600 px drawn is 450 made, whose step up is 512.
    EXPECT_EQ(std::max(cache.get(*soft, 600).width, cache.get(*soft, 600).height), 512);
}

TEST(RasterCache, AZoomPastManyBucketsKeepsTheCacheWithinItsBudget) {
    test::SoftwareTarget target(8, 8);
    SpriteRasterCache::Options o;
    o.synchronous = true;
    SpriteRasterCache defaults(target.renderer(), o);
    defaults.setScreen(640, 360);  // four screens' worth is below the floor
    EXPECT_EQ(defaults.budget(), std::size_t{16} << 20);
    defaults.setScreen(1920, 1080);
    EXPECT_EQ(defaults.budget(), std::size_t{4} * 1920 * 1080 * 4);

    o.budgetBytes = 8u << 20;
    SpriteRasterCache cache(target.renderer(), o);
    cache.setScreen(2000, 1000);
    SpriteRef backdrop = test::fixtureSprite("backdrop");
    ASSERT_TRUE(backdrop);
    for (float px = 600; px < 4000; px *= 1.05f) {
        cache.get(*backdrop, px);
        std::size_t drawn = cache.get(*backdrop, px).width * std::size_t{4} * cache.get(*backdrop, px).height;
        cache.endFrame();
        // What this frame drew stays; the buckets the zoom went past go once over budget.
        EXPECT_LE(cache.stats().bytes, std::max(o.budgetBytes, drawn)) << px;
    }
    EXPECT_GT(cache.stats().rasterised, 5);  // the zoom did pass through many buckets
}

TEST(RasterCache, DroppedMidRasterItsWorkersFinishAlone) {
    // Quitting drops the cache while workers still rasterise large art; they must not touch it.
    SpriteRef backdrop = test::fixtureSprite("backdrop");
    ASSERT_TRUE(backdrop);
    {
        test::SoftwareTarget target(8, 8);
        SpriteRasterCache cache(target.renderer(), asyncOptions());
        for (float px : {4096.0f, 2896.0f, 2048.0f, 1448.0f}) cache.prewarm(*backdrop, px);
    }
    // Meanwhile a new cache works as usual (and gives the old workers time to finish).
    test::SoftwareTarget target(8, 8);
    SpriteRasterCache cache(target.renderer(), asyncOptions());
    for (float px : {4096.0f, 2896.0f}) cache.prewarm(*backdrop, px);
    cache.prepareNow();
    EXPECT_EQ(cache.get(*backdrop, 4096).width, 4096);
    EXPECT_EQ(cache.stats().rasterised, 2);
}

TEST(RasterCache, ASceneSwitchForgetsWhatOnlyTheScenesGoneUsed) {
    test::SoftwareTarget target(8, 8);
    SpriteRasterCache::Options o;
    o.synchronous = true;
    SpriteRasterCache cache(target.renderer(), o);
    SpriteRef menu = test::fixtureSprite("quadrants"), shared = test::fixtureSprite("white"),
              station = test::fixtureSprite("wide"), next = test::fixtureSprite("backdrop");
    ASSERT_TRUE(menu && shared && station && next);
    auto frame = [&](std::initializer_list<SpriteRef> drawn) {
        for (auto& s : drawn) cache.get(*s, 100);
        cache.endFrame();
    };
    frame({menu, shared});
    frame({menu, shared});
    // The station loads: it is prepared (its art, the shared sprite included), then drawn.
    cache.prewarm(*station, 100);
    cache.prewarm(*shared, 100);
    cache.prepareNow();
    cache.sceneChanged();
    frame({station});  // the shared sprite is not on screen this frame, but the station uses it
    EXPECT_EQ(cache.stats().textures, 2u);
    EXPECT_FALSE(cache.broken(*menu));
    // The next scene is warmed while the station shows; the switch after keeps it too.
    cache.prewarm(*next, 100);
    cache.prepareNow();
    frame({station, shared});
    EXPECT_EQ(cache.stats().textures, 3u);
    long made = cache.stats().rasterised;
    frame({shared, station});
    EXPECT_EQ(cache.stats().rasterised, made);  // kept, not made again
    // A switch with nothing prepared forgets all but what its first frame draws.
    cache.sceneChanged();
    frame({next});
    EXPECT_EQ(cache.stats().textures, 1u);
    cache.get(*menu, 100);
    EXPECT_EQ(cache.stats().rasterised, made + 1);  // the menu's art was gone: made again
}

TEST(RasterCache, TexturesNotDrawnThisFrameGoFirstWhenOverBudget) {
    test::SoftwareTarget target(8, 8);
    SpriteRasterCache::Options o;
    o.synchronous = true;
    o.budgetBytes = 1;
    SpriteRasterCache cache(target.renderer(), o);
    SpriteRef a = test::fixtureSprite("quadrants"), b = test::fixtureSprite("wide");
    ASSERT_TRUE(a && b);
    cache.get(*a, 100);
    cache.endFrame();  // over budget, but drawn this frame: kept
    EXPECT_EQ(cache.stats().textures, 1u);
    cache.get(*b, 100);
    cache.endFrame();
    EXPECT_EQ(cache.stats().textures, 1u);
    EXPECT_TRUE(cache.get(*b, 100));
    EXPECT_EQ(cache.stats().rasterised, 2);  // b was not made again

    // What a preparation asked for since the scene changed is kept, drawn or not: the scene's own
    // art, and the next scene's that the loading screen warms.
    SpriteRef next = test::fixtureSprite("backdrop");
    ASSERT_TRUE(next);
    cache.sceneChanged();
    cache.endFrame();
    cache.prewarm(*next, 300);
    cache.prepareNow();
    for (int i = 0; i < 3; ++i) {
        cache.get(*a, 100);
        cache.endFrame();
    }
    long made = cache.stats().rasterised;
    EXPECT_TRUE(cache.get(*next, 300));
    EXPECT_EQ(cache.stats().rasterised, made);  // still there, not made again
    cache.get(*b, 100);
    EXPECT_EQ(cache.stats().rasterised, made + 1);  // b was neither: it went
}

TEST(RasterCache, BrokenAndMissingSvgsAreReportedOnceAndDrawNothing) {
    LogCapture log;
    SpriteRef broken = test::fixtureSprite("broken");  // its size reads fine; its content does not
    ASSERT_TRUE(broken);
    auto missing = std::make_shared<Sprite>(*broken);
    missing->name = "gone";
    missing->path = test::renderFixtureDir() + "/sprites/gone.svg";

    for (bool synchronous : {true, false}) {
        test::SoftwareTarget target(512, 512);  // a screen large enough for rasters of 512 px and up
        SdlRenderer::Options o;
        o.raster = asyncOptions();
        o.raster.synchronous = synchronous;
        SdlRenderer renderer(target.renderer(), o);
        SceneManager scenes;
        scenes.setLoader([&](const std::string& name, std::string&) {
            auto s = std::make_unique<Scene>(name);
            s->root().addChild(std::make_unique<GameObject>("Camera")).addComponent<Camera>().background =
                Color::black();
            auto add = [&](SpriteRef sprite, float scale) {
                auto& o2 = s->root().addChild(std::make_unique<GameObject>(sprite->name));
                o2.transform().localScale = {scale, scale, 1};
                o2.addComponent<SpriteRenderer>().sprite = sprite;
            };
            add(broken, 1);
            add(missing, 40);  // large: the worker's path
            return s;
        });
        scenes.loadScene("Broken");
        scenes.finishPendingLoad();
        renderer.prepare(*scenes.activeScene());
        for (int frame = 0; frame < 3; ++frame) {
            renderer.drawFrame(scenes);
            renderer.prepareNow();
        }
        EXPECT_FALSE(renderer.preparing());
        EXPECT_TRUE(test::near(target.at(32, 32), {0, 0, 0}));
        EXPECT_EQ(log.mentioning("broken.svg"), 1) << "synchronous " << synchronous;
        EXPECT_EQ(log.mentioning("gone.svg"), 1) << "synchronous " << synchronous;
        log.lines.clear();
    }
}

}  // namespace
}  // namespace pm
