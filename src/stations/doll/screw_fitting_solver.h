// Station 8 played as a child would: whenever the hand points at a machine, tap that machine, then
// wait for the part to come round again.
#pragma once

#include "stations/common/station_solver.h"
#include "stations/doll/screw_fitting_scene.h"

namespace pm {

class ScrewFittingSolver final : public StationSolver<ScrewFittingScene> {
  protected:
    void play(ScrewFittingScene& station, AutoplayActions& act) override;
};

}  // namespace pm
