#include "platform/audio/sdl_device_audio.h"

#include <SDL.h>

#include <cstring>

#include "platform/audio/audio_clip.h"
#include "platform/audio/vorbis_stream.h"
#include "platform/core/log.h"
#include "platform/core/threads.h"

namespace pm {

namespace {
// Whether the audio subsystem was started here (and so is ours to quit). It stays up between devices,
// and after a failed open, until the mixer closes for good: quitting ALSA waits up to 100 ms for its
// hot-plug thread, which must not happen on the way to the first frame.
bool g_audioStarted = false;
}  // namespace

void SdlDeviceAudio::quitAudio() {
    if (!g_audioStarted) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_audioStarted = false;
}

std::unique_ptr<SdlDeviceAudio> SdlDeviceAudio::open(std::string& error) {
    std::unique_ptr<SdlDeviceAudio> audio = unconnected();
    if (!audio->connect(error)) return nullptr;
    return audio;
}

std::unique_ptr<SdlDeviceAudio> SdlDeviceAudio::unconnected() {
    std::unique_ptr<SdlDeviceAudio> audio(new SdlDeviceAudio());
    // No changes allowed when the device opens: SDL converts to whatever the hardware takes, so the
    // voices are always 16-bit stereo at 44.1 kHz.
    audio->format_ = {44100, AUDIO_S16SYS, kChannels};
    return audio;
}

bool SdlDeviceAudio::connect(std::string& error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        g_audioStarted = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = format_.rate;
    want.format = format_.format;
    want.channels = static_cast<Uint8>(format_.channels);
    want.samples = 1024;
    want.callback = fill;
    want.userdata = this;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        return false;
    }
    device_ = device;
    preparePcmConversion();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlDeviceAudio::fill(void* self, std::uint8_t* out, int bytes) {
    auto* audio = static_cast<SdlDeviceAudio*>(self);
    audio->voices_.mix(reinterpret_cast<std::int16_t*>(out), bytes / static_cast<int>(sizeof(std::int16_t)));
    std::lock_guard lock(audio->afterMixMutex_);
    if (audio->afterMix_) audio->afterMix_(audio->afterMixUser_, out, bytes);
}

void SdlDeviceAudio::setAfterMix(AfterMix hook, void* user) {
    std::lock_guard lock(afterMixMutex_);
    afterMix_ = hook;
    afterMixUser_ = user;
}

SdlDeviceAudio::~SdlDeviceAudio() {
    closing_ = true;
    for (auto& [path, pending] : decoding_) pending.wait();
    decoding_.clear();
    if (device_) SDL_CloseAudioDevice(device_);  // the callback has stopped once this returns
}

void SdlDeviceAudio::ensureChannels(int count) {
    voices_.ensureVoices(count);
}

std::size_t SdlDeviceAudio::decodedBytes() const {
    std::lock_guard lock(mutex_);
    std::size_t bytes = 0;
    for (auto& [path, pcm] : sounds_) bytes += pcm->bytes();
    return bytes;
}

PcmFormat SdlDeviceAudio::clipFormat(const AudioClip& clip) const {
    PcmFormat f = format_;
    if (clip.channels == 1) f.channels = 1;  // the voice mixer spreads it as it plays
    return f;
}

std::shared_ptr<const ClipPcm> SdlDeviceAudio::adopt(const std::string& path, Decoded d, std::string& error) {
    if (!d.error.empty()) {
        error = d.error;
        failed_[path] = d.error;
        return nullptr;
    }
    auto pcm = std::make_shared<ClipPcm>();
    pcm->channels = d.channels;
    pcm->samples.resize(d.pcm.size() / sizeof(std::int16_t));
    if (!pcm->samples.empty())
        std::memcpy(pcm->samples.data(), d.pcm.data(), pcm->samples.size() * sizeof(std::int16_t));
    sounds_[path] = pcm;
    return pcm;
}

void SdlDeviceAudio::decoded(const std::string& path, Decoded d) {
    std::lock_guard lock(mutex_);
    if (closing_) return;
    std::string error;
    std::shared_ptr<const ClipPcm> pcm = adopt(path, std::move(d), error);
    if (!pcm) unreported_.push_back("sound " + path + ": " + error);
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->second.path != path) {
            ++it;
            continue;
        }
        if (pcm) voices_.play(it->first, pcm, it->second.loop, it->second.volume);
        it = waiting_.erase(it);
    }
}

