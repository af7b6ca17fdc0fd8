// A sound: an OGG Vorbis file in assets/sounds/. Loading reads its header (rate, channels, length)
// so clips are known and checked without a sound device; the mixer decodes the samples when it has
// a device to play them on.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace pm {

struct AudioClip {
    std::string name;  // as scenes name it: "truck" for assets/sounds/truck.ogg
    std::string path;
    double duration = 0;  // seconds
    int sampleRate = 0;
    int channels = 0;
    bool silent = false;  // a stand-in for a file that could not be played: it plays nothing

    // assets/sounds/NAME.ogg. A missing, damaged or undecodable file is an error naming the file.
    static std::shared_ptr<const AudioClip> load(const std::string& name, std::string& error);
    // The same for a file anywhere (tools and tests).
    static std::shared_ptr<const AudioClip> loadFile(const std::string& name, const std::string& path,
                                                     std::string& error);
    // In play, for a clip that failed to load: logs `error` once and stands in silence, so the scene
    // still loads and plays on.
    static std::shared_ptr<const AudioClip> standIn(const std::string& name, const std::string& error);

    // No sound file of ours comes near this (the music is about 1 MB).
    static constexpr std::size_t kMaxFileBytes = 64u << 20;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace pm
