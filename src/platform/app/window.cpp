/*
 * Creates and owns the SDL objects that frames are drawn with, and converts pointer positions into
 * the picture's coordinates. One factory builds around a window, the other around a surface in
 * memory, and the remaining methods work with either. Both factories hold the half-built object in
 * a unique_ptr, so an early return releases whatever was already made.
 */
#include "platform/app/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/camera_framing.h"

namespace pm {

namespace {

void setIcon(SDL_Window* w, const std::string& path) {
    if (path.empty() || !std::filesystem::exists(path)) return;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return;
    SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 64, 64);
    // The SVG loader leaves the stream open, so it is closed here whether or not an image came
    // back.
    SDL_RWclose(rw);
    if (!icon) return;
    SDL_SetWindowIcon(w, icon);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::window(const WindowOptions& o, std::string& error) {
    // The front end has set the hints (linear filtering among them).
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<RenderTarget> t(new RenderTarget);
    t->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                  o.height, flags);
    if (!t->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(t->window_, 320, 240);
    t->iconPath_ = o.iconPath;
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    t->renderer_ = SDL_CreateRenderer(t->window_, -1, rflags);
    if (!t->renderer_) {
        logLine(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        t->renderer_ = SDL_CreateRenderer(t->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!t->renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    // A renderer may come without the vsync that was asked for, and the software fallback does not
    // request it, so the answer is read back from the renderer itself. If the query fails, the
    // flag stays false.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(t->renderer_, &info) == 0)
        t->vsynced_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return t;
}

std::unique_ptr<RenderTarget> RenderTarget::offscreen(int width, int height, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    std::unique_ptr<RenderTarget> t(new RenderTarget);
    t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!t->surface_) {
        error = std::string("cannot make the offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_);
    if (!t->renderer_) {
        error = std::string("cannot create the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    return t;
}

// The renderer goes first because it draws into the surface or window. Pointers may be null, after
// a failed factory call or because a target has only one of the two.
RenderTarget::~RenderTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

void RenderTarget::present() {
    SDL_RenderPresent(renderer_);
}

void RenderTarget::showIcon() {
    if (window_ && !iconPath_.empty()) setIcon(window_, iconPath_);
    iconPath_.clear();
}

void RenderTarget::toggleFullscreen() {
    if (!window_) return;
    // This SDL flag spans several bits and shares one with plain fullscreen, so the whole mask is
    // compared.
    bool full =
        (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Vec2 RenderTarget::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Scales points to pixels, flips y, then subtracts the picture's corner. With a 1280x720 window
// and a 2560x1440 output both factors are 2, so (100, 50) becomes (200, 1340) before the
// subtraction. Offscreen, or for a zero window size, the factor is 1.
Vec2 RenderTarget::windowToScreen(float x, float y) const {
    Vec2 out = outputSize();
    int ww = static_cast<int>(out.x), wh = static_cast<int>(out.y);
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    float kx = ww > 0 ? out.x / static_cast<float>(ww) : 1, ky = wh > 0 ? out.y / static_cast<float>(wh) : 1;
    Rect p = framing::picture(out);
    return {x * kx - p.x, out.y - y * ky - p.y};
}

Vec2 RenderTarget::touchToScreen(float x, float y) const {
    Vec2 out = outputSize();
    Rect p = framing::picture(out);
    return {x * out.x - p.x, (1 - y) * out.y - p.y};
}

}  // namespace pm
