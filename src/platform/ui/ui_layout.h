// Internal to the UI: laying out a canvas's tree for a screen size, drawing it, and finding what the
// pointer is over. Drawing, hit tests and UiRect::screenRect all go through layOut, so what is seen
// is what is tapped.
#pragma once

#include <span>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/draw_context.h"
#include "platform/ui/canvas.h"

namespace pm {
class Button;
class Camera;
}  // namespace pm

namespace pm::ui {

// One laid-out object. Canvas space is screen pixels for a screen canvas and the canvas's own
// reference pixels for a world canvas.
struct Node {
    GameObject* object = nullptr;
    Rect rect;        // in canvas space
    Vec2 pivot;       // of its UiRect
    float scale = 1;  // reference pixels to canvas space (font sizes)
    Color tint;       // from the buttons above (and on) it
};

struct CanvasLayout {
    const Canvas* canvas = nullptr;
    Affine2 toWorld;          // world canvases: canvas space to world units
    std::vector<Node> nodes;  // draw order: the canvas object first, then its tree depth first
};

// The canvases under these containers that draw, in draw order: world ones by sorting layer, order
// and hierarchy; then screen ones by sortingOrder and hierarchy.
std::vector<Canvas*> canvasesInDrawOrder(std::span<GameObject* const> containers);
// The canvas whose tree holds this object, or null.
Canvas* canvasOf(const GameObject& object);

CanvasLayout layOut(const Canvas& canvas, Vec2 screen);
void draw(const CanvasLayout& layout, DrawContext& ctx);

// A rect in canvas space as a box of screen pixels (for a world canvas, the box around it seen
// through `camera`; empty without one).
Rect onScreen(const CanvasLayout& layout, const Rect& rect, const Camera* camera, Vec2 screen);

// The topmost object catching the pointer at a screen point (through `camera` for world canvases;
// null skips them), and the button that the hit belongs to (the nearest enabled one at or above it
// within its canvas), which may be null. Buttons catch near misses too, by their touch reach
// (touch_reach.h): over other art than a button's, the button whose centre is nearest wins.
struct Hit {
    GameObject* object = nullptr;
    Button* button = nullptr;
};
Hit hitTest(std::span<GameObject* const> containers, Vec2 screenPoint, Vec2 screen, const Camera* camera);

}  // namespace pm::ui
