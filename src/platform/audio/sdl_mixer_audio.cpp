#include "platform/audio/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_closer.h"
#include "platform/core/log.h"

namespace pm {

namespace {
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlMixerAudio::Sound::~Sound() {
    if (chunk) Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(std::string& error) {
    bool sdlStarted = false;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        sdlStarted = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        if (sdlStarted) AudioCloser::run([] { SDL_QuitSubSystem(SDL_INIT_AUDIO); });
        return nullptr;
    }
    // Only an open device makes an object: its destructor closes what was opened here.
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    audio->sdlStarted_ = sdlStarted;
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
    Mix_HaltChannel(-1);
    closing_ = true;
    for (auto& [path, pending] : decoding_) pending.wait();
    decoding_.clear();
    sounds_.clear();  // while the device is open: chunks are freed against it
    Mix_CloseAudio();
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::ensureChannels(int count) {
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

void SdlMixerAudio::finishDecoding(std::string path) {
    auto it = decoding_.find(path);
    if (it == decoding_.end()) return;
    Decoded d = it->second.get();
    decoding_.erase(it);
    std::string ignored;  // kept in failed_, reported by the first play
    adopt(path, std::move(d), ignored);
}

Mix_Chunk* SdlMixerAudio::chunk(const AudioClip& clip, std::string& error) {
    finishDecoding(clip.path);
    if (auto it = sounds_.find(clip.path); it != sounds_.end()) return it->second->chunk;
    if (auto it = failed_.find(clip.path); it != failed_.end()) {
        error = it->second;
        return nullptr;
    }
    // Never prepared (loaded before the device opened): decode now, on this thread.
    Decoded d;
    decodeVorbisPcm(clip.path, format_, d.pcm, d.error);
    return adopt(clip.path, std::move(d), error);
}

bool SdlMixerAudio::prepare(const AudioClip& clip, std::string& error) {
    if (auto it = failed_.find(clip.path); it != failed_.end()) {
        error = it->second;
        return false;
    }
    if (sounds_.count(clip.path) || decoding_.count(clip.path)) return true;
    // The header was already checked by the clip's loader; a decoder failure shows at the first play.
    decoding_[clip.path] = std::async(std::launch::async, [this, path = clip.path, format = format_] {
        Decoded d;
        decodeVorbisPcm(path, format, d.pcm, d.error, &closing_);
        return d;
    });
    return true;
}

bool SdlMixerAudio::start(int channel, const AudioClip& clip, bool loop, float volume) {
    std::string error;
    bool known = failed_.count(clip.path) != 0;
    Mix_Chunk* c = chunk(clip, error);
    if (!c) {
        if (!known) logLine("sound " + clip.path + ": " + error);
        return false;
    }
    ensureChannels(channel + 1);
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) return false;
    if (paused_) Mix_Pause(channel);
    return true;
}

void SdlMixerAudio::halt(int channel) {
    if (channel >= 0 && channel < channels_) Mix_HaltChannel(channel);
}

bool SdlMixerAudio::playing(int channel) const {
    return channel >= 0 && channel < channels_ && Mix_Playing(channel) != 0;
}

void SdlMixerAudio::setVolume(int channel, float volume) {
    if (channel >= 0 && channel < channels_) Mix_Volume(channel, mixVolume(volume));
}

void SdlMixerAudio::pause() {
    paused_ = true;
    Mix_Pause(-1);
}

void SdlMixerAudio::resume() {
    paused_ = false;
    Mix_Resume(-1);
}

}  // namespace pm
