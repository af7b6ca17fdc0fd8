// The drag form of a station: pick an item from the draggable list, drag it, drop it by moving it over
// its target (while the pointer is still held), or release it anywhere else to send it back.
#pragma once

#include <vector>

#include "stations/common/item_bounds.h"
#include "stations/common/station_controller.h"

namespace pm {

struct DragRules {
    BoundsOf pickBounds = BoundsOf::Sprite;  // the box that a press must hit
    int sortingRaise = 100;                  // added to the item's sprites while it is held
    bool pauseTweensOnPickUp = true;         // the item's waiting pulse stops while held
    bool restartSpriteTweens = false;        // a release also restarts the sprite renderer's tweens
};

class DragStation : public StationController {
  protected:
    DragStation(BannerAtStart banner, DragRules rules) : StationController(banner), rules_(rules) {}
    DragStation(const DragStation&) = default;

    // The station's draggable list, in hit-test order; dropped items are removed from it.
    virtual std::vector<GameObject*>& draggables() = 0;
    // Where the hint shows for a picked item.
    struct Hint {
        Vec3 at;
        float angle;
        Vec3 towards;
    };
    virtual Hint hintFor(GameObject& item) = 0;
    // The station's drop test for the held item.
    virtual bool dropTest(GameObject& item) = 0;
    // The drop itself, once the item is no longer held and is out of the list.
    virtual void onDrop(GameObject& item) = 0;

    void OnTouchBegin() override;
    void OnTouchMoved() override;
    void OnTouchEnded() override;

    // The first item of the list whose box holds `location`, or null.
    GameObject* hitTest();
    const DragRules& rules() const { return rules_; }

  private:
    DragRules rules_;
};

}  // namespace pm
