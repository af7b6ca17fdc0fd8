#include "stations/common/hint_hand.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/assets/sprite.h"
#include "platform/core/asset_cache.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/draw_context.h"

namespace pm {

namespace {
constexpr float kTilt = -20;             // the glove leans a little, like a child's hand reaching in
constexpr float kLowOnScreen = 0.3f;     // below this share of the height the glove comes from above
constexpr float kHeightShare = 0.14f;    // the glove's height, of the screen's
constexpr float kApproachShare = 0.06f;  // it glides in from this far (of the screen's height)
// The glove sprite: 160x200 px with the fingertip at (80, 8), i.e. 0.46 of the height above centre.
constexpr float kTipAboveCentre = 0.46f;
constexpr const char* kHandSprite = "hand";

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// 0..1 over [a, b] of u.
float span(float u, float a, float b) {
    return std::clamp((u - a) / (b - a), 0.0f, 1.0f);
}
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
Vec2 rotate(Vec2 v, float degrees) {
    float r = degrees * kPi / 180;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}
}  // namespace

HandPose handPose(const GesturePath& path, float seconds, float screenHeight) {
    HandPose pose;
    if (path.points.empty()) return pose;
    float u = std::fmod(std::max(seconds, 0.0f), kHandCycleSeconds) / kHandCycleSeconds;
    Vec2 first = path.points.front();
    pose.angle = first.y < kLowOnScreen * screenHeight ? 180 + kTilt : kTilt;
    // Fade in at the start and out at the end of every showing.
    pose.alpha = smooth(span(u, 0.0f, 0.12f)) * (1 - smooth(span(u, 0.88f, 1.0f)));
    // The approach: from a little further along the glove's body, onto the point.
    Vec2 away = rotate({0, -kApproachShare * screenHeight}, pose.angle);
    float in = smooth(span(u, 0.0f, 0.2f));
    Vec2 start = {first.x + away.x * (1 - in), first.y + away.y * (1 - in)};

    switch (path.kind) {
        case GestureKind::Tap: {
            // Two light taps.
            pose.fingertip = start;
            pose.pressing = (u > 0.3f && u < 0.4f) || (u > 0.5f && u < 0.6f);
            break;
        }
        case GestureKind::Hold: {
            pose.fingertip = start;
            pose.pressing = u > 0.28f && u < 0.82f;
            break;
        }
        case GestureKind::Drag: {
            Vec2 to = path.points.size() > 1 ? path.points[1] : first;
            pose.fingertip = lerp(start, to, smooth(span(u, 0.3f, 0.78f)));
            pose.pressing = u > 0.24f && u < 0.84f;
            break;
        }
        case GestureKind::Turn: {
            Vec2 centre = path.points.size() > 1 ? path.points[1] : first;
            Vec2 r = {first.x - centre.x, first.y - centre.y};
            // Once round, clockwise (negative angles), as the wheel turns.
            float turned = -360 * smooth(span(u, 0.26f, 0.84f));
            Vec2 at = rotate(r, turned);
            pose.fingertip = u < 0.26f ? start : Vec2{centre.x + at.x, centre.y + at.y};
            pose.pressing = u > 0.22f && u < 0.86f;
            break;
        }
    }
    return pose;
}

void drawHand(DrawContext& ctx, const HandPose& pose) {
    if (pose.alpha <= 0.01f) return;
    std::string error;
    static bool reported = false;
    auto sprite = AssetCache::get<Sprite>(kHandSprite, error);
    if (!sprite) {
        if (!reported) logLine("hint hand: " + error);
        reported = true;
        return;
    }
    Vec2 screen = ctx.screenSize();
    float heightPx = kHeightShare * screen.y * (pose.pressing ? 0.9f : 1.0f);
    Color tint{1, 1, 1, pose.alpha};
    const Camera* cam = ctx.camera();
    if (!cam) {
        // No camera to turn it through: upright in screen space, the fingertip on the point.
        float w = heightPx * sprite->widthPx / sprite->heightPx;
        Rect px{pose.fingertip.x - w / 2, pose.fingertip.y - heightPx * (0.5f + kTipAboveCentre), w,
                heightPx};
        return ctx.screenSprite(*sprite, px, tint);
    }
    Vec3 tip = cam->screenToWorld({pose.fingertip.x, pose.fingertip.y, 0}, screen.x, screen.y);
    Vec3 above = cam->screenToWorld({pose.fingertip.x, pose.fingertip.y + heightPx, 0}, screen.x, screen.y);
    float heightWorld = std::abs(above.y - tip.y);
    float scale = heightWorld / sprite->sizeUnits().y;
    Vec2 toCentre = rotate({0, -kTipAboveCentre * heightWorld}, pose.angle);
    Vec3 centre{tip.x + toCentre.x, tip.y + toCentre.y, 0};
    ctx.sprite(*sprite, Affine2::trs(centre, pose.angle, {scale, scale, 1}), tint);
}

}  // namespace pm
