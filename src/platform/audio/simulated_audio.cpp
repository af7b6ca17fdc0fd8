/*
 * Keeps one record per channel and works out from the clock whether its clip would still be
 * sounding. start() stamps the record with audio time, and playing() compares the time elapsed
 * since then with the clip's duration, so a clip that runs out needs no event to end it. Pausing
 * freezes audio time for all channels at once.
 */
#include "platform/audio/simulated_audio.h"

#include <utility>

#include "platform/app/engine.h"
#include "platform/audio/audio_clip.h"

namespace pm {

SimulatedAudio::SimulatedAudio(Clock clock) : clock_(std::move(clock)) {
    if (!clock_)
        clock_ = [] {
            Engine* e = Engine::current();
            return e ? e->time.realtime : 0.0;
        };
}

double SimulatedAudio::audioNow() const {
    // Paused at clock 10 and resumed at 14, pausedTotal_ becomes 4: audio time stays 10 throughout
    // the pause and reads 11 at clock 15.
    return (paused_ ? pausedAt_ : clock_()) - pausedTotal_;
}

void SimulatedAudio::ensureChannels(int count) {
    // Only ever grows, so running voices keep their state.
    if (count > static_cast<int>(voices_.size())) voices_.resize(static_cast<std::size_t>(count));
}

bool SimulatedAudio::start(int channel, const AudioClip& clip, bool loop, float volume) {
    if (channel < 0) return false;
    ensureChannels(channel + 1);
    voices_[static_cast<std::size_t>(channel)] = {true, loop, clip.duration, audioNow(), volume};
    return true;
}

void SimulatedAudio::halt(int channel) {
    if (channel >= 0 && channel < static_cast<int>(voices_.size()))
        voices_[static_cast<std::size_t>(channel)].active = false;
}

bool SimulatedAudio::playing(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(voices_.size())) return false;
    const Voice& v = voices_[static_cast<std::size_t>(channel)];
    // The active flag stays set after a clip runs out; the time test ends it. A clip without loop
    // and with duration 0 never counts as playing.
    return v.active && (v.loop || audioNow() - v.startedAt < v.duration);
}

void SimulatedAudio::setVolume(int channel, float volume) {
    if (channel >= 0 && channel < static_cast<int>(voices_.size()))
        voices_[static_cast<std::size_t>(channel)].volume = volume;
}

float SimulatedAudio::volume(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(voices_.size())) return 0;
    return voices_[static_cast<std::size_t>(channel)].volume;
}

void SimulatedAudio::pause() {
    // A second pause must not move pausedAt_, or the stretch already paused would count as played.
    if (paused_) return;
    pausedAt_ = clock_();
    paused_ = true;
}

void SimulatedAudio::resume() {
    if (!paused_) return;
    pausedTotal_ += clock_() - pausedAt_;
    paused_ = false;
}

}  // namespace pm
