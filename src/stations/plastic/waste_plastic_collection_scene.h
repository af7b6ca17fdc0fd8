// Station 1: a truck drives in and stops, the child drags each waste bottle onto its loading area, the
// camera pans to the loaded truck, a firework plays, and driving the truck off ends the station.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "stations/common/drag_station.h"

namespace pm {

class WastePlasticCollectionScene final : public Cloneable<WastePlasticCollectionScene, DragStation> {
  public:
    std::vector<GameObject*> arrayOfBottlesToDrag;
    GameObject* truck = nullptr;
    GameObject* truckBack = nullptr;  // found at start: the truck's first child's "FrontLayer"
    GameObject* truckMovementButton = nullptr;
    AudioClipRef truckSound;
    int previousSortingOrder = 0;  // part of the common state; nothing reads it
    bool allowToRun = false;

    WastePlasticCollectionScene();

    void RunTheTruck();
    void StopTheTruck();
    void wire(Wiring& w) override;

    // The places and limits of the road, in world units.
    static constexpr float kArrivalX = 3.18f;
    static constexpr float kTruckStep = 0.1f;    // per frame
    static constexpr float kCameraStep = 0.06f;  // per frame
    static constexpr float kLeaveCameraX = 20.21f;
    static constexpr float kLoadedCameraX = 9.19f;
    static constexpr float kTruckExitX = 37.34f;

  protected:
    void onStationStart() override;
    void perFrame() override;
    std::vector<GameObject*>& draggables() override { return arrayOfBottlesToDrag; }
    std::optional<Hint> hintFor(GameObject& item) override;
    bool dropTest(GameObject& item) override;
    void onDrop(GameObject& item) override;

  private:
    void arrived();
    void leftTheStreet();
    // How long the firework bursts: the truck stays in view for all of it.
    float fireworkSeconds() const;
    void setTruckAnimating(bool on);
    void setSmoke(bool on);
    void setButtonInviting(bool on);
};

}  // namespace pm
