// Station 7 played as a child would: wait for the machines, tap the machine the hand points at six
// times, each once the face has finished changing, then carry each part from the belt onto the face.
#pragma once

#include "stations/common/station_solver.h"
#include "stations/doll/face_fitting_scene.h"

namespace pm {

class FaceFittingSolver final : public StationSolver<FaceFittingScene> {
  protected:
    void play(FaceFittingScene& station, AutoplayActions& act) override;
};

}  // namespace pm
