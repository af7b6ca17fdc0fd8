// A fading ribbon behind a moving object: it remembers where the object was over the last `time`
// seconds (a new point each time it has moved `minVertexDistance`) and draws a triangle strip
// through them, `startWidth`/`startColor` at the object and `endWidth`/`endColor` at the tail.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/drawable.h"

namespace pm {

class TrailRenderer final : public Cloneable<TrailRenderer, Drawable> {
  public:
    struct Point {
        Vec2 position;   // world units
        float born = 0;  // the trail's clock when it was recorded
    };

    float time = 0.5f;  // seconds a point lives
    float minVertexDistance = 0.1f;
    float startWidth = 0.3f, endWidth = 0;
    Color startColor = Color::white(), endColor = Color::clear();
    bool emitting = true;                  // records new points; the old ones still fade away when off
    std::shared_ptr<const Sprite> sprite;  // textures the strip along its length; null for plain colour

    TrailRenderer() = default;
    // A copy takes the settings, not the points.
    TrailRenderer(const TrailRenderer& other);

    void clear();
    const std::vector<Point>& points() const { return points_; }

    void wire(Wiring& w) override;
    bool advances() const override { return true; }
    void advance(float gameDelta, float realDelta) override;
    void draw(DrawContext& ctx) const override;

  private:
    std::vector<Point> points_;
    Vec2 head_{};  // where the object is now: the strip always reaches it
    bool hasHead_ = false;
    float clock_ = 0;
    long lastFrame_ = -1;
};

}  // namespace pm
