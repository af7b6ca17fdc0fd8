// Station 10 played as a child would: for the doll in front, tap a dress and a hairstyle (changing
// the first doll's mind about its dress once), then the next-doll button; each doll gets a different
// look.
#pragma once

#include "stations/common/station_solver.h"
#include "stations/shipping/dress_up_scene.h"

namespace pm {

class DressUpSolver final : public StationSolver<DressUpScene> {
  protected:
    void play(DressUpScene& station, AutoplayActions& act) override;

  private:
    int dollsPlanned_ = 0;
};

}  // namespace pm
