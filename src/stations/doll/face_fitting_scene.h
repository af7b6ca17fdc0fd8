// Station 7: the cast face rides in on the belt, the picking machine lifts it, and the child taps the
// cutting and glue machines in turn while the face gets its eyes, eyebrows and lips; then the belt
// brings the loose face parts, which the child drags onto the face. The next button ends it.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/sequence/task.h"
#include "stations/common/drag_station.h"
#include "stations/doll/face_steps.h"

namespace pm {

class FaceFittingScene final : public Cloneable<FaceFittingScene, DragStation> {
  public:
    GameObject* faceObject = nullptr;
    GameObject* beltsTranform = nullptr;
    std::vector<GameObject*> arrayOfDraggableItems;
    GameObject* pickingMachine = nullptr;
    GameObject* cuttingMachine = nullptr;
    GameObject* GlueMachine = nullptr;
    AudioClipRef RobotSound;
    AudioClipRef GlueSound;         // wired, never played here
    bool isEyePlaceCutted = false;  // part of the station's state; nothing reads it
    int stepToMakeFace = 0;         // face steps started so far, 0 to 6

    // The places and timings of the arrival, in world units and seconds.
    static constexpr float kFaceArrivalX = 0;
    static constexpr float kBeltArrivalX = 10.79f;
    static constexpr float kArrivalSeconds = 1.5f;
    static constexpr float kPickingY = 3.58f;
    static constexpr float kGripAngle = 17.1f;
    static constexpr float kLiftedY = 4.65f;
    static constexpr float kGlueMachineX = -3.71f;
    static constexpr float kCuttingMachineX = 3.28f;
    static constexpr int kTrailSortingOrder = 24;
    // The belt after the last face step, and its advance after each placed part.
    static constexpr float kBeltPartsX = 19.8f;
    static constexpr float kBeltStep = 4;

    FaceFittingScene();
    void wire(Wiring& w) override;
    void checkContent(ContentGaps& gaps) const override;

  protected:
    void onStationStart() override;
    std::vector<GameObject*>& draggables() override { return arrayOfDraggableItems; }
    bool tapBeforePickUp() override;
    GameObject* pickCandidateAt(Vec3 at) override;
    std::optional<Hint> hintFor(GameObject& item) override;
    bool dropTest(GameObject& item) override;
    void onDrop(GameObject& item) override;

  private:
    void Picking();
    void Lifting();
    void Ready();
    GameObject* machine(FaceMachine m) const;
    GameObject* slotFor(const GameObject& part) const;
    void hintAt(FaceMachine m);
    Task faceSequence(const FaceSequence* s);

    // The loose parts answer once the face is made and the belt has brought them: a part placed
    // earlier would finish an unmade face and move the belt out of step with the face steps.
    bool partsReady_ = false;
};

}  // namespace pm
