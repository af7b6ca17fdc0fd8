// Station 13: the loaded truck drives to the toy shop with the camera following; on arrival a
// firework, the end panel (rate, home, retry) and an interstitial request.
#pragma once

#include <vector>

#include "platform/assets/sprite.h"
#include "platform/audio/audio_clip.h"
#include "stations/common/station_controller.h"

namespace pm {

class DeliveryToShopScene final : public Cloneable<DeliveryToShopScene, StationController> {
  public:
    GameObject* finalButtonPanel = nullptr;
    GameObject* truck = nullptr;
    GameObject* truckBack = nullptr;  // found at start; nothing else uses it here
    GameObject* truckMovementButton = nullptr;
    AudioClipRef TruckSound;
    int previousSortingOrder = 0;  // part of the common state; nothing reads it
    // The batch in the shop's windows, dressed as the appearance record says (optional content).
    std::vector<GameObject*> shopWindowDolls;
    std::vector<SpriteRef> arrayOfClothes;
    std::vector<SpriteRef> arrayOfHairs;
    bool allowToRun = false;

    static constexpr float kArrivalX = 18.17f;
    static constexpr float kTruckStep = 0.1f;    // per frame
    static constexpr float kCameraStep = 0.06f;  // per frame
    static constexpr float kShopCameraX = 18.25f;

    DeliveryToShopScene();

    void RunTheTruck();
    void StopTheTruck();
    void rateUsButton();
    void homeButton();
    void retryButton();
    void wire(Wiring& w) override;

  protected:
    void onStationStart() override;
    void perFrame() override;
    bool dispatchesPointer() const override { return false; }

  private:
    void arrived();
};

}  // namespace pm
