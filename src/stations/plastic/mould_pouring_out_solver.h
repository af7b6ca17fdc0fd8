// Station 6 played as a child would: once the belt has brought a mould, press the gripper and wait
// until it has lifted the piece and the belt has brought the next one.
#pragma once

#include "stations/common/station_solver.h"
#include "stations/plastic/mould_pouring_out_scene.h"

namespace pm {

class MouldPouringOutSolver final : public StationSolver<MouldPouringOutScene> {
  protected:
    void play(MouldPouringOutScene& station, AutoplayActions& act) override;
};

}  // namespace pm
