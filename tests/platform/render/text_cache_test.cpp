// The window's text cache: texts are made on the text thread, never in the frame that asks, and what
// stands in meanwhile is never a wrong word.
#include "platform/render/text_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/assets/asset_paths.h"
#include "render_test_support.h"
#include "support/log_capture.h"

namespace pm {
namespace {

struct AsyncTexts {
    test::SoftwareTarget target{320, 200};
    TextCache cache{target.renderer(), AssetPaths::font(AssetPaths::kTextFont)};
    const TextCache::Place label = TextCache::placeOf(10, 100, 200, 40, TextAlign::Left);

    AsyncTexts() {
        // The font opens on the text thread first; nothing is drawn until it has.
        EXPECT_EQ(get("Playmill"), nullptr);
        finishFrame();
    }
    const TextCache::Block* get(const std::string& text, float height = 30, TextCache::Place place = 0) {
        return cache.get(text, height, 0, TextAlign::Left, place);
    }
    // What the text thread was given is done, and it goes up at the frame's end.
    void finishFrame() {
        cache.waitForTextThread();
        cache.endFrame();
    }
};

TEST(TextCache, ANewTextIsMadeOnTheTextThreadAndShowsFromTheNextFrame) {
    AsyncTexts t;
    EXPECT_EQ(t.get("Playmill"), nullptr);  // asked in this frame: not rendered here
    EXPECT_EQ(t.cache.rendered(), 0);
    t.finishFrame();
    const TextCache::Block* b = t.get("Playmill");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(t.cache.rendered(), 1);
    EXPECT_NEAR(static_cast<float>(b->height) * b->scale, 30, 1);
    EXPECT_GT(b->width, b->height);
}

TEST(TextCache, AChangingLabelKeepsItsOldWordsUntilTheNewOnesAreUp) {
    AsyncTexts t;
    t.get("Loading: 35%", 30, t.label);
    t.finishFrame();
    const TextCache::Block* old = t.get("Loading: 35%", 30, t.label);
    ASSERT_NE(old, nullptr);
    SDL_Texture* oldWords = old->texture;
    t.cache.endFrame();

    // The next frame asks for new words at the same place: the old ones stay until they are made.
    const TextCache::Block* waiting = t.get("Loading: 36%", 30, t.label);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->texture, oldWords);
    // Elsewhere, or at a place that showed nothing last frame, nothing stands in.
    EXPECT_EQ(t.get("Loading: 37%", 30, TextCache::placeOf(10, 10, 200, 40, TextAlign::Left)), nullptr);
    t.finishFrame();

    const TextCache::Block* fresh = t.get("Loading: 36%", 30, t.label);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->texture, oldWords);
}

TEST(TextCache, OldWordsDoNotComeBackAtAPlaceThatWasEmpty) {
    AsyncTexts t;
    t.get("2 2 5 1 4", 30, t.label);
    t.finishFrame();
    ASSERT_NE(t.get("2 2 5 1 4", 30, t.label), nullptr);
    t.cache.endFrame();
    t.cache.endFrame();  // a frame without the label (a gate closed)
    EXPECT_EQ(t.get("7 3 9 1 8", 30, t.label), nullptr);
}

TEST(TextCache, AnotherSizeOfTheSameWordsStandsInAndTheSettledSizeIsMadeOnce) {
    AsyncTexts t;
    t.get("Read");
    t.finishFrame();
    const TextCache::Block* small = t.get("Read", 30);
    ASSERT_NE(small, nullptr);
    SDL_Texture* smallTexture = small->texture;
    const long made = t.cache.rendered();
    t.cache.endFrame();

    // A pop-in grows the label: each size it passes is drawn from the one there is, scaled.
    for (long f = 1; f < TextCache::kSteadyFrames; ++f) {
        const TextCache::Block* b = t.get("Read", 30 + static_cast<float>(f));
        ASSERT_NE(b, nullptr) << f;
        EXPECT_EQ(b->texture, smallTexture) << f;
        EXPECT_NEAR(static_cast<float>(b->lineTexels) * b->scale, 30 + static_cast<float>(f), 0.01f);
        t.finishFrame();
    }
    EXPECT_EQ(t.cache.rendered(), made);
    // The size it stays at is made.
    for (long f = 0; f <= TextCache::kSteadyFrames; ++f) {
        t.get("Read", 60);
        t.finishFrame();
    }
    EXPECT_EQ(t.cache.rendered(), made + 1);
    EXPECT_NE(t.get("Read", 60)->texture, smallTexture);
}

TEST(TextCache, APreparedTextIsReadyTheFirstTimeItIsDrawn) {
    AsyncTexts t;
    t.cache.prewarm("Do you like the game?", 40, 300, TextAlign::Center);
    t.finishFrame();
    const long made = t.cache.rendered();
    EXPECT_NE(t.cache.get("Do you like the game?", 40, 300, TextAlign::Center), nullptr);
    EXPECT_EQ(t.cache.rendered(), made);
}

TEST(TextCache, LargeTextsGoUpInBandsOverSeveralFrames) {
    test::SoftwareTarget target(320, 200);
    TextCache cache(target.renderer(), AssetPaths::font(AssetPaths::kTextFont), {.uploadMsPerFrame = 0});
    cache.warmUp();
    cache.waitForTextThread();
    cache.endFrame();
    // Some 300 px tall lines of a few hundred pixels: well over one band of rows.
    const std::string big = "Playmill\nPlaymill\nPlaymill";
    EXPECT_EQ(cache.get(big, 300, 0, TextAlign::Left), nullptr);
    cache.waitForTextThread();
    int frames = 0;
    while (!cache.get(big, 300, 0, TextAlign::Left) && frames < 100) {
        cache.waitForTextThread();  // whatever this frame asked for is done before it ends
        cache.endFrame();
        ++frames;
    }
    EXPECT_GT(frames, 1);  // at most one band a frame with no time to spare
    EXPECT_LT(frames, 100);
    // Asked for every frame while it went up, it was still made once.
    for (int more = 0; more < 100 && cache.busy(); ++more) {
        cache.waitForTextThread();
        cache.endFrame();
    }
    EXPECT_EQ(cache.rendered(), 1);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(cache.get(big, 280, 0, TextAlign::Left), nullptr);  // and stands in for another size
}

TEST(TextCache, AMissingFontDrawsNothingAndSaysSoOnce) {
    testing::LogCapture log;
    test::SoftwareTarget target(64, 64);
    TextCache cache(target.renderer(), test::renderFixtureDir() + "/no-such-font.ttf", {.synchronous = true});
    EXPECT_EQ(cache.get("Playmill", 30, 0, TextAlign::Left), nullptr);
    EXPECT_EQ(cache.get("Playmill", 30, 0, TextAlign::Left), nullptr);
    EXPECT_FALSE(cache.busy());
    EXPECT_EQ(log.count("no-such-font.ttf: cannot open the font"), 1);
}

}  // namespace
}  // namespace pm
