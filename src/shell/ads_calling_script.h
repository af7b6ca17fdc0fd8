// The developer's test panel: drives the advertising facade by hand and counts rewarded outcomes.
#pragma once

#include "platform/core/behaviour.h"

namespace pm {

class Text;

class AdsCallingScript final : public Cloneable<AdsCallingScript, Behaviour> {
  public:
    int success = 0;
    int fails = 0;
    Text* successCount = nullptr;
    Text* failCOunt = nullptr;

    void wire(Wiring& w) override;
    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();
};

}  // namespace pm
