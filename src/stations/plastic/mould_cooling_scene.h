// Station 5: filled moulds ride a belt under a cooling machine. Each tap on the machine runs it for
// 2 s with its cold air while the mould's mixture turns white; then the belt brings the next mould.
// The last one cooled shows the next button.
#pragma once

#include <vector>

#include "platform/assets/sprite.h"
#include "platform/audio/audio_clip.h"
#include "platform/sequence/task.h"
#include "stations/common/station_controller.h"

namespace pm {

class SpriteRenderer;

class MouldCoolingScene final : public Cloneable<MouldCoolingScene, StationController> {
  public:
    Transform* beltTransform = nullptr;
    GameObject* coolingMachine = nullptr;
    std::vector<SpriteRef> arrayOfButtonFrames;           // 0 while running, 1 when stopped
    GameObject* coolMachineWindow = nullptr;              // found at start: the machine's "coolertop"
    SpriteRenderer* coolingMachineButtonPlace = nullptr;  // found at start: "PowerButton"
    ParticleEffect* coolingPS = nullptr;                  // found at start: "CoolingPS"
    std::vector<GameObject*> arrayOfMoulds;               // still to cool; the first is under the machine
    GameObject* currentMould = nullptr;
    AudioClipRef CoolingSound;

    // The belt stops with the first mould under the machine at this x, and each cooled mould moves
    // it on by one mould spacing.
    static constexpr float kArrivalX = 23.39f;
    static constexpr float kBeltStep = 6.0f;
    static constexpr float kBeltSeconds = 1.0f;
    static constexpr float kBeltDelay = 1.0f;
    static constexpr float kCoolingSeconds = 2.0f;
    static constexpr int kTrailOrder = 49;
    static constexpr Vec3 kHintAt{0.73f, -0.28f, 0};
    static constexpr Vec3 kHintTowards{0.44f, 0.28f, 0};

    MouldCoolingScene();

    Task StopTheCooler();
    void wire(Wiring& w) override;
    void checkContent(ContentGaps& gaps) const override;

  protected:
    void onStationStart() override;
    void OnTouchBegin() override;

  private:
    void runMachine();
    void setMachineRunning(bool on);
    void beltMoved();
};

}  // namespace pm
