/*
 * Feeds a voice from a Vorbis file in small steps. read() decodes chunks into an SDL converter
 * until that holds enough bytes for the request, and what is left over waits there for the next
 * call. Once `ended` is set nothing more is decoded, until rewind() clears it.
 */
#include "platform/audio/vorbis_stream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

namespace pm {

// `fileOpen` and `convert` are set only once each step of open() has succeeded, so a State dropped
// halfway releases just what it got.
struct VorbisStream::State {
    OggVorbis_File file{};
    bool fileOpen = false;
    SDL_AudioStream* convert = nullptr;
    bool ended = false;  // the file is read to its end and the converter flushed
    ~State() {
        if (convert) SDL_FreeAudioStream(convert);
        if (fileOpen) ov_clear(&file);
    }
};

std::unique_ptr<VorbisStream> VorbisStream::open(const std::string& path, const PcmFormat& format,
                                                 std::string& error) {
    if (SDL_AUDIO_BITSIZE(format.format) != 16 || !SDL_AUDIO_ISSIGNED(format.format)) {
        error = "cannot stream: the device does not take 16-bit samples";
        return nullptr;
    }
    auto state = std::make_unique<State>();
    if (ov_fopen(path.c_str(), &state->file) != 0) {
        error = "cannot stream: not a Vorbis file";
        return nullptr;
    }
    state->fileOpen = true;
    const vorbis_info* info = ov_info(&state->file, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        error = "cannot stream: no Vorbis stream";
        return nullptr;
    }
    state->convert =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                           format.format, static_cast<Uint8>(format.channels), format.rate);
    if (!state->convert) {
        error = std::string("cannot convert: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<VorbisStream> stream(new VorbisStream());
    stream->state_ = std::move(state);
    return stream;
}

VorbisStream::~VorbisStream() = default;

int VorbisStream::read(std::int16_t* out, int count) {
    State& s = *state_;
    // SDL counts in bytes, the caller in samples: 1024 samples are 2048 bytes.
    const int wanted = count * static_cast<int>(sizeof(std::int16_t));
    constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    char buffer[8192];
    while (!s.ended && SDL_AudioStreamAvailable(s.convert) < wanted) {
        int section = 0;
        long n = ov_read(&s.file, buffer, sizeof buffer, kBigEndian, 2, 1, &section);
        if (n == OV_HOLE) continue;  // a gap in the data: the decoder carries on after it
        if (n <= 0 || SDL_AudioStreamPut(s.convert, buffer, static_cast<int>(n)) != 0) {
            SDL_AudioStreamFlush(s.convert);  // the end (or a damaged stream): what is converted comes out
            s.ended = true;
        }
    }
    // Before the end this fills the request. Afterwards it drains what the flush left, then gives
    // 0; an SDL error also reads as 0.
    int got = SDL_AudioStreamGet(s.convert, out, wanted);
    return got > 0 ? got / static_cast<int>(sizeof(std::int16_t)) : 0;
}

bool VorbisStream::rewind() {
    State& s = *state_;
    if (ov_pcm_seek(&s.file, 0) != 0) return false;
    // Drops converted samples from the old position, which would otherwise sound before the
    // beginning. A failed seek returns earlier and leaves `ended` as it was.
    SDL_AudioStreamClear(s.convert);
    s.ended = false;
    return true;
}

}  // namespace pm
