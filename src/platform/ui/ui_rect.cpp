/*
 * Places a rect inside its parent from anchors, size, pivot and the transform's local position,
 * and finds where it ends up on screen. screenRect lays out the whole canvas afresh on each call
 * and picks out its own node, so the answer includes what the parents do to the rect.
 */
#include "platform/ui/ui_rect.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/wiring.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_layout.h"

namespace pm {

Vec2 UiRect::offset() const {
    const Vec3& p = transform().localPosition;
    return {p.x, p.y};
}

void UiRect::setOffset(Vec2 offset) {
    transform().localPosition.x = offset.x;
    transform().localPosition.y = offset.y;
}

Rect UiRect::layoutIn(const Rect& parent) const {
    float ax0 = parent.x + anchorMin.x * parent.w, ax1 = parent.x + anchorMax.x * parent.w;
    float ay0 = parent.y + anchorMin.y * parent.h, ay1 = parent.y + anchorMax.y * parent.h;
    // size adds to the anchor box: across a parent 1000 wide from x 0, anchors 0 and 1 with size.x
    // -40, pivot 0.5 and no offset give w 960 and px 500, so the rect starts at 20.
    float w = ax1 - ax0 + size.x, h = ay1 - ay0 + size.y;
    Vec2 off = offset();
    // The pivot sits at the anchor box's pivot point, moved by the offset.
    float px = ax0 + (ax1 - ax0) * pivot.x + off.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + off.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

Rect UiRect::screenRect() const {
    const Canvas* canvas = ui::canvasOf(gameObject());
    if (!canvas) return {};
    Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    ui::CanvasLayout layout = ui::layOut(*canvas, screen);
    auto node = std::find_if(layout.nodes.begin(), layout.nodes.end(),
                             [&](const ui::Node& n) { return n.object == &gameObject(); });
    // The canvas was found but its layout has no node for this object.
    if (node == layout.nodes.end()) return {};
    return ui::onScreen(layout, node->rect, Camera::main(), screen);
}

void UiRect::wire(Wiring& w) {
    w.vec2("anchorMin", anchorMin);
    w.vec2("anchorMax", anchorMax);
    w.vec2("pivot", pivot);
    w.vec2("size", size);
    // Only a rect stretched between anchors may be smaller than them (an inset); a fixed one may not.
    if ((anchorMin.x == anchorMax.x && size.x < 0) || (anchorMin.y == anchorMax.y && size.y < 0))
        w.error("size", "must not be negative where the anchors meet");
    // The offset is stored in the transform, so it is wired through a local and written back.
    Vec2 off = offset();
    w.vec2("offset", off);
    setOffset(off);
}

}  // namespace pm
