// SDL's and ALSA's own messages, through the game's log instead of straight onto the terminal. Without
// --verbose only SDL's warnings and errors are kept (one line each, "SDL: ..."), and ALSA's chatter
// (eight lines on a machine with no sound card, before the game's own clear one) is dropped; with it,
// both come in full. Lines from other threads (the sound device opens on one) go to stderr only: the
// trace is written from the main thread.
#pragma once

namespace pm {

// Call once, on the main thread, before SDL starts. `withSound`: the sound device will be opened.
void routeLibraryLogs(bool verbose, bool withSound);

}  // namespace pm
