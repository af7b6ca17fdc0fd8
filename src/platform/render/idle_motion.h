// A little life for scenery: moves its own object round its resting pose, for ever, from the scene's
// settings alone. It is decoration only: it never reads the pointer, and an object that carries it
// (or any of its children) must not carry a collider, so a press always reaches what it was meant for.
//
//     {"type": "IdleMotion", "shape": "sway", "move": [0.4, 0], "period": 18}   a cloud drifting
//     {"type": "IdleMotion", "shape": "rise", "move": [0.3, 1.2], "grow": 0.8}  a chimney's puff
//     {"type": "IdleMotion", "shape": "blink", "period": 3.5, "showFor": 0.15}  eyelids closing
//     {"type": "IdleMotion", "shape": "spin", "period": 12}                     a wall gear turning
//
// Shapes, each over one `period` (seconds), starting `phase` (0..1) of the way into it:
// - "sway": there and back along `move` (units), turning by `turn` (degrees) and growing by `grow`
//   (a fraction), all on one sine, so it rests where the scene put it on average;
// - "rise": out along `move` while growing by `grow`, fading in quickly and out slowly, then again
//   from the start (smoke, steam, bubbles); with "fade": false it keeps its opacity (a toy riding a
//   belt that runs on beyond the screen's edges);
// - "blink": the object's sprites show for `showFor` seconds of each period and hide otherwise;
// - "spin": a whole turn a period (a negative period turns the other way).
// Game time drives it, so it stands still while the game is paused.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace pm {

class SpriteRenderer;

class IdleMotion final : public Cloneable<IdleMotion, Behaviour> {
  public:
    enum class Shape { Sway, Rise, Blink, Spin };

    Shape shape = Shape::Sway;
    Vec2 move{};
    float turn = 0;
    float grow = 0;
    float period = 4;
    float phase = 0;
    float showFor = 0.15f;
    bool fade = true;

    // The pose at `seconds` into the motion, relative to the resting pose.
    struct Pose {
        Vec2 offset{};
        float turn = 0;
        float scale = 1;  // times the resting scale
        float alpha = 1;  // times the resting opacity
        bool shown = true;
    };
    Pose poseAt(double seconds) const;

    void wire(Wiring& w) override;
    void start() override;
    void update() override;

  private:
    void apply(const Pose& p);

    double elapsed_ = 0;
    Vec3 restPosition_{};
    Vec3 restAngles_{};
    Vec3 restScale_ = Vec3::one();
    std::vector<SpriteRenderer*> sprites_;
    std::vector<float> restAlpha_;
};

}  // namespace pm
