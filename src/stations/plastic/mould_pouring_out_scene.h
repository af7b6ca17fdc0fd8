// Station 6: the cooled moulds ride a belt under a picking machine. Each tap on the gripper sends it
// down to grip the cast piece out of the mould under it and lift it up into the machine; the belt then
// brings the next mould. With every piece taken out the next button shows.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/weak.h"
#include "stations/common/station_controller.h"

namespace pm {

class MouldPouringOutScene final : public Cloneable<MouldPouringOutScene, StationController> {
  public:
    Transform* beltTransform = nullptr;
    GameObject* pickingMachine = nullptr;   // the gripper; its children 0 and 1 are the jaws
    std::vector<GameObject*> ArrayOfParts;  // moulds still holding a piece; the first is under the gripper
    GameObject* currentPart = nullptr;      // the mould being emptied
    AudioClipRef RobotSound;
    GameObject* getNextIteMButton = nullptr;  // wired by older scenes; nothing uses it
    int previousSortingOrder = 0;             // part of the common state; nothing reads it

    // The belt stops with the first mould under the gripper at this x; each emptied mould moves it
    // on by one mould spacing.
    static constexpr float kArrivalX = 23.31f;
    static constexpr float kBeltStep = 6.0f;
    static constexpr float kMoveSeconds = 1.0f;  // every move of the gripper, its jaws and the belt
    // The gripper's world y: down on the mould, lifted into the machine, and at rest between.
    static constexpr float kDownY = 2.61f;
    static constexpr float kUpY = 8.28f;
    static constexpr float kRestY = 5.36f;
    // Jaw 0 turns to +angle and jaw 1 to -angle about z.
    static constexpr float kGripAngle = 9.34f;
    static constexpr float kOpenAngle = 23.62f;
    static constexpr Vec3 kHintAt{0.52f, 0.85f, 0};
    static constexpr Vec3 kHintTowards{0.33f, 1.29f, 0};

    MouldPouringOutScene();

    // One gripper cycle: down, grip, lift, then the belt moves on. Also callable from a button.
    void PutThisItem();
    void wire(Wiring& w) override;
    void checkContent(ContentGaps& gaps) const override;

  protected:
    void onStationStart() override;
    void OnTouchBegin() override;

  private:
    void turnJaws(float angle);
    void gripperDown();
    void gripperUp();
    void beltMoved();
    void showHint();

    Weak<GameObject> lifted_;  // the piece in the gripper's jaws
};

}  // namespace pm
