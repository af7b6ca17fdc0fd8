// No touch goes unanswered. The station protocol keeps every press it has a use for; once a frame is
// over, a press that nothing answered (no sound, nothing picked up, no button under it) gets a soft
// answer of its own: a control that is not ready yet (an item to carry, anything with a collider)
// wobbles with a "not yet" sound, and a piece of scenery wobbles, with a sound at its first touch.
// The wobble is drawn only, so no station sees its objects move.
//
//     TouchAnswers::install(engine);   // once per engine: it watches the frame's input
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/weak.h"

namespace pm {

class Drawable;
class Engine;
class GameObject;
class Scene;

namespace touch_answer {
// The soft sounds, through the scene's sound manager (nothing without one).
void returned();
void notYet();
void scenery();
}  // namespace touch_answer

class TouchAnswers {
  public:
    static constexpr double kWobbleSeconds = 0.45;
    static constexpr float kWobbleDegrees = 7;
    // Scenery larger than this share of the view (a wall, the floor) does not wobble.
    static constexpr float kLargestScenery = 0.2f;
    // A control tapped again and again says "not yet" at most this often.
    static constexpr double kNotYetEvery = 0.5;

    static void install(Engine& engine);
    static TouchAnswers* current();
    ~TouchAnswers();

    // One frame (the installed hook calls it after input is read).
    void step(Engine& engine);

    bool wobbling(const GameObject& object) const;

  private:
    struct Press {
        long frame = 0;
        Vec2 at{};
        std::uint64_t soundsBefore = 0;
        std::optional<bool> stopBefore;  // the station's `stop`: a press that starts an action sets it
    };
    struct Wobble {
        Weak<GameObject> object;
        std::vector<Weak<Drawable>> sprites;
        double start = 0;
    };
    void answer(Scene& scene, const Press& press, double now);
    void wobble(GameObject& object, double now);
    void advance(double now);

    std::string scene_;
    std::optional<Press> pending_;
    std::vector<Wobble> wobbles_;
    std::vector<Weak<GameObject>> touchedScenery_;
    double lastNotYet_ = -1e9;
};

}  // namespace pm
