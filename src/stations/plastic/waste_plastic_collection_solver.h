// Station 1 played as a child would: hold the truck button until the truck stands at the kerb, carry
// each bottle onto the bed, then hold the button again until the truck has driven off, and press next.
#pragma once

#include "stations/common/station_solver.h"
#include "stations/plastic/waste_plastic_collection_scene.h"

namespace pm {

class WastePlasticCollectionSolver final : public StationSolver<WastePlasticCollectionScene> {
  protected:
    void play(WastePlasticCollectionScene& station, AutoplayActions& act) override;
};

}  // namespace pm
