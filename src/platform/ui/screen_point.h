// Where an object shows on the screen now, as a finger would aim at it.
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace pm {

class GameObject;

// A UI element's rect centre, else its sprite's centre through the main camera, else its position
// through the main camera; nothing for an inactive object or an empty rect.
std::optional<Vec2> screenPointOf(GameObject& object);
// A world point through the main camera (the point itself without one).
Vec2 worldToScreenPoint(Vec3 world);
// A screen point back into the world at z 0 through the main camera (the point itself without one).
Vec3 screenToWorldPoint(Vec2 screen);

}  // namespace pm
