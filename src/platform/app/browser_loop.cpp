#include "platform/app/browser_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_ASYNC_JS(void, playmill_wait_for_repaint, (), {
    // Frames so far, and when the first was done (ms since the page's start), for the page's tests.
    Module.frames = (Module.frames || 0) + 1;
    if (Module.frames == 1) Module.firstFrameMs = performance.now();
    await new Promise(resolve => requestAnimationFrame(resolve));
});

// clang-format on
#endif

namespace pm::BrowserLoop {

void waitForNextFrame() {
#ifdef __EMSCRIPTEN__
    playmill_wait_for_repaint();
#endif
}

}  // namespace pm::BrowserLoop
