// Station 2 played as a child would: carry each bottle into the machine's mouth, then the colour
// bottle, switch the machine on and, a moment later, off; turn the first wheel clockwise in half-turn
// swipes, press the temperature button, turn the second wheel, and press next.
#pragma once

#include "stations/common/station_solver.h"
#include "stations/plastic/plastic_melting_scene.h"

namespace pm {

class PlasticMeltingSolver final : public StationSolver<PlasticMeltingScene> {
  protected:
    void play(PlasticMeltingScene& station, AutoplayActions& act) override;

  private:
    // One swipe across the wheel: over the top left to right, then under it right to left.
    void swipe(GameObject& wheel, AutoplayActions& act);
    int swipes_ = 0;
    bool pressedTemperature_ = false;
};

}  // namespace pm
