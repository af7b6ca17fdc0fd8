// Station 2: the child drags every collected bottle into the melting machine, pours the colour liquid
// in, switches the machine on and off, turns the first valve wheel, presses the temperature button and
// turns the second wheel, which pours the melt into the collector tub and ends the station.
//
// The stage is not stored: it follows from the bottle list, the colour bottle, the machine's work and
// which valve wheels still carry their RotationObject.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "stations/common/drag_station.h"

namespace pm {

class ParticleEffect;
class SpriteRenderer;

class PlasticMeltingScene final : public Cloneable<PlasticMeltingScene, DragStation> {
  public:
    std::vector<GameObject*> arrayOfBottlesToDrag;
    GameObject* colorLiquidBottle = nullptr;  // none once its pour is over
    GameObject* fillBarBg = nullptr;
    GameObject* plasticContainer = nullptr;
    GameObject* meltingMachine = nullptr;
    SpriteRenderer* meltingMachineOnOffButton = nullptr;  // found at start: "burnerButton"
    GameObject* temperatureMachine = nullptr;
    SpriteRenderer* temperatureMachineButton = nullptr;  // found at start: "tankButton"
    GameObject* finalMaterialCollectorTub = nullptr;
    ParticleEffect* finalPouringPS = nullptr;
    GameObject* pipeWall1 = nullptr;
    GameObject* pipeWall2 = nullptr;
    AudioClipRef MeltingMachineSound;
    AudioClipRef LiquidSound;
    bool meltingMachineWorkDone = false;

    // The station of the loaded scene, for its valve wheels; null once that scene is gone.
    static PlasticMeltingScene* instance();

    PlasticMeltingScene();

    void awake() override;
    void wire(Wiring& w) override;

    // What a finished valve wheel asks of the station.
    void openWayToTemperatureMachine();
    void pourIntoTheTub();

    // Whether the wheel still has its valve to turn.
    static bool stillToTurn(const GameObject* valve);

    // Places, in world units, and timings.
    static constexpr float kContainerInX = -7.9f;
    static constexpr float kContainerOutX = -16.01f;
    static constexpr Vec3 kBottleLanding{0.03f, 0.13f, 0};  // in the machine's mouth
    static constexpr float kLandedScale = 0.5f;
    // After its landing a bottle slides down the funnel, out of sight behind its front.
    static constexpr float kBottleSinkDelay = 0.15f;
    static constexpr float kBottleSinkSeconds = 0.45f;
    static constexpr float kBottleSinkDepth = 0.8f;
    static constexpr float kSunkScale = 0.15f;
    static constexpr Vec3 kColorBottleWaits{-7.5f, -0.75f, 0};
    static constexpr Vec3 kColorBottlePours{-2.369f, 1.844f, 0};
    static constexpr float kColorBottleTilt = 93.745f;
    static constexpr float kColorBottleGoneY = 5.53f;
    static constexpr float kMachineCameraX = -3.72f;
    static constexpr float kTemperatureCameraX = -0.37f;
    static constexpr float kTubCameraX = 4.73f;
    static constexpr float kNeedleFirstTurn = 53.91f;
    static constexpr float kNeedleSwing = 81;

  protected:
    void onStationStart() override;
    std::vector<GameObject*>& draggables() override { return arrayOfBottlesToDrag; }
    std::optional<Hint> hintFor(GameObject& item) override;
    bool tapBeforePickUp() override;
    GameObject* pickCandidateAt(Vec3 at) override;
    bool dropTestArmed() override;
    bool dropTest(GameObject& item) override;
    void onDrop(GameObject& item) override;

  private:
    GameObject* machineMouth() const;
    void dropBottle(GameObject& bottle);
    void sinkIntoTheHopper(GameObject& bottle);
    void pourColorLiquid(GameObject& bottle);
    void colorPourDone();
    void switchMachine();
    void pressTemperatureButton();
    void offerValve(GameObject* valve);

    bool colorBottleBroughtIn_ = false;  // the last bottle has landed and called it in
};

}  // namespace pm
