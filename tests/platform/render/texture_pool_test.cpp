// A large texture let go at a scene switch is taken by the next one of its size, plain again; nothing
// else is kept, and nothing is kept long.
#include "platform/render/texture_pool.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/render_test_support.h"

namespace pm {
namespace {

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ABGR8888;

TEST(TexturePool, ALargeTextureGoesToTheNextOfItsSizeAndFormatOnly) {
    test::SoftwareTarget target(8, 8);
    TexturePool pool(target.renderer());
    SDL_Texture* backdrop = pool.take(kFormat, 1024, 600);
    ASSERT_TRUE(backdrop);
    SDL_SetTextureColorMod(backdrop, 10, 20, 30);
    SDL_SetTextureAlphaMod(backdrop, 40);
    SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_ADD);
    pool.give(backdrop);
    EXPECT_EQ(pool.bytes(), 1024u * 600 * 4);

    SDL_Texture* other = pool.take(kFormat, 1024, 601);                  // another size
    SDL_Texture* argb = pool.take(SDL_PIXELFORMAT_ARGB8888, 1024, 600);  // another format
    EXPECT_NE(other, backdrop);
    EXPECT_NE(argb, backdrop);
    SDL_Texture* again = pool.take(kFormat, 1024, 600);
    EXPECT_EQ(again, backdrop);
    EXPECT_EQ(pool.bytes(), 0u);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureColorMod(again, &r, &g, &b);
    SDL_GetTextureAlphaMod(again, &a);
    SDL_GetTextureBlendMode(again, &blend);
    EXPECT_EQ(r + g + b + a, 4 * 255);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
    for (SDL_Texture* t : {other, argb, again}) SDL_DestroyTexture(t);
}

TEST(TexturePool, SmallOnesGoAtOnceAndLargeOnesAfterAWhile) {
    test::SoftwareTarget target(8, 8);
    TexturePool pool(target.renderer());
    pool.give(pool.take(kFormat, 64, 64));
    EXPECT_EQ(pool.bytes(), 0u);
    pool.give(nullptr);
    pool.give(pool.take(kFormat, 1024, 600));
    for (long f = 1; f < TexturePool::kKeepFrames; ++f) pool.endFrame();
    EXPECT_GT(pool.bytes(), 0u);
    pool.endFrame();
    EXPECT_EQ(pool.bytes(), 0u);
}

}  // namespace
}  // namespace pm
