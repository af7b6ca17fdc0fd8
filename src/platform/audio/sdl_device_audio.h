// The backend that really plays: SDL's audio device (or its dummy driver in tests), fed by our own
// voice mixer. Decoded clips are kept per file, at their own channel count (mono effects stay mono),
// for as long as the device is open; a long one (the menu's tune) is not decoded at all but streamed
// from its file as it plays. A scene load starts decoding its clips on worker threads
// (libvorbisfile, to the device's rate and sample type). A clip played while it is still decoding
// counts as playing at once and starts sounding when its worker is done, so no frame waits for a
// decode.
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
#include "platform/audio/voice_mixer.h"
#include "platform/audio/vorbis_pcm.h"

namespace pm {

class SdlDeviceAudio final : public AudioBackend {
  public:
    // Clips longer than this are streamed.
    static constexpr double kStreamSeconds = 10;
    // The device plays stereo whatever the hardware has (SDL converts).
    static constexpr int kChannels = 2;

    // Opens the device, starting SDL's audio subsystem if needed; null (with SDL's reason in `error`)
    // when there is none. Call AudioCloser::wait() first: an earlier device may still be closing.
    static std::unique_ptr<SdlDeviceAudio> open(std::string& error);
    // The same in two halves, so the game need not wait for the device: the backend takes voices at
    // once (its format is fixed), and they sound from the moment connect() has opened the device.
    // connect() may run on another thread, once; false (with SDL's reason) when there is no device.
    static std::unique_ptr<SdlDeviceAudio> unconnected();
    bool connect(std::string& error);
    // Quits the audio subsystem if open() started it (once no device is left; slow, see AudioCloser).
    static void quitAudio();
    // Closing takes tens of milliseconds (see AudioCloser): the mixer destroys it on the closer.
    ~SdlDeviceAudio() override;
    SdlDeviceAudio(const SdlDeviceAudio&) = delete;
    SdlDeviceAudio& operator=(const SdlDeviceAudio&) = delete;

    const char* name() const override { return "sdl_audio"; }
    void ensureChannels(int count) override;
    bool start(int channel, const AudioClip& clip, bool loop, float volume) override;
    void halt(int channel) override;
    bool playing(int channel) const override;
    void setVolume(int channel, float volume) override;
    void pause() override;
    void resume() override;
    bool prepare(const AudioClip& clip, std::string& error) override;

    const PcmFormat& format() const { return format_; }
    // Called on the device's thread after every buffer it mixed (tests count the sound played).
    using AfterMix = void (*)(void* user, std::uint8_t* out, int bytes);
    void setAfterMix(AfterMix hook, void* user);
    // Bytes of decoded samples held.
    std::size_t decodedBytes() const;

  private:
    SdlDeviceAudio() = default;
    static void fill(void* self, std::uint8_t* out, int bytes);

    // What a clip decodes to: the device's rate and sample type, one channel for a mono file.
    PcmFormat clipFormat(const AudioClip& clip) const;

    struct Decoded {
        std::vector<std::uint8_t> pcm;
        int channels = kChannels;
        std::string error;  // empty on success
    };
    // Keeps finished samples, or records why there are none. Under mutex_.
    std::shared_ptr<const ClipPcm> adopt(const std::string& path, Decoded d, std::string& error);
    // A worker's end: the clip's samples arrive and the channels waiting for them start.
    void decoded(const std::string& path, Decoded d);
    bool startStream(int channel, const AudioClip& clip, bool loop, float volume);
    void reportFailures();  // on the main thread: logs what the workers could not decode

    // A channel started while its clip was still decoding.
    struct Waiting {
        std::string path;
        bool loop = false;
        float volume = 1;
    };

    std::uint32_t device_ = 0;
    std::mutex afterMixMutex_;
    AfterMix afterMix_ = nullptr;
    void* afterMixUser_ = nullptr;
    PcmFormat format_;
    VoiceMixer voices_{kChannels};
    std::map<std::string, std::future<void>> decoding_;  // main thread only; kept once done
    // Shared with the workers, under mutex_: what they decoded, and the channels waiting for it.
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const ClipPcm>> sounds_;
    std::map<std::string, std::string> failed_;  // path -> decoder's reason, reported once
    std::map<int, Waiting> waiting_;
    std::vector<std::string> unreported_;
    std::atomic<bool> closing_{false};  // decodes nobody will hear stop early
    std::counting_semaphore<> decodeSlots_{2};
};

}  // namespace pm
