// Frames in the browser. The page has one thread, and the browser paints only when control goes back
// to it, so the game's loop gives the browser each frame back and resumes at its next repaint
// (requestAnimationFrame). The loop itself stays the desktop's: the build suspends and resumes the
// C++ stack (ASYNCIFY), so everything the session keeps on it lives on untouched.
#pragma once

namespace pm::BrowserLoop {

// True in the browser build: the browser paces the frames, and nothing may wait or sleep between them.
#ifdef __EMSCRIPTEN__
inline constexpr bool kActive = true;
#else
inline constexpr bool kActive = false;
#endif

// Returns at the browser's next repaint (a hidden page repaints never, so the game stands still
// there). Does nothing outside the browser.
void waitForNextFrame();

}  // namespace pm::BrowserLoop
