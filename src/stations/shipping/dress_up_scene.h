// Station 10: three dolls come to the front one by one; the child picks a dress and a hairstyle for
// each with the scene's buttons, every pick cheered with a firework. With both picked, the next-doll
// button (or, for the last doll, the next button) shows. The picks are the batch's appearance record.
#pragma once

#include <vector>

#include "platform/assets/sprite.h"
#include "platform/audio/audio_clip.h"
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
    // The dresses hanging on the rail, one hook per dress number (each hook's child "Dress" is the
    // one it holds): a child reaches for them as for the buttons, so a press on one picks it too.
    std::vector<GameObject*> rackDresses;
    AudioClipRef rackSound;  // the dress buttons' own sound

    // The appearance record: doll k of the batch wears dress selectedDressNumbers[k] and hairstyle
    // selectedHairNumbers[k]. It lives for the whole run; a replay overwrites it.
    static inline AppearanceRecord selectedDressNumbers{};
    static inline AppearanceRecord selectedHairNumbers{};

    int currentNumber = 0;
    bool dressingDone = false;
    bool hairDone = false;

    static constexpr float kBeltStep = 8;
    static constexpr float kRackSwingDegrees = 9;
    static constexpr float kRackSwingSeconds = 0.7f;

    DressUpScene();
    void wire(Wiring& w) override;
    void checkContent(ContentGaps& gaps) const override;

    void selectDressAt(int x);
    void selectHairsAt(int x);
    void sendNextDollToFront();

  protected:
    void onStationStart() override;
    // Everything else here works through buttons; the rack's dresses answer a press like theirs.
    void OnTouchBegin() override;

  private:
    void checkToUnlockNextDoll();
    void celebrate();
    void leaveTheDressingRoom();
    void swing(GameObject& hook);
    bool overADoll(Vec3 at) const;

    int sentToFront_ = 0;
    float beltGoal_ = 0;              // where the belt's last step ends
    std::vector<GameObject*> batch_;  // all three dolls, wherever the belt has taken them
    // Set by the next button's press: while the screen fades out the dolls' looks are final.
    bool leaving_ = false;
};

}  // namespace pm
