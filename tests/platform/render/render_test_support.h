// Shared by the render tests: fixture sprites, a software-rendered target to read pixels from, and a
// scene with a camera.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/assets/asset_paths.h"
#include "platform/assets/sprite.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace pm::test {

inline std::string renderFixtureDir() {
    return std::string(PLAYMILL_TEST_DIR) + "/fixtures/render";
}

// Reads a fixture SVG through the game's own sprite loader.
inline SpriteRef fixtureSprite(const std::string& name) {
    std::string real = AssetPaths::root(), error;
    Sprite::load("white", error);  // the game's sprite settings are read once, from the real assets
    AssetPaths::setRoot(renderFixtureDir());
    SpriteRef s = Sprite::load(name, error);
    AssetPaths::setRoot(real);
    EXPECT_TRUE(s) << error;
    return s;
}

struct Rgb {
    int r, g, b;
};

// An offscreen surface with SDL's software renderer, as headless runs draw.
class SoftwareTarget {
  public:
    SoftwareTarget(int w, int h) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }

    // The pixel at (x, y) in screen space: origin bottom-left, y up.
    Rgb at(int x, int y) {
        SDL_RenderFlush(renderer_);
        int row = surface_->h - 1 - y;
        auto* p = static_cast<Uint32*>(surface_->pixels) + row * (surface_->pitch / 4) + x;
        Uint8 r, g, b;
        SDL_GetRGB(*p, surface_->format, &r, &g, &b);
        return {r, g, b};
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

inline SdlRenderer::Options synchronousRendering() {
    SdlRenderer::Options o;
    o.raster.synchronous = true;
    return o;
}

inline ::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 8) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

}  // namespace pm::test
