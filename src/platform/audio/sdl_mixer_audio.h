// The backend that really plays: SDL_mixer on the audio device (or SDL's dummy driver in tests).
// Decoded clips are kept per file for as long as the device is open. A scene load starts decoding
// its clips on worker threads (a long tune takes tens of milliseconds); the first play waits for it.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace pm {

class SdlMixerAudio final : public AudioBackend {
  public:
    // Opens the device; null (with SDL's reason in `error`) when there is none.
    static std::unique_ptr<SdlMixerAudio> open(std::string& error);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    const char* name() const override { return "sdl_mixer"; }
    void ensureChannels(int count) override;
    bool start(int channel, const AudioClip& clip, bool loop, float volume) override;
    void halt(int channel) override;
    bool playing(int channel) const override;
    void setVolume(int channel, float volume) override;
    void pause() override;
    void resume() override;
    bool prepare(const AudioClip& clip, std::string& error) override;

  private:
    SdlMixerAudio() = default;
    Mix_Chunk* chunk(const AudioClip& clip, std::string& error);

    struct ChunkFree {
        void operator()(Mix_Chunk* c) const;
    };
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
    std::map<std::string, std::string> failed_;  // path -> decoder's reason, reported once
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };
    std::map<std::string, std::future<Decoded>> decoding_;
    void finishDecoding(std::string path);  // by value: the key it erases may be the argument
    int channels_ = 0;
    bool paused_ = false;
    bool sdlStarted_ = false;
};

}  // namespace pm
