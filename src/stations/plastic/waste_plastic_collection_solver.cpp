#include "stations/plastic/waste_plastic_collection_solver.h"

#include <cmath>

#include "platform/core/collider.h"
#include "platform/render/sprite_renderer.h"

namespace pm {

namespace {
constexpr float kDragSeconds = 0.6f;
constexpr float kLandedScale = 0.5f;  // a bottle in the bed ends at this local scale
}  // namespace

void WastePlasticCollectionSolver::play(WastePlasticCollectionScene& station, AutoplayActions& act) {
    GameObject* button = station.truckMovementButton;
    if (station.arrayOfBottlesToDrag.empty()) {
        // Loaded: drive off when the button is back; the hold ends when the button goes away.
        if (button && button->activeInHierarchy())
            return act.hold(
                *button, [] { return false; }, 20);
        return act.wait(0.1f);
    }
    if (station.stop) {
        // The truck has not arrived yet (a held bottle would also set stop; it is let go by now).
        if (button && button->activeInHierarchy())
            return act.hold(
                *button,
                [s = Weak<WastePlasticCollectionScene>(&station)] {
                    auto* live = s.get();
                    return !live || !live->stop;
                },
                20);
        return act.wait(0.1f);
    }
    GameObject* bottle = station.arrayOfBottlesToDrag.front();
    auto* sprite = bottle ? bottle->getComponent<SpriteRenderer>() : nullptr;
    auto* area = station.truckBack ? station.truckBack->getComponent<PolygonCollider2D>() : nullptr;
    if (!sprite || !area) return act.wait(0.2f);
    act.dragWorld(sprite->bounds().center(), area->bounds().center(), kDragSeconds);
    Weak<GameObject> carried(bottle);
    act.waitUntil(
        [carried] {
            GameObject* b = carried.get();
            return !b || std::abs(b->transform().localScale.x - kLandedScale) < 1e-4f;
        },
        2.0f);
}

}  // namespace pm
