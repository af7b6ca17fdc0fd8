// What one frame draws, in order: the world's drawables (sorting layer, then sorting order, then
// hierarchy order), the UI passes that modules register, the immediate-mode overlay (the fader), and
// the advertising pass last of all. Any DrawContext can be drawn on: the SDL renderer, or a recording
// one in tests.
//
//     int id = RenderPasses::addUiPass([](DrawContext& ctx) { drawCanvases(ctx); });
//     ...
//     RenderPasses::remove(id);
#pragma once

#include <functional>
#include <vector>

#include "platform/render/draw_context.h"

namespace pm {

class Drawable;
class GameObject;
class Scene;
class SceneManager;

// The enabled drawables of active objects under `containers`, in draw order. Hierarchy order is the
// depth-first pre-order of the containers in the order given.
std::vector<const Drawable*> worldDrawOrder(const std::vector<GameObject*>& containers);
// The live ones: the keep-alive set first, then the active scene.
std::vector<const Drawable*> worldDrawOrder(SceneManager& scenes);

class RenderPasses {
  public:
    using Pass = std::function<void(DrawContext&)>;
    // Draws a scene that is not showing yet into a context that only notes what would be drawn, so
    // its art can be made ready before its first frame (the loading screen's time).
    using PreparePass = std::function<void(Scene&, DrawContext&)>;

    // Screen-space passes after the world, in the order added. Each returns an id for remove().
    static int addUiPass(Pass draw, PreparePass prepare = {});
    static int addAdvertisingPass(Pass draw);
    static void remove(int id);

    // The whole frame except clearing the screen (the renderer clears to the camera's background).
    static void drawFrame(DrawContext& ctx, SceneManager& scenes);
    static void drawWorld(DrawContext& ctx, SceneManager& scenes);
    static void drawUi(DrawContext& ctx);
    static void drawAdvertising(DrawContext& ctx);

    // The scene's world drawables and every UI pass's prepare hook, drawn into `ctx`.
    static void prepare(Scene& scene, DrawContext& ctx);
};

}  // namespace pm
