// Station 1 played as a child would: hold the truck button until the truck stands at the kerb, carry
// each bottle onto the bed, then hold the button again until the truck has driven off, and press next.
#include <cmath>

#include "platform/core/collider.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "stations/common/autoplay.h"
#include "stations/common/station_solvers.h"
#include "stations/plastic/waste_plastic_collection_scene.h"

namespace pm {

namespace {

constexpr float kDragSeconds = 0.6f;
constexpr float kLandedScale = 0.5f;  // a bottle in the bed ends at this local scale

class WastePlasticCollectionSolver final : public StationSolver {
  public:
    void plan(Scene& scene, AutoplayActions& act) override {
        auto* station = findInScene<WastePlasticCollectionScene>(scene);
        if (!station) return act.wait(0.2f);
        GameObject* button = station->truckMovementButton;
        GameObject* next = station->nextButton;

        if (next && next->activeInHierarchy()) {
            if (leaving_) return act.wait(0.5f);
            leaving_ = true;
            act.tap(*next);
            act.solved();
            return act.wait(0.5f);
        }
        if (station->arrayOfBottlesToDrag.empty()) {
            // Loaded: drive off when the button is back; the hold ends when the button goes away.
            if (button && button->activeInHierarchy())
                return act.hold(
                    *button, [] { return false; }, 20);
            return act.wait(0.1f);
        }
        if (station->stop) {
            // The truck has not arrived yet (a held bottle would also set stop; it is let go by now).
            if (button && button->activeInHierarchy())
                return act.hold(
                    *button,
                    [s = Weak<WastePlasticCollectionScene>(station)] {
                        auto* live = s.get();
                        return !live || !live->stop;
                    },
                    20);
            return act.wait(0.1f);
        }
        GameObject* bottle = station->arrayOfBottlesToDrag.front();
        auto* sprite = bottle ? bottle->getComponent<SpriteRenderer>() : nullptr;
        auto* area = station->truckBack ? station->truckBack->getComponent<PolygonCollider2D>() : nullptr;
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

  private:
    bool leaving_ = false;
};

}  // namespace

void registerWastePlasticCollectionSolver() {
    registerSolver("2.WastePlasticCollectionScene",
                   [] { return std::make_unique<WastePlasticCollectionSolver>(); });
}

}  // namespace pm
