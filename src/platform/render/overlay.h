// The immediate-mode overlay: components that implement OverlayDrawer are asked, once per frame after
// the UI, to draw stretched textures in screen pixels (origin bottom-left, y up), each with a colour
// and a depth. Lower depth draws on top; equal depths keep call order. The fader lives here:
//
//     void ScreenFader::onOverlay(OverlayContext& ctx) {
//         Vec2 size = ctx.screenSize();
//         ctx.drawTexture({0, 0, size.x, size.y}, *FadingTexture, tint.withAlpha(a), Depth);
//     }
//
// Like an old GUI callback, onOverlay may be called more than once in a frame: a drawer that changes
// state there (the fader's opacity) must expect it.
#pragma once

#include <vector>

#include "platform/assets/sprite.h"
#include "platform/render/draw_context.h"

namespace pm {

class SceneManager;

class OverlayContext {
  public:
    explicit OverlayContext(Vec2 screenSize) : screenSize_(screenSize) {}

    Vec2 screenSize() const { return screenSize_; }

    // The drawing state the calls without explicit colour and depth use; reset before each drawer.
    Color color = Color::white();
    int depth = 0;

    void drawTexture(const Rect& px, const Sprite& texture, Color tint, int drawDepth);
    void drawTexture(const Rect& px, const Sprite& texture) { drawTexture(px, texture, color, depth); }
    void drawRect(const Rect& px, Color fill, int drawDepth);

    // Draws everything queued so far, deepest first, and forgets it.
    void flush(DrawContext& ctx);

  private:
    struct Item {
        const Sprite* texture;  // null for a plain fill
        Rect px;
        Color color;
        int depth;
    };
    Vec2 screenSize_;
    std::vector<Item> items_;
};

class OverlayDrawer {
  public:
    virtual ~OverlayDrawer() = default;
    virtual void onOverlay(OverlayContext& ctx) = 0;
};

// Asks every enabled OverlayDrawer component of the live objects, in hierarchy order (the keep-alive
// set first), then draws what they queued.
void drawOverlayPass(DrawContext& ctx, SceneManager& scenes);

}  // namespace pm
