// Keeps the background music object alive for the whole run; a second keeper arriving with a later
// scene removes its own object, so the first one keeps playing.
#pragma once

#include "platform/core/behaviour.h"

namespace pm {

class BgSoundController final : public Cloneable<BgSoundController, Behaviour> {
  public:
    static BgSoundController* Instance();
    void awake() override;
};

}  // namespace pm
