/*
 * Lowers the music while a looping effect plays and raises it again afterwards. Each update picks
 * a target gain, moves gain_ one step towards it with easeGain and applies it to the volume that
 * start recorded.
 */
#include "shell/music_ducking.h"

#include <algorithm>
#include <cmath>

#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/core/wiring.h"

namespace pm {

// The clamp stops the gain at the target, so it never overshoots and swings back.
float easeGain(float gain, float target, float step) {
    if (gain < target) return std::min(target, gain + step);
    return std::max(target, gain - step);
}

void MusicDucking::wire(Wiring& w) {
    w.require({"music"});
    w.component("music", music);
    w.number("duckDecibels", duckDecibels);
    w.number("fadeSeconds", fadeSeconds);
}

void MusicDucking::start() {
    if (music) baseVolume_ = music->volume();
}

bool MusicDucking::machineRunning() const {
    return Mixer::loopPlaying(SoundGroup::Effects);
}

void MusicDucking::update() {
    if (!music) return;
    // Decibels to a linear factor: 20 gives 0.1. With fadeSeconds 0.5 and a 0.1 second frame, the
    // step is 0.9 * 0.1 / 0.5 = 0.18.
    float ducked = std::pow(10.0f, -duckDecibels / 20.0f);
    float target = machineRunning() ? ducked : 1.0f;
    // The whole swing takes fadeSeconds; a zero fade jumps.
    float step = fadeSeconds > 0 ? (1.0f - ducked) * engine().time.unscaledDelta / fadeSeconds : 1.0f;
    float next = easeGain(gain_, target, step);
    if (next == gain_) return;
    gain_ = next;
    music->setVolume(baseVolume_ * gain_);
}

}  // namespace pm
