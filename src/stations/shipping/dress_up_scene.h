// Station 10: three dolls come to the front one by one; the child picks a dress and a hairstyle for
// each with the scene's buttons, every pick cheered with a firework. With both picked, the next-doll
// button (or, for the last doll, the next button) shows. The picks are the batch's appearance record.
#pragma once

#include <vector>

#include "platform/assets/sprite.h"
#include "stations/common/station_controller.h"
#include "stations/shipping/doll_wardrobe.h"

namespace pm {

class SpriteMeshInstance;

class DressUpScene final : public Cloneable<DressUpScene, StationController> {
  public:
    GameObject* beltTransform = nullptr;
    std::vector<GameObject*> arrayOfDollModels;  // the dolls still waiting
    GameObject* currentDoll = nullptr;
    SpriteMeshInstance* currentDollDressPlace = nullptr;
    SpriteMeshInstance* currentDollHairPlace = nullptr;
    std::vector<SpriteRef> arrayOfClothes;
    std::vector<SpriteRef> arrayOfHairs;
    GameObject* nextDollButton = nullptr;

    // The appearance record: doll k of the batch wears dress selectedDressNumbers[k] and hairstyle
    // selectedHairNumbers[k]. It lives for the whole run; a replay overwrites it.
    static inline AppearanceRecord selectedDressNumbers{};
    static inline AppearanceRecord selectedHairNumbers{};

    int currentNumber = 0;
    bool dressingDone = false;
    bool hairDone = false;

    static constexpr float kBeltStep = 8;

    DressUpScene();
    void wire(Wiring& w) override;

    void selectDressAt(int x);
    void selectHairsAt(int x);
    void sendNextDollToFront();

  protected:
    void onStationStart() override;
    // The press is only recorded: everything here works through buttons.
    void OnTouchBegin() override { storeLocation(); }

  private:
    void checkToUnlockNextDoll();
    void celebrate();
    void leaveTheDressingRoom();

    int sentToFront_ = 0;
    // Set by the next button's press: while the screen fades out the dolls' looks are final.
    bool leaving_ = false;
};

}  // namespace pm
