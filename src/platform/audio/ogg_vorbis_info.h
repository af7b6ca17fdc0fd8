// What an Ogg Vorbis file says about itself, read from its first and last pages without decoding:
// sample rate, channel count and length. Cheap enough to run for every clip of a scene, and strict
// enough to refuse files that are not Ogg Vorbis or that were cut short (checksums, end-of-stream).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pm {

struct OggVorbisInfo {
    int sampleRate = 0;
    int channels = 0;
    std::uint64_t samples = 0;  // per channel

    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples) / sampleRate : 0.0; }

    // Parses the bytes of a whole file; on failure returns false and says why in `error`.
    static bool read(std::span<const std::uint8_t> bytes, OggVorbisInfo& out, std::string& error);
};

}  // namespace pm
