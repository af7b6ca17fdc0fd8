/*
 * Sums the active voices into 16-bit output under one mutex, so the thread that asks for a buffer
 * and the threads that start, stop or adjust voices never see a half-changed voice. A new sound is
 * built first and swapped in under the lock, and the one it displaces is destroyed after the lock
 * is released. Streams that run out while mixing are parked in a list, which the next start or
 * halt empties in the same way.
 */
#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace pm {

void VoiceMixer::ensureVoices(int count) {
    std::lock_guard lock(mutex_);
    if (count > static_cast<int>(voices_.size())) voices_.resize(static_cast<std::size_t>(count));
}

int VoiceMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

// Both outputs belong to the caller and outlive the lock taken here, so freeing samples or closing
// a stream does not hold up mix(). Parked streams are collected even when the voice number is
// negative.
void VoiceMixer::replace(int voice, Voice next, Voice& old, std::vector<std::unique_ptr<PcmStream>>& ended) {
    std::lock_guard lock(mutex_);
    ended.swap(ended_);
    if (voice < 0) return;
    if (voice >= static_cast<int>(voices_.size())) voices_.resize(static_cast<std::size_t>(voice) + 1);
    std::swap(voices_[static_cast<std::size_t>(voice)], next);
    old = std::move(next);
}

void VoiceMixer::play(int voice, std::shared_ptr<const ClipPcm> clip, bool loop, float volume) {
    Voice v, old;
    std::vector<std::unique_ptr<PcmStream>> ended;
    // Tested before the clip is moved away. A null, empty or unsupported clip still replaces what
    // was playing, but leaves the voice silent, so addClip() can rely on having samples.
    v.active = clip && !clip->samples.empty() && (clip->channels == 1 || clip->channels == outputChannels_);
    v.clip = std::move(clip);
    v.loop = loop;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    replace(voice, std::move(v), old, ended);
}

void VoiceMixer::playStream(int voice, std::unique_ptr<PcmStream> stream, bool loop, float volume) {
    Voice v, old;
    std::vector<std::unique_ptr<PcmStream>> ended;
    v.active = stream != nullptr;
    v.stream = std::move(stream);
    v.loop = loop;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    replace(voice, std::move(v), old, ended);
}

void VoiceMixer::halt(int voice) {
    Voice old;
    std::vector<std::unique_ptr<PcmStream>> ended;
    {
        std::lock_guard lock(mutex_);
        ended.swap(ended_);
        if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
        std::swap(voices_[static_cast<std::size_t>(voice)], old);
    }
}

bool VoiceMixer::playing(int voice) const {
    std::lock_guard lock(mutex_);
    return voice >= 0 && voice < static_cast<int>(voices_.size()) &&
           voices_[static_cast<std::size_t>(voice)].active;
}

// Lasts only until the next play() or playStream(), which brings its own volume.
void VoiceMixer::setVolume(int voice, float volume) {
    std::lock_guard lock(mutex_);
    if (voice >= 0 && voice < static_cast<int>(voices_.size()))
        voices_[static_cast<std::size_t>(voice)].volume = std::clamp(volume, 0.0f, 1.0f);
}

void VoiceMixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

void VoiceMixer::add(Voice& v, std::int32_t* sum, int count) {
    // Volume in 1/256 steps, as integer arithmetic keeps the sum exact.
    const std::int32_t gain = static_cast<std::int32_t>(std::lround(v.volume * 256));
    int done = 0;
    bool rewound = false;
    while (done < count && v.active) {
        if (!v.stream) {
            const int got = addClip(v, sum + done, count - done, gain);
            if (v.at >= v.clip->samples.size()) {
                v.at = 0;
                v.active = v.loop;
            }
            // Happens with a mono clip: with stereo output and one slot left, 1 / 2 gives 0
            // frames, and looping on would never end.
            if (got == 0) break;  // less than a frame left to fill
            done += got;
            continue;
        }
        streamed_.resize(static_cast<std::size_t>(count - done));
        const int got = v.stream->read(streamed_.data(), count - done);
        // At its end a looping stream starts over, unless it has nothing at all to give.
        bool again = got < count - done && v.loop && !(rewound && got == 0) && v.stream->rewind();
        // The stream's last samples are already in streamed_, so it can be parked before they are
        // summed. Clearing active also ends the loop, which would otherwise take the voice for a
        // clip.
        if (got < count - done && !again) {
            v.active = false;
            ended_.push_back(std::move(v.stream));
        }
        // Remembers a rewind for one pass: if the next read gives 0 samples, the stream is empty
        // and ends instead of rewinding forever.
        rewound = again;
        for (int i = 0; i < got; ++i) sum[done + i] += streamed_[static_cast<std::size_t>(i)] * gain;
        done += got;
    }
}

// Advances v.at by samples read from the clip but returns output slots filled: 100 mono samples on
// stereo output move it by 100 and return 200.
int VoiceMixer::addClip(Voice& v, std::int32_t* sum, int count, std::int32_t gain) const {
    const Pcm& pcm = v.clip->samples;
    const std::int16_t* from = pcm.data() + v.at;
    const std::size_t left = pcm.size() - v.at;
    if (v.clip->channels == outputChannels_) {
        const int got = static_cast<int>(std::min<std::size_t>(left, static_cast<std::size_t>(count)));
        for (int i = 0; i < got; ++i) sum[i] += from[i] * gain;
        v.at += static_cast<std::size_t>(got);
        return got;
    }
    // Mono: each sample goes to every channel of its frame.
    const int frames =
        static_cast<int>(std::min<std::size_t>(left, static_cast<std::size_t>(count / outputChannels_)));
    for (int f = 0; f < frames; ++f) {
        const std::int32_t s = from[f] * gain;
        for (int c = 0; c < outputChannels_; ++c) sum[f * outputChannels_ + c] += s;
    }
    v.at += static_cast<std::size_t>(frames);
    return frames * outputChannels_;
}

void VoiceMixer::mix(std::int16_t* out, int count) {
    std::lock_guard lock(mutex_);
    sum_.assign(static_cast<std::size_t>(count), 0);
    if (!paused_)
        for (Voice& v : voices_)
            if (v.active) add(v, sum_.data(), count);
    // Dividing by 256 undoes the gain's scale after summing, so only the total is clipped: two
    // full-volume samples of 20000 make 10240000, then 40000, then 32767. The 32-bit sum has room
    // for 256 voices at full volume.
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(
            std::clamp<std::int32_t>(sum_[static_cast<std::size_t>(i)] / 256, -32768, 32767));
}

}  // namespace pm
