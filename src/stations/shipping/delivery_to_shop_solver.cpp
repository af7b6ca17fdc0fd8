/*
 * Chooses one step per call from what is visible: the end panel finishes the game, otherwise the
 * truck button is held until that panel appears.
 */
#include "stations/shipping/delivery_to_shop_solver.h"

namespace pm {

void DeliveryToShopSolver::play(DeliveryToShopScene& station, AutoplayActions& act) {
    GameObject* panel = station.finalButtonPanel;
    GameObject* button = station.truckMovementButton;
    if (panel && panel->activeInHierarchy()) {
        if (done_) return act.wait(0.5f);
        // Set before the closing steps are queued, so later calls only wait and the game is
        // finished once.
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

}  // namespace pm
