#include "platform/audio/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/core/threads.h"

namespace pm {

namespace {
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlMixerAudio::Sound::~Sound() {
    if (chunk) Mix_FreeChunk(chunk);
}

namespace {
// Whether the audio subsystem was started here (and so is ours to quit). It stays up between devices,
// and after a failed open, until the mixer closes for good: quitting ALSA waits up to 100 ms for its
// hot-plug thread, which must not happen on the way to the first frame.
bool g_audioStarted = false;
}  // namespace

void SdlMixerAudio::quitAudio() {
    if (!g_audioStarted) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_audioStarted = false;
}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(std::string& error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        g_audioStarted = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        return nullptr;
    }
    // Only an open device makes an object: its destructor closes what was opened here.
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    audio->channels_ = Mix_AllocateChannels(0);
    // The device may have granted another rate or layout than asked: clips decode to what it has.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    audio->format_ = {rate, format, channels};
    preparePcmConversion();
    return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
    closing_ = true;
    for (auto& [path, pending] : decoding_) pending.wait();
    decoding_.clear();
    Mix_HaltChannel(-1);
    sounds_.clear();  // while the device is open: chunks are freed against it
    Mix_CloseAudio();
}

void SdlMixerAudio::ensureChannels(int count) {
    std::lock_guard lock(mutex_);
    if (count > channels_) channels_ = Mix_AllocateChannels(count);
}

Mix_Chunk* SdlMixerAudio::adopt(const std::string& path, Decoded d, std::string& error) {
    if (d.error.empty() && d.pcm.size() > std::numeric_limits<Uint32>::max())
        d.error = "cannot play: the decoded sound is too long";
    if (!d.error.empty()) {
        error = d.error;
        failed_[path] = d.error;
        return nullptr;
    }
    auto sound = std::make_unique<Sound>();
    sound->pcm = std::move(d.pcm);
    sound->chunk = Mix_QuickLoad_RAW(sound->pcm.data(), static_cast<Uint32>(sound->pcm.size()));
    if (!sound->chunk) {
        error = std::string("cannot play: ") + Mix_GetError();
        failed_[path] = error;
        return nullptr;
    }
    Mix_Chunk* c = sound->chunk;
    sounds_[path] = std::move(sound);
    return c;
}

void SdlMixerAudio::decoded(const std::string& path, Decoded d) {
    std::lock_guard lock(mutex_);
    if (closing_) return;
    std::string error;
    Mix_Chunk* c = adopt(path, std::move(d), error);
    if (!c) unreported_.push_back("sound " + path + ": " + error);
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->second.path != path) {
            ++it;
            continue;
        }
        if (c) play(it->first, c, it->second.loop, it->second.volume);
        it = waiting_.erase(it);
    }
}

bool SdlMixerAudio::play(int channel, Mix_Chunk* c, bool loop, float volume) {
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) return false;
    if (paused_) Mix_Pause(channel);
    return true;
}

void SdlMixerAudio::reportFailures() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        lines.swap(unreported_);
    }
    for (auto& l : lines) logLine(l);
}

bool SdlMixerAudio::prepare(const AudioClip& clip, std::string& error) {
    reportFailures();
    {
        std::lock_guard lock(mutex_);
        if (auto it = failed_.find(clip.path); it != failed_.end()) {
            error = it->second;
            return false;
        }
        if (sounds_.count(clip.path)) return true;
    }
    if (decoding_.count(clip.path)) return true;
    if constexpr (!kThreadsAvailable) {
        // No workers: decoded now, while the scene loads, rather than at its first play.
        Decoded d;
        decodeVorbisPcm(clip.path, format_, d.pcm, d.error);
        decoded(clip.path, std::move(d));
        reportFailures();
        return true;
    }
    // The header was already checked by the clip's loader; a decoder failure shows at the first play.
    decoding_[clip.path] = std::async(std::launch::async, [this, path = clip.path, format = format_] {
        // A few at a time: a scene loads a dozen clips at once, and the frame being made needs the CPU.
        decodeSlots_.acquire();
        Decoded d;
        decodeVorbisPcm(path, format, d.pcm, d.error, &closing_);
        decodeSlots_.release();
        decoded(path, std::move(d));
    });
    return true;
}

bool SdlMixerAudio::start(int channel, const AudioClip& clip, bool loop, float volume) {
    reportFailures();
    ensureChannels(channel + 1);
    const bool decoding = decoding_.count(clip.path) != 0;
    std::unique_lock lock(mutex_);
    waiting_.erase(channel);
    if (auto it = sounds_.find(clip.path); it != sounds_.end())
        return play(channel, it->second->chunk, loop, volume);
    if (failed_.count(clip.path)) return false;  // reported when it failed
    if (decoding) {
        // Its worker starts it: until then what played here stops, and the channel counts as playing.
        Mix_HaltChannel(channel);
        waiting_[channel] = {clip.path, loop, volume};
        return true;
    }
    // Never prepared (loaded before the device opened): decode now, on this thread.
    lock.unlock();
    Decoded d;
    decodeVorbisPcm(clip.path, format_, d.pcm, d.error);
    lock.lock();
    std::string error;
    if (Mix_Chunk* c = adopt(clip.path, std::move(d), error)) return play(channel, c, loop, volume);
    lock.unlock();
    logLine("sound " + clip.path + ": " + error);
    return false;
}

void SdlMixerAudio::halt(int channel) {
    reportFailures();
    std::lock_guard lock(mutex_);
    waiting_.erase(channel);
    if (channel >= 0 && channel < channels_) Mix_HaltChannel(channel);
}

bool SdlMixerAudio::playing(int channel) const {
    std::lock_guard lock(mutex_);
    return waiting_.count(channel) || (channel >= 0 && channel < channels_ && Mix_Playing(channel) != 0);
}

void SdlMixerAudio::setVolume(int channel, float volume) {
    std::lock_guard lock(mutex_);
    if (auto it = waiting_.find(channel); it != waiting_.end()) it->second.volume = volume;
    if (channel >= 0 && channel < channels_) Mix_Volume(channel, mixVolume(volume));
}

void SdlMixerAudio::pause() {
    std::lock_guard lock(mutex_);
    paused_ = true;
    Mix_Pause(-1);
}

void SdlMixerAudio::resume() {
    std::lock_guard lock(mutex_);
    paused_ = false;
    Mix_Resume(-1);
}

}  // namespace pm
