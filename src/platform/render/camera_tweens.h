// Tweens of the camera's own settings (its position is its transform: use tween::move).
#pragma once

#include "platform/tween/tween_api.h"

namespace pm {
class Camera;
}

namespace pm::tween {

// Orthographic size (half the visible height in units).
Tween& orthoSize(Camera& camera, float to, float duration);

}  // namespace pm::tween
