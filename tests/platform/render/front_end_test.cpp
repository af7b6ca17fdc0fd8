/*
 * Checks how the front end turns SDL events into the engine's pointer, back key and pause state.
 * The events are filled in by hand and passed straight to FrontEnd::handle, so no real window or
 * event queue takes part. Pointer and key changes are read after frame() has stepped the engine,
 * whereas pausing takes effect as soon as the event is handled.
 */
#include "platform/app/front_end.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/app/window.h"

namespace pm {
namespace {

// SDL events as the window delivers them, fed to the front end one at a time.
struct Events {
    // Owns what handle needs and logs each onPause call in pauses. The callback captures this, so
    // an Events object must stay where it was made.
    Engine engine;
    FrontEnd frontEnd{false};
    std::unique_ptr<RenderTarget> target;
    std::vector<bool> pauses;

    Events() {
        std::string error;
        // 400 × 300 is exactly 4:3, so the picture fills the output and there are no bars to
        // subtract from pointer positions.
        target = RenderTarget::offscreen(400, 300, error);
        frontEnd.onPause = [this](bool p) { pauses.push_back(p); };
    }
    void send(SDL_Event e) { frontEnd.handle(e, engine, *target); }
    // Motion and button events use different members of the SDL_Event union, so the position has
    // to go into the one that matches the type. Passing SDL_TOUCH_MOUSEID as which marks the event
    // as SDL's mouse copy of a touch.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
        }
        send(e);
    }
    // x and y are fractions of the output from its top-left, as SDL reports touches, not pixels.
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        send(e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        send(e);
    }
    void key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        send(e);
    }
    void frame() { engine.step(1.0f / 60); }
};

TEST(FrontEnd, MouseAndFirstFingerBecomeTheYUpPointer) {
    Events ev;
    ev.mouse(SDL_MOUSEBUTTONDOWN, 100, 50);  // window rows run downwards
    ev.frame();
    EXPECT_TRUE(ev.engine.input.pressedThisFrame());
    // Row 50 from the top of 300 is 250 from the bottom.
    EXPECT_EQ(ev.engine.input.position(), (Vec2{100, 250}));
    // The copy SDL makes of a touch is not a second pointer.
    ev.mouse(SDL_MOUSEMOTION, 300, 280, SDL_TOUCH_MOUSEID);
    ev.mouse(SDL_MOUSEBUTTONUP, 120, 60);
    ev.frame();
    EXPECT_TRUE(ev.engine.input.releasedThisFrame());
    EXPECT_EQ(ev.engine.input.position(), (Vec2{120, 240}));

    ev.finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    ev.finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is ignored
    // If this copy were taken as a pointer, the position would be (1, 299) and not the finger's
    // (100, 225).
    ev.mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);
    ev.frame();
    EXPECT_TRUE(ev.engine.input.pressedThisFrame());
    EXPECT_EQ(ev.engine.input.position(), (Vec2{100, 225}));
    // Lifting the ignored finger must not release the pointer, which still belongs to finger 7.
    ev.finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    ev.finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    ev.frame();
    EXPECT_TRUE(ev.engine.input.held());
    EXPECT_EQ(ev.engine.input.position(), (Vec2{200, 150}));
    ev.finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    ev.frame();
    EXPECT_TRUE(ev.engine.input.releasedThisFrame());
}

TEST(FrontEnd, BackKeyAndPausingInTheBackground) {
    Events ev;
    ev.key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
    ev.frame();
    EXPECT_TRUE(ev.engine.input.backPressedThisFrame());
    ev.key(SDL_KEYUP, SDL_SCANCODE_AC_BACK);
    // Escape counts as the back key too. The release and this press fall in one frame, and the key
    // must end up held.
    ev.key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    ev.frame();
    EXPECT_TRUE(ev.engine.input.backHeld());

    ev.mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    ev.frame();
    // Losing focus and being minimised are two separate reasons to pause. Both arrive here, but
    // onPause is called just once.
    ev.window(SDL_WINDOWEVENT_FOCUS_LOST);
    ev.window(SDL_WINDOWEVENT_MINIMIZED);
    double before = ev.engine.time.time;
    ev.frame();
    EXPECT_TRUE(ev.engine.time.paused);
    EXPECT_EQ(ev.engine.time.time, before);  // game time stands still
    EXPECT_FALSE(ev.engine.input.held());    // nothing stays pressed across the break
    ev.window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(ev.engine.time.paused);  // still minimised
    ev.window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(ev.engine.time.paused);
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    ev.send(bg);
    bg.type = SDL_APP_DIDENTERFOREGROUND;
    ev.send(bg);
    // Six events give four calls, because only a change of the paused state is reported: focus and
    // minimise together make the first pair, and the app's move to the background and back makes
    // the second.
    EXPECT_EQ(ev.pauses, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace pm
