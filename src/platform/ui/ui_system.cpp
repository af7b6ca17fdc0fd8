/*
 * Draws the screen canvases and turns the primary pointer into button events. Drawing and hit
 * tests both start from a list of containers, normally those of the engine's scenes. UiPointer
 * remembers the pressed button between frames: step starts a press and lift ends it, with a click
 * only when the release lands on that same button.
 */
#include "platform/ui/ui_system.h"

#include <memory>

#include "platform/app/engine.h"
#include "platform/audio/mixer.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/draw_context.h"
#include "platform/render/render_passes.h"
#include "platform/ui/button.h"
#include "platform/ui/hidden_ui.h"
#include "platform/ui/touch_reach.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"

namespace pm {

namespace {

Vec2 screenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

ui::Hit hitAt(Engine& engine, Vec2 point) {
    auto containers = engine.scenes.containers();
    return ui::hitTest(containers, point, screenSize(), Camera::main());
}

bool responsive(const Button* b) {
    return b && b->interactable && b->isActiveAndEnabled();
}

}  // namespace

void drawCanvases(DrawContext& ctx, std::span<GameObject* const> containers) {
    // The list holds world canvases too; they are passed over here.
    for (Canvas* c : ui::canvasesInDrawOrder(containers))
        if (c->renderMode == Canvas::RenderMode::Screen) ui::draw(ui::layOut(*c, ctx.screenSize()), ctx);
}

void drawCanvases(DrawContext& ctx) {
    if (Engine* e = Engine::current()) drawCanvases(ctx, e->scenes.containers());
}

int addUiRenderPass() {
    return RenderPasses::addUiPass([](DrawContext& ctx) { drawCanvases(ctx); },
                                   [](Scene& scene, DrawContext& ctx) {
                                       GameObject* root = &scene.root();
                                       // The span holds just this scene's root, so the containers
                                       // of the running engine are not drawn.
                                       withHiddenUiShown(*root, [&] { drawCanvases(ctx, {&root, 1}); });
                                   });
}

GameObject* uiObjectAt(Vec2 screenPoint) {
    Engine* e = Engine::current();
    return e ? hitAt(*e, screenPoint).object : nullptr;
}

Rect touchAreaOf(const Button& button) {
    const auto* rect = button.gameObject().getComponent<UiRect>();
    Rect art = rect ? rect->screenRect() : Rect{};
    // Only a rect with neither width nor height counts as empty; one with a single positive side
    // still gets its reach.
    if (art.w <= 0 && art.h <= 0) return {};
    return touchReach(art, touch_reach::kButtonPx, screenSize());
}

void UiPointer::install(Engine& engine) {
    auto pointer = std::make_shared<UiPointer>();
    // The hook shares ownership of the pointer, which keeps pressed_ alive from frame to frame.
    // The engine is held by reference and must outlive the hook.
    engine.pointerPhase.push_back([pointer, &engine] { pointer->step(engine); });
}

void UiPointer::step(Engine& engine) {
    const Input& in = engine.input;
    if (in.pressedThisFrame()) {
        // A press without a release before it means the pointer was lost: close that one first.
        if (Button* old = pressed_.get()) lift(*old, false, in.position(), engine);
        Button* b = hitAt(engine, in.position()).button;
        // Such a press is dropped whole: pressed_ stays empty, so its release does nothing either.
        if (!responsive(b)) return;
        pressed_ = b;
        b->pressed_ = true;
        Event down = b->onPointerDown;  // a handler may destroy the button and its events
        down.invoke();
        return;
    }
    Button* b = pressed_.get();
    if (!b) return;
    if (in.releasedThisFrame())
        lift(*b, true, in.position(), engine);
    else if (!in.held())
        lift(*b, false, in.position(), engine);  // lost without a release (focus went away)
}

// The pressed state is cleared before any handler runs, so a handler sees the press as over. A
// button that stopped responding while held gets neither the up event nor the click.
void UiPointer::lift(Button& button, bool released, Vec2 at, Engine& engine) {
    pressed_.reset();
    button.pressed_ = false;
    if (!responsive(&button)) return;
    // The up handler may destroy or disable the button, so it is looked up and tested again before
    // the click.
    Weak<Button> alive(&button);
    Event up = button.onPointerUp;
    up.invoke();
    Button* b = alive.get();
    // A press that slides off the button and is released elsewhere ends without a click.
    if (!released || !responsive(b) || hitAt(engine, at).button != b) return;
    if (b->clickSound) Mixer::playOneShot(*b->clickSound, 1, b->gameObject().name);
    Event click = b->onClick;
    click.invoke();
}

}  // namespace pm
