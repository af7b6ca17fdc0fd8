// Station 4: the chosen mould's three parts ride in on a belt under three filling machines, and the
// child taps each machine to fill the part below it. On the first visit of a run the supply valves are
// opened first, one after another. The third filled part marks the mould as filled, a firework plays,
// the belt carries the parts away and the next button shows, at times after the rating prompt.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "stations/common/station_controller.h"

namespace pm {

class MouldFillingScene final : public Cloneable<MouldFillingScene, StationController> {
  public:
    GameObject* beltLines = nullptr;
    std::vector<GameObject*> arrayOfMachines;         // not used yet; machine j fills part j
    std::vector<GameObject*> arrayOfValves;           // not opened yet, in the order they open
    std::vector<GameObject*> arrayOfContainers;       // every mould's part templates, three a mould
    std::vector<GameObject*> arrayOfItemsToBeFilled;  // copies of the chosen parts not filled yet
    AudioClipRef fillingSound;                        // the machines sound through their own objects
    GameObject* rateUsBox = nullptr;
    int itemFilledCount = 0;

    // True when the program starts; false once the valves have been opened in this run.
    static bool startValveOpening;

    // Where things go, in world units, and how long they take.
    static constexpr float kBeltUnderMachinesX = 12.46f;
    static constexpr float kBeltAwayX = 24.9f;
    static constexpr float kBeltSeconds = 1.0f;
    static constexpr float kPartY = 0.46f;
    static constexpr float kPartScale = 0.9f;
    static constexpr float kPartX[3] = {-14.67f, -12.02f, -9.25f};

    MouldFillingScene();

    void GenerateSelectedItemsCopy();
    void showRateUs();
    void wire(Wiring& w) override;
    void checkContent(ContentGaps& gaps) const override;

    // The first part template actually filled: the chosen one, or mould 0's when the choice lies
    // outside the template list.
    int filledFrom() const { return filledFrom_; }

  protected:
    void onStationStart() override;
    void OnTouchBegin() override;

  private:
    void tapValve();
    void valvesOpened();
    void shakeMachines();
    void tapMachines();
    void startFilling(GameObject& machine, std::size_t index);
    void machineDone(GameObject& machine);
    void allPartsFilled();
    void setNextUsable(bool usable);

    int filledFrom_ = 0;
};

}  // namespace pm
