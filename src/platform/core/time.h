// Game time (scaled, stops while the game is paused) and real time (never scaled).
#pragma once

namespace pm {

struct Time {
    float delta = 0;          // game seconds of this frame
    float unscaledDelta = 0;  // real seconds of this frame
    double time = 0;          // game seconds since start
    double realtime = 0;      // real seconds since start
    long frameCount = 0;
    float timeScale = 1;
    bool paused = false;  // focus lost or in the background: game time stands still

    // The running game's clocks (null when none runs), for parts that notice skipped frames.
    static const Time* current();
    static void setCurrent(const Time* t);
};

}  // namespace pm
