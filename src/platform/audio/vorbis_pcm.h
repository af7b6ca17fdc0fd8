// Decodes a whole Ogg Vorbis file to PCM in the format the audio device was opened with.
// libvorbisfile keeps all its state in the file handle, so several clips can decode on worker threads
// at once, and no audio lock is held while they do.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace pm {

struct PcmFormat {
    int rate = 44100;
    std::uint16_t format = 0;  // an SDL_AudioFormat, e.g. AUDIO_S16SYS
    int channels = 2;

    int frameBytes() const;  // one sample for every channel
};

// SDL picks its sample converters the first time one is needed, without a lock: call this once on the
// main thread before decoding on workers.
void preparePcmConversion();

// Fills `out` with the file's samples converted to `format` (a whole number of frames). False with a
// reason in `error` when the file cannot be decoded, or when `cancel` turns true on the way.
bool decodeVorbisPcm(const std::string& path, const PcmFormat& format, std::vector<std::uint8_t>& out,
                     std::string& error, const std::atomic<bool>* cancel = nullptr);

}  // namespace pm
