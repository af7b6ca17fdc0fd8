// The audio components that scene files place: "AudioSource".
#pragma once

namespace pm {

class ComponentRegistry;
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace pm
