// The picking machines' two jaws: a machine's first two children, which grip and let go by turning
// the same angle in opposite directions. A machine without them is a content gap (reported when the
// scene loads); it still moves, and what waits on its jaws waits on its own move instead.
#pragma once

#include <string_view>

namespace pm {

class ContentGaps;
class GameObject;
class Tween;

// Turns jaw 0 to `angle` and jaw 1 to `-angle` about z over `seconds`. Returns the tween that ends
// the grip: jaw 1's, or `jawless` (the machine's own move) when the machine lacks a jaw.
Tween& turnJaws(GameObject& machine, float angle, float seconds, Tween& jawless);
// The same when nothing waits for the jaws.
void turnJaws(GameObject& machine, float angle, float seconds);

// Reports, under `key`, a machine without its two jaws.
void checkJaws(ContentGaps& gaps, std::string_view key, const GameObject& machine);

}  // namespace pm
