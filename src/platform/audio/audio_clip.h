// A sound: an OGG Vorbis file in assets/sounds/. Loading reads its header (rate, channels, length)
// so clips are known and checked without a sound device; the mixer decodes the samples when it has
// a device to play them on.
#pragma once

#include <memory>
#include <string>

namespace pm {

struct AudioClip {
    std::string name;  // as scenes name it: "truck" for assets/sounds/truck.ogg
    std::string path;
    double duration = 0;  // seconds
    int sampleRate = 0;
    int channels = 0;

    // assets/sounds/NAME.ogg. A missing, damaged or undecodable file is an error naming the file.
    static std::shared_ptr<const AudioClip> load(const std::string& name, std::string& error);
    // The same for a file anywhere (tools and tests).
    static std::shared_ptr<const AudioClip> loadFile(const std::string& name, const std::string& path,
                                                     std::string& error);
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace pm
