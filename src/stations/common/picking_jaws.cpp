/*
 * Turns a machine's first two children by opposite angles and hands back a tween to wait on. Both
 * turnJaws overloads go through turnBoth, which skips a missing child.
 */
#include "stations/common/picking_jaws.h"

#include <string>

#include "platform/core/content_gaps.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_api.h"

namespace pm {

namespace {
Tween* turnBoth(GameObject& machine, float angle, float seconds) {
    GameObject* first = machine.child(0);
    GameObject* second = machine.child(1);
    if (first) tween::rotate(first->transform(), {0, 0, angle}, seconds);
    // Only the second child's tween is returned, so a machine with one child turns it and still
    // yields null.
    return second ? &tween::rotate(second->transform(), {0, 0, -angle}, seconds) : nullptr;
}
}  // namespace

Tween& turnJaws(GameObject& machine, float angle, float seconds, Tween& jawless) {
    Tween* second = turnBoth(machine, angle, seconds);
    return second ? *second : jawless;
}

void turnJaws(GameObject& machine, float angle, float seconds) {
    turnBoth(machine, angle, seconds);
}

void checkJaws(ContentGaps& gaps, std::string_view key, const GameObject& machine) {
    if (machine.childCount() < 2)
        gaps.problem(key, "'" + machine.name + "' needs its two jaws as its first two children");
}

}  // namespace pm
