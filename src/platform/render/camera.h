// The orthographic scene camera, centred on its position. It always shows its safe area, 2 ×
// orthographicSize units high and 16:9 wide: a wider screen sees more width, a narrower one more
// height (camera_framing.h has the rule).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pm {

class Camera final : public Cloneable<Camera> {
  public:
    float orthographicSize = 5;
    Color background{0.5f, 0.83f, 0.97f, 1};

    // Screen pixels (origin bottom-left, y up) to world units; the result's z is the camera's z plus
    // the screen point's z, as a depth in front of the camera.
    Vec3 screenToWorld(const Vec3& screen) const {
        return screenToWorld(screen, screenWidth(), screenHeight());
    }
    Vec3 worldToScreen(const Vec3& world) const {
        return worldToScreen(world, screenWidth(), screenHeight());
    }
    Vec3 screenToWorld(const Vec3& screen, float width, float height) const;
    Vec3 worldToScreen(const Vec3& world, float width, float height) const;
    // World units per screen pixel, the same across and up.
    float unitsPerPixel(float width, float height) const;
    // The world rectangle in view.
    Bounds viewBounds(float width, float height) const;

    // The camera of the active scene (the first enabled one), or null.
    static Camera* main();

    void wire(Wiring& w) override;
    void onAttach() override;
    void onDestroy() override;
    ~Camera() override;
    Camera() = default;
    Camera(const Camera&) = default;

  private:
    static float screenWidth();
    static float screenHeight();
};

}  // namespace pm
