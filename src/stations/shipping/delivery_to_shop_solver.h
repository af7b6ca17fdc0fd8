// Station 13 played as a child would: hold the truck button until the truck is at the shop and the end
// panel is up. That is the end of the game.
#pragma once

#include "stations/common/station_solver.h"
#include "stations/shipping/delivery_to_shop_scene.h"

namespace pm {

class DeliveryToShopSolver final : public StationSolver<DeliveryToShopScene> {
  protected:
    void play(DeliveryToShopScene& station, AutoplayActions& act) override;

  private:
    bool done_ = false;
};

}  // namespace pm
