// How the rest of the engine drives the UI:
//
//     UiPointer::install(engine);   // once per engine: buttons get the primary pointer
//     addUiRenderPass();            // once per run: screen canvases join the renderer's UI passes
//
// (addUiRenderPass registers drawCanvases(ctx) as a RenderPasses UI pass, with a prepare hook that
// warms a loading scene's UI sprites.)
//
// World-space canvases are Drawables and draw in the world pass like sprites. The pointer pass runs
// in the engine's pointer phase (after update): the topmost raycast target under the pointer
// (screen canvases over world ones; within a canvas, what draws last) decides the button.
#pragma once

#include <span>

#include "platform/core/math.h"
#include "platform/core/weak.h"
#include "platform/render/draw_context.h"

namespace pm {

class Button;
class DrawContext;
class Engine;
class GameObject;

// Draws the screen-space canvases of the running engine's scenes, in order.
void drawCanvases(DrawContext& ctx);
void drawCanvases(DrawContext& ctx, std::span<GameObject* const> containers);

// Registers the screen-space canvases as a UI pass of RenderPasses; returns the pass id.
int addUiRenderPass();

// The UI object that catches the pointer at this screen point (null over no UI): lets game code
// ignore taps that land on a button.
GameObject* uiObjectAt(Vec2 screenPoint);

// What a press on this button is tested against now, in screen pixels: its rect on screen grown to
// its touch reach (touch_reach.h). Empty when it is not laid out (no canvas, not active).
Rect touchAreaOf(const Button& button);

class UiPointer {
  public:
    static void install(Engine& engine);
    // One frame of pointer routing (what the installed hook calls).
    void step(Engine& engine);

  private:
    void lift(Button& button, bool released, Vec2 at, Engine& engine);
    Weak<Button> pressed_;
};

}  // namespace pm
