// The drag form of a station: pick an item from the draggable list, drag it, drop it by moving it over
// its target (while the pointer is still held), or release it anywhere else to send it back.
//
// A station states its rules and fills in where it departs:
//
//     FaceFittingScene() : Cloneable(BannerAtStart::Hide, {.pickBounds = BoundsOf::Box,
//                                                          .pauseTweensOnPickUp = false,
//                                                          .restartSpriteTweens = true}) {}
//     bool tapBeforePickUp() override;          // the machines, tested first in the same press
//     std::optional<Hint> hintFor(GameObject&) override;
//     bool dropTest(GameObject& item) override;
//     void onDrop(GameObject& item) override;   // removes the item from its list, lands it
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/tween/transform_tweens.h"
#include "stations/common/held_item_lift.h"
#include "stations/common/item_bounds.h"
#include "stations/common/landings.h"
#include "stations/common/station_controller.h"

namespace pm {

class Tween;

struct DragRules {
    BoundsOf pickBounds = BoundsOf::Sprite;  // the box that a press must hit
    int sortingRaise = 100;                  // added to the item's sprites while it is held
    bool pauseTweensOnPickUp = true;         // the item's waiting pulse stops while held
    bool restartSpriteTweens = false;        // a release also restarts the sprite renderer's tweens
};

class DragStation : public StationController {
  public:
    struct Hint {
        Vec3 at;
        float angle;
        Vec3 towards;
    };
    // What the landing callback learns: whether every item is delivered now (the list is empty) and
    // whether this was also the last landing in the air (celebrate once, after it).
    struct Landed {
        bool everyItemDelivered;
        bool lastLanding;
    };

    std::vector<GameObject*> touchControls() override { return draggables(); }
    // What a finger may pick up now and the kind of box a press must hit (grown to a finger's reach by
    // pick_reach.h; the touch-size check reads them).
    const std::vector<GameObject*>& pickableItems() { return draggables(); }
    BoundsOf pickBounds() const { return rules_.pickBounds; }

  protected:
    DragStation(BannerAtStart banner, DragRules rules) : StationController(banner), rules_(rules) {}
    DragStation(const DragStation&) = default;

    // ---- What every drag station states ------------------------------------------------------------
    // The draggable list, in hit-test order. The station removes an item from it when it drops it.
    virtual std::vector<GameObject*>& draggables() = 0;
    // Where the hint shows for a picked item; nothing for no hint.
    virtual std::optional<Hint> hintFor(GameObject& item) = 0;
    // The drop test for the held item, run every drag frame while the drop test is armed.
    virtual bool dropTest(GameObject& item) = 0;
    // The drop: the item is no longer held; the station removes it from its list and lands it.
    virtual void onDrop(GameObject& item) = 0;

    // ---- Where a station departs (each default is the common behaviour) -----------------------------
    // Taps on the station's controls in a press, before the item hit test (`stop` already tested).
    // Return true when the press is used up and no item may be picked in it.
    virtual bool tapBeforePickUp() { return false; }
    // The item a press at `location` picks up: by default the first of the list whose box holds it.
    virtual GameObject* pickCandidateAt(Vec3 at) { return firstItemAt(draggables(), at); }
    // Whether the drop test runs at all this frame: by default while the list still holds items.
    virtual bool dropTestArmed() { return !draggables().empty(); }
    // After the common pick-up, and after the common release (sorting layers, sprite meshes).
    virtual void onPickUp(GameObject& /*item*/) {}
    virtual void onRelease(GameObject& /*item*/) {}

    void OnTouchBegin() override;
    void OnTouchMoved() override;
    void OnTouchEnded() override;

    // ---- Helpers -------------------------------------------------------------------------------------
    // The item of `list` a press at `at` picks up, or null: the first whose box (by the rules) holds
    // it, list order deciding; else the nearest whose finger-sized pick box does (pick_reach.h).
    GameObject* firstItemAt(const std::vector<GameObject*>& list, Vec3 at) const;
    // The common pick-up of `item` (click, held, sorting raised, offset, tweens paused, hint).
    void pickUp(GameObject& item);
    // Takes the item out of a list (every occurrence).
    static void removeItem(std::vector<GameObject*>& list, GameObject* item);
    // The landing of a dropped item: a jump (power 1, one jump, 1 s) to a world or local place; when
    // it lands, hitPS plays at the item with the hit sound, then `then` runs. The returned tween is the
    // jump, so a station may run a scale or a spin beside it.
    Tween& land(GameObject& item, Vec3 place, Space space, std::function<void(GameObject&, Landed)> then);

    // The held item's lift and a missed drop's return, as drawn.
    const HeldItemLift& lift() const { return lift_; }

  private:
    DragRules rules_;
    Landings landings_;
    HeldItemLift lift_;
};

}  // namespace pm
