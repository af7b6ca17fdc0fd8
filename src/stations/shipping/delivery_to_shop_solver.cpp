// Station 13 played as a child would: hold the truck button until the truck is at the shop and the end
// panel is up. That is the end of the game.
#include "platform/core/game_object.h"
#include "stations/common/autoplay.h"
#include "stations/common/station_solvers.h"
#include "stations/shipping/delivery_to_shop_scene.h"

namespace pm {

namespace {

class DeliveryToShopSolver final : public StationSolver {
  public:
    void plan(Scene& scene, AutoplayActions& act) override {
        auto* station = findInScene<DeliveryToShopScene>(scene);
        if (!station) return act.wait(0.2f);
        GameObject* panel = station->finalButtonPanel;
        GameObject* button = station->truckMovementButton;
        if (panel && panel->activeInHierarchy()) {
            if (done_) return act.wait(0.5f);
            done_ = true;
            act.wait(1.2f);  // the camera settles on the shop and the cheer plays
            act.solved();
            act.finishGame();
            return;
        }
        if (button && button->activeInHierarchy())
            return act.hold(
                *button, [p = Weak<GameObject>(panel)] { return !p || p->activeInHierarchy(); }, 60);
        act.wait(0.1f);
    }

  private:
    bool done_ = false;
};

}  // namespace

void registerDeliveryToShopSolver() {
    registerSolver("13.DeliveryToShopScene", [] { return std::make_unique<DeliveryToShopSolver>(); });
}

}  // namespace pm
