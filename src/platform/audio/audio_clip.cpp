#include "platform/audio/audio_clip.h"

#include <cstdint>
#include <vector>

#include "platform/assets/asset_paths.h"
#include "platform/assets/json_source.h"
#include "platform/assets/regular_file.h"
#include "platform/audio/mixer.h"
#include "platform/audio/ogg_vorbis_info.h"
#include "platform/core/log.h"

namespace pm {

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& name, std::string& error) {
    return loadFile(name, AssetPaths::sound(name), error);
}

std::shared_ptr<const AudioClip> AudioClip::loadFile(const std::string& name, const std::string& path,
                                                     std::string& error) {
    // Only a regular file is read, and never past the limit: a folder, a FIFO or an unreadable file is
    // each named for what it is.
    const RegularFile file = readRegularFile(path, kMaxFileBytes);
    if (!file.ok()) {
        error = path + ": sound file " + file.problem(kMaxFileBytes);
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes(file.text.begin(), file.text.end());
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

std::shared_ptr<const AudioClip> AudioClip::standIn(const std::string& name, const std::string& error) {
    logLine(loader::withDisplayPaths(error) + "; playing silence in its place");
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = AssetPaths::sound(name);
    clip->silent = true;
    return clip;
}

}  // namespace pm
