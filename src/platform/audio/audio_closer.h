// SDL's audio drivers are slow to let go: closing the device lets two buffers drain (about 50 ms), and
// quitting ALSA waits up to 100 ms for its hot-plug thread. The game need not wait for either, so they
// run on a thread of their own. Opening the device again waits for them (the game has one device);
// the process exit does not. Meanwhile the main thread makes no other SDL audio calls.
#pragma once

#include <functional>

namespace pm::AudioCloser {

// Runs `work` on the closer's thread, after everything handed over before it.
void run(std::function<void()> work);
// Returns once everything handed over has finished.
void wait();

}  // namespace pm::AudioCloser
