/*
 * Builds a tween that reads and writes a camera's orthographic size through two lambdas capturing
 * the camera.
 */
#include "platform/render/camera_tweens.h"

#include "platform/render/camera.h"

namespace pm::tween {

Tween& orthoSize(Camera& camera, float to, float duration) {
    return value(
        camera, [&camera] { return camera.orthographicSize; },
        [&camera](float v) { camera.orthographicSize = v; }, to, duration);
}

}  // namespace pm::tween
