// The backend that really plays: SDL_mixer on the audio device (or SDL's dummy driver in tests).
// Decoded clips are kept per file for as long as the device is open. A scene load starts decoding
// its clips on worker threads (a long tune takes tens of milliseconds). The workers decode with
// libvorbisfile to the device's format and SDL_mixer only receives finished samples: its own loader is
// not safe on several threads and holds the audio lock while it works. A clip played while it is still
// decoding counts as playing at once and starts sounding when its worker is done (the menu's tune, a
// few frames late), so no frame waits for a decode.
#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/vorbis_pcm.h"

struct Mix_Chunk;

namespace pm {

class SdlMixerAudio final : public AudioBackend {
  public:
    // Opens the device, starting SDL's audio subsystem if needed; null (with SDL's reason in `error`)
    // when there is none. Call AudioCloser::wait() first: an earlier device may still be closing.
    static std::unique_ptr<SdlMixerAudio> open(std::string& error);
    // Quits the audio subsystem if open() started it (once no device is left; slow, see AudioCloser).
    static void quitAudio();
    // Closing takes tens of milliseconds (see AudioCloser): the mixer destroys it on the closer.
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

    const PcmFormat& format() const { return format_; }

  private:
    SdlMixerAudio() = default;

    // A chunk made by Mix_QuickLoad_RAW does not own its samples: they live here and are freed after
    // the chunk (Mix_FreeChunk first halts every channel still playing it).
    struct Sound {
        std::vector<std::uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
        Sound() = default;
        Sound(const Sound&) = delete;
        Sound& operator=(const Sound&) = delete;
        ~Sound();
    };
    struct Decoded {
        std::vector<std::uint8_t> pcm;
        std::string error;  // empty on success
    };
    // Hands finished samples to SDL_mixer, or records why there are none. Under mutex_.
    Mix_Chunk* adopt(const std::string& path, Decoded d, std::string& error);
    // A worker's end: the clip's samples arrive and the channels waiting for them start.
    void decoded(const std::string& path, Decoded d);
    bool play(int channel, Mix_Chunk* c, bool loop, float volume);  // under mutex_
    void reportFailures();  // on the main thread: logs what the workers could not decode

    // A channel started while its clip was still decoding.
    struct Waiting {
        std::string path;
        bool loop = false;
        float volume = 1;
    };

    PcmFormat format_;
    std::map<std::string, std::future<void>> decoding_;  // main thread only; kept once done
    // Shared with the workers, under mutex_: what they decoded, and the channels waiting for it.
    mutable std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;
    std::map<std::string, std::string> failed_;  // path -> decoder's reason, reported once
    std::map<int, Waiting> waiting_;
    std::vector<std::string> unreported_;
    std::atomic<bool> closing_{false};  // decodes nobody will hear stop early
    std::counting_semaphore<> decodeSlots_{2};
    int channels_ = 0;
    bool paused_ = false;
};

}  // namespace pm
