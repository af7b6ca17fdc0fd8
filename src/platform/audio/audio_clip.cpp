#include "platform/audio/audio_clip.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/assets/asset_paths.h"
#include "platform/audio/mixer.h"
#include "platform/audio/ogg_vorbis_info.h"

namespace pm {

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& name, std::string& error) {
    return loadFile(name, AssetPaths::sound(name), error);
}

std::shared_ptr<const AudioClip> AudioClip::loadFile(const std::string& name, const std::string& path,
                                                     std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": sound file not found";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    OggVorbisInfo info;
    std::string why;
    if (!OggVorbisInfo::read(bytes, info, why)) {
        error = path + ": " + why;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = path;
    clip->duration = info.seconds();
    clip->sampleRate = info.sampleRate;
    clip->channels = info.channels;
    // With a device open, decode now: a scene load is a better moment than the first play, and a
    // file the decoder refuses is reported here rather than heard as silence.
    if (!Mixer::prepare(*clip, why)) {
        error = path + ": " + why;
        return nullptr;
    }
    return clip;
}

}  // namespace pm