void SdlDeviceAudio::reportFailures() {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        lines.swap(unreported_);
    }
    for (auto& l : lines) logLine(l);
}

bool SdlDeviceAudio::prepare(const AudioClip& clip, std::string& error) {
    reportFailures();
    if (clip.duration > kStreamSeconds) return true;  // read as it plays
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
        const PcmFormat format = clipFormat(clip);
        Decoded d;
        d.channels = format.channels;
        decodeVorbisPcm(clip.path, format, d.pcm, d.error);
        decoded(clip.path, std::move(d));
        reportFailures();
        return true;
    }
    // The header was already checked by the clip's loader; a decoder failure shows at the first play.
    decoding_[clip.path] =
        std::async(std::launch::async, [this, path = clip.path, format = clipFormat(clip)] {
            // A few at a time: a scene loads a dozen clips at once, and the frame being made needs the CPU.
            decodeSlots_.acquire();
            Decoded d;
            d.channels = format.channels;
            decodeVorbisPcm(path, format, d.pcm, d.error, &closing_);
            decodeSlots_.release();
            decoded(path, std::move(d));
        });
    return true;
}

bool SdlDeviceAudio::startStream(int channel, const AudioClip& clip, bool loop, float volume) {
    std::string error;
    std::unique_ptr<VorbisStream> stream = VorbisStream::open(clip.path, format_, error);
    if (!stream) {
        std::lock_guard lock(mutex_);
        if (!failed_.count(clip.path)) unreported_.push_back("sound " + clip.path + ": " + error);
        failed_[clip.path] = error;
        return false;
    }
    voices_.playStream(channel, std::move(stream), loop, volume);
    return true;
}

bool SdlDeviceAudio::start(int channel, const AudioClip& clip, bool loop, float volume) {
    reportFailures();
    const bool decoding = decoding_.count(clip.path) != 0;
    std::unique_lock lock(mutex_);
    waiting_.erase(channel);
    if (auto it = sounds_.find(clip.path); it != sounds_.end()) {
        voices_.play(channel, it->second, loop, volume);
        return true;
    }
    if (failed_.count(clip.path)) return false;  // reported when it failed
    if (clip.duration > kStreamSeconds) {
        lock.unlock();
        bool ok = startStream(channel, clip, loop, volume);
        reportFailures();
        return ok;
    }
    if (decoding) {
        // Its worker starts it: until then what played here stops, and the channel counts as playing.
        voices_.halt(channel);
        waiting_[channel] = {clip.path, loop, volume};
        return true;
    }
    // Never prepared (loaded before the device opened): decode now, on this thread.
    lock.unlock();
    const PcmFormat format = clipFormat(clip);
    Decoded d;
    d.channels = format.channels;
    decodeVorbisPcm(clip.path, format, d.pcm, d.error);
    lock.lock();
    std::string error;
    if (std::shared_ptr<const ClipPcm> pcm = adopt(clip.path, std::move(d), error)) {
        voices_.play(channel, pcm, loop, volume);
        return true;
    }
    lock.unlock();
    logLine("sound " + clip.path + ": " + error);
    return false;
}

void SdlDeviceAudio::halt(int channel) {
    reportFailures();
    std::lock_guard lock(mutex_);
    waiting_.erase(channel);
    voices_.halt(channel);
}

bool SdlDeviceAudio::playing(int channel) const {
    std::lock_guard lock(mutex_);
    return waiting_.count(channel) || voices_.playing(channel);
}

void SdlDeviceAudio::setVolume(int channel, float volume) {
    std::lock_guard lock(mutex_);
    if (auto it = waiting_.find(channel); it != waiting_.end()) it->second.volume = volume;
    voices_.setVolume(channel, volume);
}

void SdlDeviceAudio::pause() {
    voices_.setPaused(true);
}

void SdlDeviceAudio::resume() {
    voices_.setPaused(false);
}

}  // namespace pm
