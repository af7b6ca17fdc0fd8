// The one shared player of short sounds and machine loops: an effect channel whose one-shots overlap,
// a loop channel for the machine running now, and a second loop channel for a sound that must not cut
// the first. It also holds the clips every station shares.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

namespace pm {

class AudioSource;

class SoundManager final : public Cloneable<SoundManager, Behaviour> {
  public:
    AudioSource* effectSource = nullptr;
    AudioSource* loopSource = nullptr;
    AudioSource* loop2Source = nullptr;
    AudioClipRef buttonClick;
    AudioClipRef hitPSEffect;
    std::vector<AudioClipRef> arrayOfCheerUps;
    AudioClipRef LetsPlay;
    AudioClipRef LetsGetCreative;

    // The sound manager created last; null once its scene is gone.
    static SoundManager* instance();

    void PlayEffect(const AudioClipRef& clip);
    void PlayLoop(const AudioClipRef& clip);
    void StopLoop();
    void PlayLoop2(const AudioClipRef& clip);
    void StopLoop2();
    // A clip picked uniformly from arrayOfCheerUps, played as an effect; nothing for an empty list.
    void PlayCheerUp();

    void awake() override;
    void wire(Wiring& w) override;
};

// Shorthands that do nothing when the scene has no sound manager.
namespace sound {
void effect(const AudioClipRef& clip);
void cheerUp();
void click();
void hit();
void loop(const AudioClipRef& clip);
void stopLoop();
void loop2(const AudioClipRef& clip);
void stopLoop2();
}  // namespace sound

}  // namespace pm
