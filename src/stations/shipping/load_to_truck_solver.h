// Station 12 played as a child would: carry each boxed doll into the carton once the belt has brought
// it, then, with the carton closed, carry the carton onto the truck.
#pragma once

#include "stations/common/station_solver.h"
#include "stations/shipping/load_to_truck_scene.h"

namespace pm {

class LoadToTruckSolver final : public StationSolver<LoadToTruckScene> {
  protected:
    void play(LoadToTruckScene& station, AutoplayActions& act) override;

  private:
    bool traced_ = false;
};

}  // namespace pm
