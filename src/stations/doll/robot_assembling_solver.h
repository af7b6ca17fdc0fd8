// Station 9 played as a child would: wait for the belt to bring the next part, then carry it onto
// its shadow on the doll and watch it fit.
#pragma once

#include "stations/common/station_solver.h"
#include "stations/doll/robot_assembling_scene.h"

namespace pm {

class RobotAssemblingSolver final : public StationSolver<RobotAssemblingScene> {
  protected:
    void play(RobotAssemblingScene& station, AutoplayActions& act) override;
};

}  // namespace pm
