/*
 * Registers AudioSource under the name "AudioSource" in the registry that the caller passes in.
 */
#include "platform/audio/register_audio.h"

#include "platform/assets/component_registry.h"
#include "platform/audio/audio_source.h"

namespace pm {

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource");
}

}  // namespace pm
