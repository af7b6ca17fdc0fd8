/*
 * Reads an item's box from its sprite renderer or a collider, compares two such boxes, and moves
 * an object's sprites together in the drawing order.
 */
#include "stations/common/item_bounds.h"

#include "platform/core/collider.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"

namespace pm {

std::optional<Bounds> itemBounds(const GameObject& object, BoundsOf kind) {
    switch (kind) {
        case BoundsOf::Sprite:
            if (auto* r = object.getComponent<SpriteRenderer>()) return r->bounds();
            break;
        case BoundsOf::Box:
            if (auto* c = object.getComponent<BoxCollider2D>()) return c->bounds();
            break;
        case BoundsOf::Polygon:
            if (auto* c = object.getComponent<PolygonCollider2D>()) return c->bounds();
            break;
        case BoundsOf::Touch: {
            auto art = itemBounds(object, BoundsOf::Sprite), area = itemBounds(object, BoundsOf::Box);
            // With only one of the two boxes, that one alone is the touch box; with neither, the
            // result is empty.
            if (!art || !area) return art ? art : area;
            Bounds both = *art;
            // Taking in both corners gives the union: art over x 0..2 and an area over x 1..5 make
            // 0..5.
            both.encapsulate(area->min);
            both.encapsulate(area->max);
            return both;
        }
    }
    return std::nullopt;
}

bool boxesOverlap(const Bounds& a, const Bounds& b) {
    return a.intersects(b) && a.min.z <= b.max.z && b.min.z <= a.max.z;
}

void shiftSortingOrders(GameObject& object, int delta) {
    for (SpriteRenderer* r : object.getComponentsInChildren<SpriteRenderer>()) r->sortingOrder += delta;
}

}  // namespace pm
