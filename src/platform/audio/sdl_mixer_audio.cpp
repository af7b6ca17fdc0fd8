#include "platform/audio/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace pm {

namespace {
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

void SdlMixerAudio::ChunkFree::operator()(Mix_Chunk* c) const {
    Mix_FreeChunk(c);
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
    Mix_Init(MIX_INIT_OGG);  // OGG may also be built in; a failure here shows up when decoding
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Only an open device makes an object: its destructor closes what was opened here.
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    audio->sdlStarted_ = sdlStarted;
    audio->channels_ = Mix_AllocateChannels(0);
    return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
    Mix_HaltChannel(-1);
    while (!decoding_.empty()) finishDecoding(decoding_.begin()->first);
    chunks_.clear();  // while the device is open: chunks are freed against its format
    Mix_CloseAudio();
    Mix_Quit();
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::ensureChannels(int count) {
    if (count > channels_) channels_ = Mix_AllocateChannels(count);
}

void SdlMixerAudio::finishDecoding(std::string path) {
    auto it = decoding_.find(path);
    if (it == decoding_.end()) return;
    Decoded d = it->second.get();
    decoding_.erase(it);
    if (d.chunk)
        chunks_[path].reset(d.chunk);
    else
        failed_[path] = d.error;
}

Mix_Chunk* SdlMixerAudio::chunk(const AudioClip& clip, std::string& error) {
    finishDecoding(clip.path);
    if (auto it = chunks_.find(clip.path); it != chunks_.end()) return it->second.get();
    if (auto it = failed_.find(clip.path); it != failed_.end()) {
        error = it->second;
        return nullptr;
    }
    Mix_Chunk* c = Mix_LoadWAV(clip.path.c_str());
    if (!c) {
        error = std::string("cannot decode: ") + Mix_GetError();
        failed_[clip.path] = error;
        return nullptr;
    }
    chunks_[clip.path].reset(c);
    return c;
}

bool SdlMixerAudio::prepare(const AudioClip& clip, std::string& error) {
    if (auto it = failed_.find(clip.path); it != failed_.end()) {
        error = it->second;
        return false;
    }
    if (chunks_.count(clip.path) || decoding_.count(clip.path)) return true;
    // The header was already checked by the clip's loader; a decoder failure shows at the first play.
    decoding_[clip.path] = std::async(std::launch::async, [path = clip.path] {
        Decoded d;
        d.chunk = Mix_LoadWAV(path.c_str());
        if (!d.chunk) d.error = std::string("cannot decode: ") + Mix_GetError();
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
