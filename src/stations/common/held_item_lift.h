// How a held item answers the finger, drawn only (where the item is, its bounds and every hit test
// stay as the station protocol has them): it lifts while held (a little larger, with a soft shadow
// under it, just below its own sprites), and after a missed drop, which puts it back at once, it is
// drawn easing back from where it was let go.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/weak.h"

namespace pm {

class Drawable;
class GameObject;
class Tween;

class HeldItemLift {
  public:
    static constexpr float kLiftScale = 1.08f;
    // A missed drop is drawn easing back over this long.
    static constexpr float kReturnSeconds = 0.3f;

    // Lifts `item` (a return still drawn for it ends); the shadow is made once, at the top of the
    // item's scene.
    void begin(GameObject& item);
    // Keeps the lift and the shadow on the held item (every frame it moves).
    void follow();
    // Drawn at its own size again, shadow hidden.
    void end();
    // `item`, already back where it belongs, is drawn gliding there from `from`.
    void easeBack(GameObject& item, Vec3 from);

    GameObject* shadow() const { return shadow_.get(); }
    bool returning() const;

  private:
    static std::vector<Weak<Drawable>> spritesOf(GameObject& item);
    static void clear(std::vector<Weak<Drawable>>& sprites);

    Weak<GameObject> item_;
    std::vector<Weak<Drawable>> lifted_;
    Weak<GameObject> shadow_;
    Weak<Tween> return_;
    std::vector<Weak<Drawable>> returningSprites_;
};

}  // namespace pm
