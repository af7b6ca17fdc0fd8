// Station 4 played as a child would: on the first visit tap each supply valve in turn, wait for the
// parts to ride in, tap every machine, and answer the rating prompt with "no" when it comes up.
#pragma once

#include "stations/common/station_solver.h"
#include "stations/plastic/mould_filling_scene.h"

namespace pm {

class MouldFillingSolver final : public StationSolver<MouldFillingScene> {
  protected:
    void play(MouldFillingScene& station, AutoplayActions& act) override;
};

}  // namespace pm
