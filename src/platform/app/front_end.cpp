#include "platform/app/front_end.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/app/window.h"
#include "platform/core/log.h"

namespace pm {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// SDL, finding no display, settles on a video driver that shows nothing, and the game would run
// unseen. True when `driver` is such a one and `requested` (SDL_VIDEODRIVER: empty, a name or a
// comma-separated list, case ignored, as SDL reads it) does not name it.
bool standInVideoUnasked(std::string_view driver, std::string_view requested) {
    if (!sameName(driver, "offscreen") && !sameName(driver, "dummy")) return false;
    while (!requested.empty()) {
        std::size_t comma = requested.find(',');
        if (sameName(requested.substr(0, comma), driver)) return false;
        requested = comma == std::string_view::npos ? std::string_view() : requested.substr(comma + 1);
    }
    return true;
}

// With no Wayland display to reach (no WAYLAND_DISPLAY and no runtime folder for its socket), trying
// Wayland can only fail, and its library says so on stderr in words that mislead ("XDG_RUNTIME_DIR is
// invalid"). Returns the drivers SDL would try, without it; empty when Wayland may be there.
std::string driversWithoutUnreachableWayland() {
    const char* display = SDL_getenv("WAYLAND_DISPLAY");
    const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    if ((display && *display) || (runtime && *runtime && std::filesystem::is_directory(runtime, ec)))
        return {};
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || sameName(name, "wayland")) continue;
        // Appended in two steps: GCC 12's -Wrestrict misreads a literal prepended to a temporary.
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

}  // namespace

FrontEnd::FrontEnd(bool video) {
    // The platform back button arrives as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A mouse is not a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Rotated and scaled sprites need linear filtering, or their edges come out jagged. Set here,
    // with the others, before the sound device starts opening on its own thread beside the window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // What the user asked for, before the game adds a choice of its own.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string requested = asked ? asked : "";
    if (video && requested.empty())
        if (const std::string drivers = driversWithoutUnreachableWayland(); !drivers.empty())
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    started_ = SDL_INIT_EVENTS | (video ? SDL_INIT_VIDEO : 0u);
    ok_ = SDL_InitSubSystem(started_) == 0;
    if (!ok_) {
        logLine(std::string("SDL does not start: ") + SDL_GetError());
        started_ = 0;
        return;
    }
    const char* driver = video ? SDL_GetCurrentVideoDriver() : nullptr;
    if (driver && standInVideoUnasked(driver, requested)) {
        // Better to say so at once than to run unseen at full speed.
        logLine("no display found: set DISPLAY (or WAYLAND_DISPLAY) to a screen, or run with --headless");
        ok_ = false;
    }
}

FrontEnd::~FrontEnd() {
    if (started_) SDL_QuitSubSystem(started_);
}

void FrontEnd::pumpEvents(Engine& engine, RenderTarget& target) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, engine, target);
}

void FrontEnd::handle(const SDL_Event& e, Engine& engine, RenderTarget& target) {
    Input& input = engine.input;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            Application::quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            background_ = true;
            updatePause(engine);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            updatePause(engine);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focusLost_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focusLost_ = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    break;
                default:
                    break;
            }
            updatePause(engine);
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                input.backDown();
            else if (e.key.keysym.scancode == SDL_SCANCODE_F11)
                target.toggleFullscreen();
            break;
        case SDL_KEYUP:
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                input.backUp();
            break;
        // SDL also reports touches as mouse events from SDL_TOUCH_MOUSEID; the finger events below
        // already carry them.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_)
                break;
            {
                Vec2 p =
                    target.windowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                mouseDown_ = true;
                input.pointerDown(p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            {
                Vec2 p =
                    target.windowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                mouseDown_ = false;
                input.pointerUp(p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
            {
                Vec2 p =
                    target.windowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                input.pointerMove(p.x, p.y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only the first finger on the glass is the pointer; others are ignored until it lifts.
            if (mouseDown_) break;
            if (e.type == SDL_FINGERDOWN && !fingerDown_) {
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
            } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
                break;
            }
            Vec2 at = target.touchToScreen(e.tfinger.x, e.tfinger.y);
            float x = at.x, y = at.y;
            if (e.type == SDL_FINGERDOWN) {
                input.pointerDown(x, y);
            } else if (e.type == SDL_FINGERMOTION) {
                input.pointerMove(x, y);
            } else {
                fingerDown_ = false;
                input.pointerUp(x, y);
            }
            break;
        }
        default:
            break;
    }
}

void FrontEnd::updatePause(Engine& engine) {
    bool now = paused();
    if (now == wasPaused_) return;
    wasPaused_ = now;
    engine.time.paused = now;
    // No pointer or back key stays held across the break.
    engine.input.reset();
    mouseDown_ = fingerDown_ = false;
    if (onPause) onPause(now);
}

}  // namespace pm
