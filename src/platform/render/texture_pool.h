// Large textures of one size come and go at every scene switch: each station's backdrop and the
// loading screen's are the same size. Making one costs the renderer a fresh allocation that it clears
// (5 to 7 ms for a 1080p backdrop under Mesa's software GL, in the frame that makes it), dropping one
// an unmap. So a large texture let go is kept a moment, and the next one of its size and format takes
// it instead; one nobody takes goes after kKeepFrames.
//
//     SDL_Texture* t = pool.take(format, w, h);   // kept or new, static access, plain blending
//     pool.give(t);                               // instead of SDL_DestroyTexture
//     pool.endFrame();                            // once a frame
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace pm {

class TexturePool {
  public:
    static constexpr std::size_t kMinBytes = std::size_t{1} << 20;  // smaller ones are cheap to make
    static constexpr long kKeepFrames = 120;                        // a loading screen's time

    explicit TexturePool(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TexturePool();
    TexturePool(const TexturePool&) = delete;
    TexturePool& operator=(const TexturePool&) = delete;

    // A kept texture of that format and size, with its colour, alpha and blend reset; else a new one
    // (null when the renderer cannot make it).
    SDL_Texture* take(std::uint32_t format, int w, int h);
    // Keeps a large texture for later; a small one, or null, goes (or nothing happens) at once.
    void give(SDL_Texture* texture);
    void endFrame();
    // Lets every kept one go now.
    void drain();
    std::size_t bytes() const { return bytes_; }

  private:
    struct Kept {
        SDL_Texture* texture;
        std::uint32_t format;
        int w, h;
        long since;
    };
    SDL_Renderer* renderer_;
    std::vector<Kept> kept_;
    std::size_t bytes_ = 0;
    long frame_ = 0;
};

}  // namespace pm
