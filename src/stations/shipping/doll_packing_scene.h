// Station 11: the three dressed dolls stand on the belt as the appearance record says. The next-doll
// button brings one under the packing machine; a press on the machine's button boxes it, the machine
// runs for a second and the belt carries the box on. After the third doll the next button shows.
#pragma once

#include <vector>

#include "platform/assets/sprite.h"
#include "platform/audio/audio_clip.h"
#include "stations/common/station_controller.h"
#include "stations/shipping/doll_wardrobe.h"

namespace pm {

class SpriteMeshInstance;

class DollPackingScene final : public Cloneable<DollPackingScene, StationController> {
  public:
    GameObject* beltTransform = nullptr;
    std::vector<GameObject*> arrayOfDollModels;  // the dolls not yet brought under the machine
    GameObject* dollPackingBox = nullptr;        // the box template
    GameObject* currentDoll = nullptr;
    SpriteMeshInstance* currentDollDressPlace = nullptr;  // stored when a doll is brought; nothing reads it
    SpriteMeshInstance* currentDollHairPlace = nullptr;
    GameObject* packingMachine = nullptr;
    GameObject* packingMachineButton = nullptr;  // child 0 of the machine
    std::vector<SpriteRef> arrayOfClothes;
    std::vector<SpriteRef> arrayOfHairs;
    AudioClipRef machineSound;
    GameObject* nextDollButton = nullptr;

    static constexpr float kBeltArrivalX = 7.22f;
    static constexpr float kBringStep = 3.2f;
    static constexpr float kCarryStep = 2.87f;
    static constexpr float kMachineSeconds = 1;
    static constexpr Vec3 kBoxPlace{0.143f, -0.29f, 0};
    static constexpr Vec3 kHintAt{1.68f, 0.43f, 0};
    static constexpr Vec3 kHintTowards{1.68f, 0.85f, 0};
    static constexpr float kHintAngle = -40.51f;

    DollPackingScene();
    void wire(Wiring& w) override;

    void sendCurrentDollInsideTheBox();

  protected:
    void onStationStart() override;
    void OnTouchBegin() override;

  private:
    void PackTheCurrentDoll();
    void packed();
    void flipButton(bool pressed);
};

}  // namespace pm
