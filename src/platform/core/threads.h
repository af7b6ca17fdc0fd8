// Whether this build may start threads of its own. The browser build runs on the page's one thread:
// threads there need a cross-origin isolated page, which a plain static host cannot promise. Work
// the desktop hands to workers (rasters, sound decoding, opening and closing the sound device) then
// runs in place, on the main thread.
#pragma once

namespace pm {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace pm
