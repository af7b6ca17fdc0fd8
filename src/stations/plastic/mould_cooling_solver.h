// Station 5 played as a child would: whenever the machine is free and a mould waits under it, press
// the machine's power button, then wait for the belt to bring the next one.
#pragma once

#include "stations/common/station_solver.h"
#include "stations/plastic/mould_cooling_scene.h"

namespace pm {

class MouldCoolingSolver final : public StationSolver<MouldCoolingScene> {
  protected:
    void play(MouldCoolingScene& station, AutoplayActions& act) override;
};

}  // namespace pm
