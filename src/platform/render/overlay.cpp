/*
 * Gathers the enabled overlay drawers of the active objects, lets each queue items into one shared
 * context, then sorts and draws the whole queue in a single flush. Since nothing reaches the
 * screen until every drawer has run, depth orders items across drawers as well as within one.
 */
#include "platform/render/overlay.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/weak.h"

namespace pm {

void OverlayContext::drawTexture(const Rect& px, const Sprite& texture, Color tint, int drawDepth) {
    // Only the sprite's address is queued, so the sprite must stay alive until flush.
    items_.push_back({&texture, px, tint, drawDepth});
}

void OverlayContext::drawRect(const Rect& px, Color fill, int drawDepth) {
    items_.push_back({nullptr, px, fill, drawDepth});
}

void OverlayContext::flush(DrawContext& ctx) {
    // Depths 5, -1, 5 come out as 5, 5, -1, with the two fives in call order.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (const Item& it : items_) {
        if (it.color.a <= 0) continue;
        if (it.texture)
            ctx.screenSprite(*it.texture, it.px, it.color);
        else
            ctx.screenRect(it.px, it.color);
    }
    items_.clear();
}

namespace {

void collectDrawers(GameObject& o, std::vector<Weak<Component>>& out) {
    // An inactive object hides its whole subtree.
    if (!o.activeSelf()) return;
    for (auto& c : o.components())
        if (c->enabled() && dynamic_cast<OverlayDrawer*>(c.get())) out.emplace_back(c.get());
    for (std::size_t i = 0; i < o.childCount(); ++i) collectDrawers(*o.child(i), out);
}

}  // namespace

void drawOverlayPass(DrawContext& ctx, SceneManager& scenes) {
    std::vector<Weak<Component>> drawers;
    for (GameObject* container : scenes.containers()) collectDrawers(*container, drawers);
    if (drawers.empty()) return;
    OverlayContext overlay(ctx.screenSize());
    for (auto& handle : drawers) {
        // A drawer may destroy objects (its own included) while it draws.
        Component* c = handle.get();
        if (!c) continue;
        overlay.color = Color::white();
        overlay.depth = 0;
        // The cast can't fail here: collectDrawers kept only components that passed it.
        dynamic_cast<OverlayDrawer*>(c)->onOverlay(overlay);
    }
    overlay.flush(ctx);
}

}  // namespace pm
