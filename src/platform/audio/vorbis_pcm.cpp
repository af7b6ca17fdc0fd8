/*
 * Turns a Vorbis file into one block of device-format bytes. ov_read yields 16-bit chunks at the
 * file's own rate and channel count, an SDL_AudioStream converts them as they come in, and the
 * whole result is taken out in one go after the flush. The file handle and the converter each have
 * an owner that releases them on every return, so the error exits need no cleanup of their own.
 */
#include "platform/audio/vorbis_pcm.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <memory>

namespace pm {

namespace {

std::string vorbisError(long code) {
    switch (code) {
        case OV_EREAD:
            return "read error";
        case OV_ENOTVORBIS:
            return "not Vorbis data";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        case OV_EBADHEADER:
            return "bad Vorbis header";
        case OV_EFAULT:
            return "decoder fault";
        case OV_EBADLINK:
            return "damaged Vorbis stream";
        default:
            return "Vorbis error " + std::to_string(code);
    }
}

struct StreamFree {
    void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

}  // namespace

// For 16-bit stereo this is 16 / 8 * 2 = 4. A PcmFormat whose `format` is still 0 gives 0.
int PcmFormat::frameBytes() const {
    return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
}

void preparePcmConversion() {
    // A conversion that needs every stage: format, channels and rate.
    SDL_FreeAudioStream(SDL_NewAudioStream(AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 2, 48000));
}

bool decodeVorbisPcm(const std::string& path, const PcmFormat& format, std::vector<std::uint8_t>& out,
                     std::string& error, const std::atomic<bool>* cancel) {
    out.clear();
    const int frame = format.frameBytes();
    // `frame` is also the divisor that trims the end of the output, so it must not be zero.
    if (frame <= 0) {
        error = "cannot decode: no device format to decode to";
        return false;
    }
    OggVorbis_File file;
    if (int rc = ov_fopen(path.c_str(), &file); rc != 0) {
        error = "cannot decode: " + vorbisError(rc);
        return false;
    }
    // Made only after ov_fopen succeeded: a handle that failed to open must not be cleared.
    std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> closer(&file, ov_clear);
    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        error = "cannot decode: no Vorbis stream";
        return false;
    }
    const int channels = info->channels;
    const long rate = info->rate;
    // SDL's converter resamples and remixes to the device's format as the samples arrive.
    std::unique_ptr<SDL_AudioStream, StreamFree> stream(
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), static_cast<int>(rate), format.format,
                           static_cast<Uint8>(format.channels), format.rate));
    if (!stream) {
        error = std::string("cannot convert: ") + SDL_GetError();
        return false;
    }
    constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    char buffer[16384];
    for (;;) {
        // Tested before every read, so a cancel takes effect within one buffer. Relaxed order is
        // enough because the flag guards no other data.
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            error = "cancelled";
            return false;
        }
        int section = 0;
        // Two bytes a sample, signed, in the machine's byte order: the AUDIO_S16SYS that the
        // converter was told to expect. `n` counts bytes.
        long n = ov_read(&file, buffer, sizeof buffer, kBigEndian, 2, 1, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a gap in the data: the decoder carries on after it
        if (n < 0) {
            error = "cannot decode: " + vorbisError(n);
            return false;
        }
        // A chained file may switch format between sections, but the converter was built for the
        // first one's.
        const vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != channels || now->rate != rate) {
            error = "cannot decode: the stream changes its rate or channels midway";
            return false;
        }
        if (SDL_AudioStreamPut(stream.get(), buffer, static_cast<int>(n)) != 0) {
            error = std::string("cannot convert: ") + SDL_GetError();
            return false;
        }
    }
    // The resampler holds back samples while it waits for more input; without the flush the clip
    // would lose its tail.
    SDL_AudioStreamFlush(stream.get());
    int available = SDL_AudioStreamAvailable(stream.get());
    out.resize(static_cast<std::size_t>(available));
    int got = available > 0 ? SDL_AudioStreamGet(stream.get(), out.data(), available) : 0;
    if (got < 0) {
        error = std::string("cannot convert: ") + SDL_GetError();
        out.clear();
        return false;
    }
    // A voice plays whole frames: a partial one at the end would shift the channels of a loop.
    out.resize(static_cast<std::size_t>(got - got % frame));
    return true;
}

}  // namespace pm
