// Station 11 played as a child would: press the next-doll button, wait for the doll to stop under the
// machine, press the machine's button and watch the box ride away; three times.
#pragma once

#include "stations/common/station_solver.h"
#include "stations/shipping/doll_packing_scene.h"

namespace pm {

class DollPackingSolver final : public StationSolver<DollPackingScene> {
  protected:
    void play(DollPackingScene& station, AutoplayActions& act) override;

  private:
    bool traced_ = false;
};

}  // namespace pm
