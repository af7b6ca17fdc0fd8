// Making and controlling tweens. Every maker starts a tween on the engine's tween manager and returns
// it for chaining its settings:
//
//     tween::move(transform(), {2, 1, 0}, 1.0f).delay(0.5f).loops(-1, LoopType::Yoyo).ease(Ease::Linear);
//     tween::scale(lid, 1.2f, 0.3f).onComplete([this] { open = true; });
//
// Chain in the creating statement only: the tween is freed once it is done. To keep hold of one,
// keep a Weak<Tween> (it reads empty once the tween is over). Durations and delays are in game
// seconds; angles in degrees; the default ease is out-quad (punch and shake run linearly through their
// own wobble unless an ease is set). The target of a tween is the component it animates; tweens die
// silently with it.
#pragma once

#include <functional>

#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace pm {

class Component;
class Transform;

namespace tween {

// ---- Position -----------------------------------------------------------------------------------

// World position, all axes (a camera moves this way too).
Tween& move(Transform& t, Vec3 to, float duration);
// World x only; the other axes are left to whoever else moves them.
Tween& moveX(Transform& t, float x, float duration);
// World y only.
Tween& moveY(Transform& t, float y, float duration);
// World z only.
Tween& moveZ(Transform& t, float z, float duration);
// Local position, all axes.
Tween& localMove(Transform& t, Vec3 to, float duration);
// Local x only.
Tween& localMoveX(Transform& t, float x, float duration);
// Local y only.
Tween& localMoveY(Transform& t, float y, float duration);
// Local z only.
Tween& localMoveZ(Transform& t, float z, float duration);
// World position by `jumps` arcs of height `power` in y, landing exactly on `to`.
Tween& jump(Transform& t, Vec3 to, float power, int jumps, float duration);
// The same in local position.
Tween& localJump(Transform& t, Vec3 to, float power, int jumps, float duration);

// ---- Rotation (euler angles in degrees) ---------------------------------------------------------

// World angles, the shortest way on each axis (350 to 10 turns +20); ends on exactly `angles`.
Tween& rotate(Transform& t, Vec3 angles, float duration);
// Local angles, the shortest way on each axis.
Tween& localRotate(Transform& t, Vec3 angles, float duration);
// Adds `delta` about the world axes; may pass 360 (a full turn is {0, 0, 360}).
Tween& rotateBy(Transform& t, Vec3 delta, float duration);
// Local angles swing by `punch` and back, `vibrato` swings a second, `elasticity` 0..1; ends on the start.
Tween& punchRotation(Transform& t, Vec3 punch, float duration, float vibrato = 10, float elasticity = 1);
// Local z shakes up to `strength` degrees, `randomness` 0..180; ends on the start. Seeded by the engine.
Tween& shakeRotation(Transform& t, float strength, float duration, float vibrato = 10, float randomness = 90,
                     bool fadeOut = true);

// ---- Scale (local) ------------------------------------------------------------------------------

// Uniform: all three axes to `to`.
Tween& scale(Transform& t, float to, float duration);
// Each axis to its own value.
Tween& scale(Transform& t, Vec3 to, float duration);
// x only.
Tween& scaleX(Transform& t, float x, float duration);
// y only.
Tween& scaleY(Transform& t, float y, float duration);

// ---- Camera: its position is its transform (use move); its size is in render/camera_tweens.h ------

// ---- Any value of any component: get and set are only called while `target` lives ---------------

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

// A float: a fill amount, a volume, a size.
Tween& value(Component& target, Getter<float> get, Setter<float> set, float to, float duration);
// A Vec3: an offset, a direction.
Tween& value(Component& target, Getter<Vec3> get, Setter<Vec3> set, Vec3 to, float duration);
// A Color: a sprite's or an image's tint, alpha included.
Tween& value(Component& target, Getter<Color> get, Setter<Color> set, Color to, float duration);

// ---- Control by target (the component a tween animates) -----------------------------------------

// Holds its tweens where they are, delays included.
void pause(const Component& target);
// Lets paused tweens go on from where they were.
void resume(const Component& target);
// Rewinds it to the values its tweens captured when they first started, then runs them again, delays
// included; paused ones play.
void restart(const Component& target);
// Ends its tweens where they are; no completion callbacks.
void kill(const Component& target);
// Whether any live tween animates it (paused ones count).
bool isTweening(const Component& target);
// Ends every tween; no completion callbacks.
void killAll();

}  // namespace tween
}  // namespace pm
