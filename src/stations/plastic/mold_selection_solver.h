// Station 3 played as a child would: page right once to look along the strip, then tap the first
// mould in view that is not filled yet (paging on when none is), or press next when all are filled.
#pragma once

#include "stations/common/station_solver.h"
#include "stations/plastic/mold_selection_scene.h"

namespace pm {

class MoldSelectionSolver final : public StationSolver<MoldSelectionScene> {
  protected:
    void play(MoldSelectionScene& station, AutoplayActions& act) override;

  private:
    bool looked_ = false;
    bool chosen_ = false;
};

}  // namespace pm
