// Which box a station's hit and drop tests read: always an axis-aligned box, never the exact shape.
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace pm {

class GameObject;

enum class BoundsOf {
    Sprite,   // the sprite renderer on the object
    Box,      // its box collider
    Polygon,  // its polygon collider
    Touch,    // its sprite's box grown to hold its box collider: a touch area may reach past the art
};

// The object's box of that kind, or nothing when the object carries no such component.
std::optional<Bounds> itemBounds(const GameObject& object, BoundsOf kind);

// The drop test's overlap: two boxes meet on every axis, touching edges included, so sprites that
// stand at different depths do not meet.
bool boxesOverlap(const Bounds& a, const Bounds& b);

// Adds `delta` to the sorting order of every sprite renderer of the object and its active descendants.
void shiftSortingOrders(GameObject& object, int delta);

}  // namespace pm
