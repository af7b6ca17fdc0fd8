// Where frames are drawn: a resizable window with an accelerated renderer (software when none can
// be had), or, headless, an offscreen surface with SDL's software renderer and no window at all.
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace pm {

struct WindowOptions {
    int width = 1280, height = 720;  // in window points (a HiDPI screen has more pixels)
    bool vsync = true;
    bool fullscreen = false;
    std::string title = "Playmill";
    std::string iconPath;  // an SVG; empty or missing: no icon
};

class RenderTarget {
  public:
    // Needs SDL's video subsystem. Null with `error` set when no window or renderer can be made.
    static std::unique_ptr<RenderTarget> window(const WindowOptions& options, std::string& error);
    // Needs no video subsystem at all.
    static std::unique_ptr<RenderTarget> offscreen(int width, int height, std::string& error);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* sdlWindow() const { return window_; }  // null offscreen
    bool headless() const { return window_ == nullptr; }
    bool vsynced() const { return vsynced_; }

    void present();
    // The window's icon, read once its first picture is up (nobody sees it before).
    void showIcon();
    void toggleFullscreen();
    // The drawing surface in pixels (the window's drawable size, HiDPI included).
    Vec2 outputSize() const;
    // A point in window coordinates (points, rows downwards) in screen pixels: y up, from the
    // picture's bottom-left corner (the output less any letterbox bars; camera_framing.h).
    Vec2 windowToScreen(float x, float y) const;
    // The same for a touch, given as 0..1 of the output from its top-left corner.
    Vec2 touchToScreen(float x, float y) const;

  private:
    RenderTarget() = default;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsynced_ = false;
    std::string iconPath_;  // until shown
};

}  // namespace pm
