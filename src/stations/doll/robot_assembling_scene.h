// Station 9: the belt brings the doll's parts; a picking hand lifts the crate's lid off the first
// of them, and the child drags each part onto its shadow on the doll, where it fits in full colour.
// The last part shows the next button.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "stations/common/drag_station.h"

namespace pm {

class RobotAssemblingScene final : public Cloneable<RobotAssemblingScene, DragStation> {
  public:
    GameObject* beltTransform = nullptr;
    GameObject* pickingHand = nullptr;
    GameObject* RobotBody = nullptr;
    std::vector<GameObject*> arrayOfPartsToDrag;
    AudioClipRef RobotSound;
    int previousSortingOrder = 0;  // part of the common state; nothing reads it

    RobotAssemblingScene();
    void wire(Wiring& w) override;
    void checkContent(ContentGaps& gaps) const override;

    // The part's place on the doll: the direct child of the body's first child named like it.
    GameObject* slotFor(const GameObject& part) const;

    static constexpr float kBeltArrivalX = 8.85f;
    static constexpr float kBeltStep = 6;
    static constexpr float kHandDownY = 2.43f;
    static constexpr float kHandUpY = 4.465f;
    static constexpr float kFingerGrip = 5.14f;  // degrees, each finger the other way

  protected:
    void onStationStart() override;
    std::vector<GameObject*>& draggables() override { return arrayOfPartsToDrag; }
    std::optional<Hint> hintFor(GameObject& part) override;
    bool dropTest(GameObject& part) override;
    void onDrop(GameObject& part) override;
    void onPickUp(GameObject& part) override;
    void onRelease(GameObject& part) override;

  private:
    void lift();
    void carry();
    void beltOn();
    void fit(GameObject& part, GameObject* slot);
    void moveBeltOn();
};

}  // namespace pm
