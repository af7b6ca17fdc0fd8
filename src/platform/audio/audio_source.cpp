/*
 * Turns one object's sound settings into Mixer calls. The playing state lives in the mixer, and
 * the source holds just a channel handle. That handle stays empty until the first play() fills it,
 * so stopping or releasing earlier does nothing.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/wiring.h"

namespace pm {

// channel_ keeps its default index of -1: with the original's index, either source would cut the
// other's clip.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      music(other.music),
      clip_(other.clip_),
      volume_(other.volume_) {}

std::string AudioSource::sourceName() const {
    return gameObject().name;
}

void AudioSource::setClip(AudioClipRef clip) {
    if (clip != clip_) Mixer::stop(channel_);
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // std::clamp hands NaN back unchanged, since both its comparisons are false.
    if (!(volume_ >= 0)) volume_ = 0;  // NaN
    Mixer::setVolume(channel_, volume_);
}

void AudioSource::play() {
    if (!clip_) {
        Mixer::stop(channel_);
        return;
    }
    Mixer::play(channel_, *clip_, loop, volume_, sourceName(), group());
}

void AudioSource::stop() {
    Mixer::stop(channel_);
}

bool AudioSource::isPlaying() const {
    return Mixer::isPlaying(channel_);
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
    // A volume of 0.5 with a scale of 3 gives 1.5, clamped to 1.
    Mixer::playOneShot(clip, std::clamp(volume_ * volumeScale, 0.0f, 1.0f), sourceName(), group());
}

void AudioSource::awake() {
    if (playOnAwake && clip_) play();
}

void AudioSource::wire(Wiring& w) {
    w.asset("clip", clip_);
    w.flag("loop", loop);
    float v = volume_;
    w.number("volume", v);
    // Sets the stored value without telling the mixer, so a clip already playing keeps its
    // loudness.
    volume_ = std::clamp(v, 0.0f, 1.0f);
    w.flag("playOnAwake", playOnAwake);
    w.flag("music", music);
}

void AudioSource::onDestroy() {
    Mixer::release(channel_);
}

}  // namespace pm
