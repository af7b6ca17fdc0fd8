/*
 * Converts between screen pixels and world units for an orthographic view, and tracks attached
 * cameras so that main can pick one. The conversions share the scale from unitsPerPixel, which
 * follows the framing rule for narrow pictures.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/wiring.h"
#include "platform/render/camera_framing.h"

namespace pm {

namespace {
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

float Camera::screenWidth() {
    return static_cast<float>(Screen::width());
}
float Camera::screenHeight() {
    return static_cast<float>(Screen::height());
}

float Camera::unitsPerPixel(float width, float height) const {
    // At size 5, a 1920 × 1080 picture gives 10 / 1080, about 0.0093 units; 800 × 600 shows 13.33
    // units of height, so about 0.0222.
    return 2 * framing::halfHeight(orthographicSize, {width, height}) / height;
}

Vec3 Camera::screenToWorld(const Vec3& s, float width, float height) const {
    Vec3 c = transform().position();
    float k = unitsPerPixel(width, height);
    return {c.x + (s.x - width * 0.5f) * k, c.y + (s.y - height * 0.5f) * k, c.z + s.z};
}

Vec3 Camera::worldToScreen(const Vec3& w, float width, float height) const {
    Vec3 c = transform().position();
    float k = unitsPerPixel(width, height);
    return {(w.x - c.x) / k + width * 0.5f, (w.y - c.y) / k + height * 0.5f, w.z - c.z};
}

Bounds Camera::viewBounds(float width, float height) const {
    Vec3 c = transform().position();
    float halfH = framing::halfHeight(orthographicSize, {width, height}), halfW = halfH * width / height;
    return {{c.x - halfW, c.y - halfH, c.z}, {c.x + halfW, c.y + halfH, c.z}};
}

void Camera::onAttach() {
    cameras().push_back(this);
}
void Camera::onDestroy() {
    std::erase(cameras(), this);
}
Camera::~Camera() {
    // Repeats onDestroy's removal so that no dangling pointer stays listed if that was not called;
    // erasing an absent entry does nothing.
    std::erase(cameras(), this);
}

Camera* Camera::main() {
    // With several enabled cameras, the one attached earliest wins.
    for (Camera* c : cameras())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::wire(Wiring& w) {
    w.number("orthographicSize", orthographicSize);
    w.color("background", background);
}

}  // namespace pm
