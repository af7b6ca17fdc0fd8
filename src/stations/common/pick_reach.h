// The finger-sized box a press must hit to pick an item up (or to tap a machine's button): the
// object's box of the station's kind, grown on screen to a touch reach (platform/ui/touch_reach.h),
// so that a small item on a 4:3 tablet is as easy to take as a large one. The art stays as it is;
// only the test grows.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "stations/common/item_bounds.h"

namespace pm {

class Camera;
class GameObject;

// The object's box of that kind grown on screen to at least `minAtReference` px at 1080 px of
// screen height (touch_reach::kButtonPx, kItemPx), in world units; its plain box when there is no
// camera, and nothing when it carries no such box.
std::optional<Bounds> touchArea(const GameObject& object, BoundsOf kind, const Camera* camera,
                                float minAtReference);

// The item's pick box: its touch area for an item to pick up.
std::optional<Bounds> pickArea(const GameObject& item, BoundsOf kind, const Camera* camera);

// The item of `list` a press at `at` (world units) picks up: the first whose own box holds the
// point, as the list orders them; else, among those whose pick box holds it, the one whose box's
// centre is nearest. Null when none does.
GameObject* itemAt(const std::vector<GameObject*>& list, Vec3 at, BoundsOf kind, const Camera* camera);

}  // namespace pm
