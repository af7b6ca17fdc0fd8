// Station 8: seven cast body parts ride in on the belt; for each one the picking machine comes down,
// grips it and holds it between the hole machine (right) and the nail machine (left). The child taps
// the machine the hand points at: the holes are drilled, the part is turned to face the nail machine,
// the screws go in, and the part is put back on the belt, which carries it on and brings the next.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "stations/common/station_controller.h"

namespace pm {

class Animator;
class SpriteRenderer;

class ScrewFittingScene final : public Cloneable<ScrewFittingScene, StationController> {
  public:
    GameObject* beltTransform = nullptr;
    std::vector<GameObject*> arrayOfItems;
    GameObject* currentItemOfProcess = nullptr;
    Animator* mainMachineComponent = nullptr;
    GameObject* pickingMachine = nullptr;
    GameObject* holeMachine = nullptr;
    GameObject* NailMachine = nullptr;
    AudioClipRef RobotSound;
    AudioClipRef DrillSound;
    int previousSortingOrder = 0;  // part of the common state; nothing reads it
    int currentStep = 0;

    // How a part is picked up: where the jaws come down to, how far they close, and the world angle
    // the part is turned to once gripped.
    struct PickUp {
        float desPosY;
        float angleOfRotation;
        float rotation;
    };
    static constexpr int kParts = 7;
    static constexpr int kSteps = 2 * kParts;
    static constexpr std::array<PickUp, kParts> kPickUps{{
        {2.24f, 10, 0},        // left arm
        {2.24f, 10, 0},        // left thigh
        {3.26f, 10, -74.68f},  // lower body
        {2.44f, 10, -70.48f},  // neck
        {2.24f, 10, 0},        // second arm
        {2.24f, 10, 0},        // second thigh
        {3.3f, 12.08f, 0},     // upper body
    }};

    // The joint places each part's sequences use: the lower and the upper body three, the others one.
    static constexpr std::array<std::size_t, kParts> kJointPlacesUsed{1, 1, 3, 1, 1, 1, 3};

    // Where the belt, the machines and the picking machine stand.
    static constexpr float kBeltArrivalX = 8.91f;
    static constexpr float kBeltStep = 6;
    static constexpr float kLiftedY = 4.68f;
    static constexpr float kParkedY = 5.9f;
    static constexpr float kJawsOpen = 25;
    static constexpr float kHoleMachineX = 2.87f;
    static constexpr float kNailMachineX = -3.32f;
    static constexpr float kMoveSeconds = 1;

    // The hint at each machine: turned this far, bobbing from the start towards the target.
    static constexpr float kHintAngle = -43.58f;
    static constexpr Vec3 kHintAtHoleMachine{2.97f, 0.08f, 0};
    static constexpr Vec3 kHintAtHoleMachineTo{2.97f, 0.61f, 0};
    static constexpr Vec3 kHintAtNailMachine{-3.26f, 0.08f, 0};
    static constexpr Vec3 kHintAtNailMachineTo{-3.26f, 0.61f, 0};

    ScrewFittingScene();
    void wire(Wiring& w) override;
    void checkContent(ContentGaps& gaps) const override;

  protected:
    void onStationStart() override;
    void OnTouchBegin() override;

  private:
    // One row of the step table: the machine due, what the main machine shows, which sequence runs,
    // and for the second arm and thigh the place and mirroring they are drilled with.
    enum class Machine { Hole, Nail };
    using Sequence = Task (ScrewFittingScene::*)();
    struct Step {
        Machine machine;
        const char* state;
        Sequence sequence;
        std::optional<Vec3> partLocalPosition;
    };
    static const std::array<Step, kSteps> kStepTable;

    void pickUpTheCurrentItem(float desPosY, float angleOfRotation, float rotation);
    void grip(float rotation);
    void ready();
    void PutTheCurrentItemDown(float desPosY);
    void release();
    void celebrate();
    void nextPart();
    void showHintAtNailMachine();
    // Lines naming what the scene lacks for the station to play through; logged once at start.

    // ---- The drill-and-screw sequences (screw_fitting_sequences.cpp) ------------------------------
    Task HoleInTheLeftArm();
    Task ScrewInTheLeftArm();
    Task HoleInTheLeftTigh();
    Task ScrewInTheLeftTigh();
    Task HoleInTheLowerBody();
    Task ScrewInTheLowerBody();
    Task HoleInTheNeck();
    Task ScrewInTheNeck();
    Task HoleInTheUpperBody();
    Task ScrewInTheUpperBody();

    // Their building blocks.
    enum class HandOver { Flipping, Mirrored };
    std::vector<SpriteRenderer*> collectHoles() const;
    std::vector<GameObject*> collectScrews() const;
    void drill(const std::vector<SpriteRenderer*>& holes, std::size_t k, float seconds);
    void screw(const std::vector<GameObject*>& screws, std::size_t k, float seconds);
    void turnTo(float angle);
    void localTurnTo(float angle);
    void handOver(HandOver how);
    void turnBack();
    Task armOrThighHoles();
    Task armOrThighScrews();
};

}  // namespace pm
