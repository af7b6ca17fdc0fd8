// The bare SDL program that tools/perf.sh measures the game against: the game's hints, a 1280×720
// (or --window WxH) resizable window with an accelerated vsync renderer (or, with --headless, the software
// renderer on a 1920×1080 surface), presenting --frames N frames. With --svg FILE it also rasterises that SVG
// to fill the screen once and draws it every frame, as a game with one backdrop would.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    bool headless = false;
    long frames = 1;
    std::string svg;
    int w = 0, h = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--headless"))
            headless = true;
        else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--svg") && i + 1 < argc)
            svg = argv[++i];
        else if (!std::strcmp(argv[i], "--window") && i + 1 < argc &&
                 std::sscanf(argv[++i], "%dx%d", &w, &h) == 2)
            continue;
        else {
            std::fprintf(stderr, "usage: %s [--headless] [--frames N] [--svg FILE] [--window WxH]\n",
                         argv[0]);
            return 2;
        }
    }
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | (headless ? 0u : SDL_INIT_VIDEO)) != 0) {
        std::fprintf(stderr, "baseline: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (w <= 0 || h <= 0) w = headless ? 1920 : 1280, h = headless ? 1080 : 720;
    if (headless) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    } else {
        window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window
                       ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                       : nullptr;
    }
    if (!renderer) {
        std::fprintf(stderr, "baseline: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* backdrop = nullptr;
    if (!svg.empty()) {
        SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
        SDL_Surface* picture = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!picture) {
            std::fprintf(stderr, "baseline: %s: %s\n", svg.c_str(), IMG_GetError());
            return 1;
        }
        backdrop = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_FreeSurface(picture);
    }
    for (long f = 0; f < frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 127, 211, 247, 255);
        SDL_RenderClear(renderer);
        if (backdrop) SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    if (backdrop) SDL_DestroyTexture(backdrop);
    SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
