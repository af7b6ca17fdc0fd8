// Station 12: the boxed dolls come in on the belt, dressed as the appearance record says. The child
// drags each into the shipping carton, where it hops over the rim; when all three are in, the carton
// closes and the child drags it onto the truck's loading area. Then the next button shows.
#pragma once

#include <vector>

#include "platform/assets/sprite.h"
#include "platform/audio/audio_clip.h"
#include "stations/common/drag_station.h"
#include "stations/shipping/doll_wardrobe.h"

namespace pm {

class SpriteMeshInstance;

class LoadToTruckScene final : public Cloneable<LoadToTruckScene, DragStation> {
  public:
    GameObject* beltTransform = nullptr;
    std::vector<GameObject*> arrayOfPackedDolls;  // the boxed dolls not yet in the carton
    GameObject* currentDoll = nullptr;            // declared; this station never sets them
    SpriteMeshInstance* currentDollDressPlace = nullptr;
    SpriteMeshInstance* currentDollHairPlace = nullptr;
    GameObject* BoxToPutIn = nullptr;  // the shipping carton: two children of its own, then the dolls
    GameObject* truckBack = nullptr;
    std::vector<SpriteRef> arrayOfClothes;
    std::vector<SpriteRef> arrayOfHairs;
    AudioClipRef footstepSound;  // declared; this station never plays it

    static constexpr float kBeltArrivalX = 6.94f;  // local
    static constexpr float kBeltStep = 4;
    static constexpr Vec3 kOverTheRim{-0.12f, 1.29f, 0};  // local to the carton
    static constexpr float kLandingY = -0.26f;
    static constexpr float kLandingMinX = -0.86f, kLandingMaxX = 0.7f;
    static constexpr float kCartonShrink = 0.1f;
    static constexpr float kCartonOnTruckScale = 0.42f;
    static constexpr Vec3 kCartonOnTruck{0.01f, 0.352f, 0};  // local to the loading area
    static constexpr float kHintAngle = 130;
    static constexpr Hint kDollHint{{0.016f, 0.352f, 0}, kHintAngle, {0.016f, 0.685f, 0}};
    static constexpr Hint kCartonHint{{2.94f, -0.81f, 0}, kHintAngle, {2.94f, -0.3f, 0}};

    LoadToTruckScene();
    void wire(Wiring& w) override;

  protected:
    void onStationStart() override;
    std::vector<GameObject*>& draggables() override { return arrayOfPackedDolls; }
    GameObject* pickCandidateAt(Vec3 at) override;
    // The carton's drop onto the truck is tested once no doll is left.
    bool dropTestArmed() override { return true; }
    std::optional<Hint> hintFor(GameObject& item) override;
    bool dropTest(GameObject& item) override;
    void onDrop(GameObject& item) override;
    void onPickUp(GameObject& item) override;
    void onRelease(GameObject& item) override;

  private:
    bool isCarton(const GameObject& item) const { return &item == BoxToPutIn; }
    void dropDoll(GameObject& doll);
    void intoTheCarton(GameObject& doll, float deltaX);
    void cartonFull();
    void dropCarton(GameObject& carton);

    // The carton closes once, at the first landing that finds every doll delivered (two dolls may
    // be in the air then), or when it is put on the truck before its last doll has landed.
    bool cartonClosed_ = false;
    bool cartonLoaded_ = false;
};

}  // namespace pm
