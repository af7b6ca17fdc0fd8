/*
 * Builds tweens and passes control calls on, all through one lookup of the tween manager. Makers
 * hand their arguments to a tween type and return the new tween by reference, so settings can be
 * chained before its first step. The manager owns the tween. Shakes and punches differ in that
 * their path is worked out here, when the tween is made.
 */
#include "platform/tween/tween_api.h"

#include <cstdint>
#include <utility>

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/value_tween.h"
#include "platform/tween/wobble_tweens.h"

namespace pm::tween {

namespace {
// Looked up on each call, because the current manager changes as managers are created and
// destroyed. The detached one ends a new tween at once but still yields a reference, so chained
// settings work with no engine.
TweenManager& manager() {
    TweenManager* m = TweenManager::current();
    return m ? *m : detachedTweenManager();
}

Tween& moveOn(Transform& t, Space space, unsigned axes, Vec3 to, float duration) {
    return manager().make<MoveTween>(t, space, axes, to, duration);
}

// Shakes draw from the engine's generator so that a seeded run replays them; with no engine each
// shake is the same.
constexpr std::uint64_t kShakeSeed = 20240611;
}  // namespace

Tween& move(Transform& t, Vec3 to, float duration) {
    return moveOn(t, Space::World, AllAxes, to, duration);
}
// The zeros for y and z never reach the transform: MoveTween copies only the axes in its mask.
Tween& moveX(Transform& t, float x, float duration) {
    return moveOn(t, Space::World, AxisX, {x, 0, 0}, duration);
}
Tween& moveY(Transform& t, float y, float duration) {
    return moveOn(t, Space::World, AxisY, {0, y, 0}, duration);
}
Tween& moveZ(Transform& t, float z, float duration) {
    return moveOn(t, Space::World, AxisZ, {0, 0, z}, duration);
}
Tween& localMove(Transform& t, Vec3 to, float duration) {
    return moveOn(t, Space::Local, AllAxes, to, duration);
}
Tween& localMoveX(Transform& t, float x, float duration) {
    return moveOn(t, Space::Local, AxisX, {x, 0, 0}, duration);
}
Tween& localMoveY(Transform& t, float y, float duration) {
    return moveOn(t, Space::Local, AxisY, {0, y, 0}, duration);
}
Tween& localMoveZ(Transform& t, float z, float duration) {
    return moveOn(t, Space::Local, AxisZ, {0, 0, z}, duration);
}

// The count is raised to at least 1 by JumpTween, so 0 still makes one arc.
Tween& jump(Transform& t, Vec3 to, float power, int jumps, float duration) {
    return manager().make<JumpTween>(t, Space::World, to, power, jumps, duration);
}
Tween& localJump(Transform& t, Vec3 to, float power, int jumps, float duration) {
    return manager().make<JumpTween>(t, Space::Local, to, power, jumps, duration);
}

Tween& rotate(Transform& t, Vec3 angles, float duration) {
    return manager().make<RotateTween>(t, Space::World, RotateTween::Mode::To, angles, duration);
}
Tween& localRotate(Transform& t, Vec3 angles, float duration) {
    return manager().make<RotateTween>(t, Space::Local, RotateTween::Mode::To, angles, duration);
}
// By mode keeps the delta unwrapped; To mode would wrap a change of 360 away.
Tween& rotateBy(Transform& t, Vec3 delta, float duration) {
    return manager().make<RotateTween>(t, Space::World, RotateTween::Mode::By, delta, duration);
}

// The duration goes to both the path and the tween, so change the two together.
Tween& punchRotation(Transform& t, Vec3 punch, float duration, float vibrato, float elasticity) {
    return manager().make<WobbleRotationTween>(t, punchPath(punch, duration, vibrato, elasticity), duration);
}

Tween& shakeRotation(Transform& t, float strength, float duration, float vibrato, float randomness,
                     bool fadeOut) {
    Random fallback(kShakeSeed);
    Random* shared = Random::shared();
    // May refer to the local fallback, so it must not be kept after this call returns.
    Random& random = shared ? *shared : fallback;
    return manager().make<WobbleRotationTween>(
        t, shakePath(strength, duration, vibrato, randomness, fadeOut, random), duration);
}

// Goes through the Vec3 overload: 1.2 becomes {1.2, 1.2, 1.2}.
Tween& scale(Transform& t, float to, float duration) {
    return scale(t, Vec3{to, to, to}, duration);
}
Tween& scale(Transform& t, Vec3 to, float duration) {
    return manager().make<ScaleTween>(t, AllAxes, to, duration);
}
// The mask matters here: without it the zeros would flatten y and z.
Tween& scaleX(Transform& t, float x, float duration) {
    return manager().make<ScaleTween>(t, AxisX, Vec3{x, 0, 0}, duration);
}
Tween& scaleY(Transform& t, float y, float duration) {
    return manager().make<ScaleTween>(t, AxisY, Vec3{0, y, 0}, duration);
}

// The target decides how long the tween runs and which control calls find it. Whatever get and set
// capture must stay valid as long as the target lives.
Tween& value(Component& target, Getter<float> get, Setter<float> set, float to, float duration) {
    return manager().make<ValueTween<float>>(target, std::move(get), std::move(set), to, duration);
}
Tween& value(Component& target, Getter<Vec3> get, Setter<Vec3> set, Vec3 to, float duration) {
    return manager().make<ValueTween<Vec3>>(target, std::move(get), std::move(set), to, duration);
}
Tween& value(Component& target, Getter<Color> get, Setter<Color> set, Color to, float duration) {
    return manager().make<ValueTween<Color>>(target, std::move(get), std::move(set), to, duration);
}

// Matches on the component the tween was made with, so a move is found through its Transform.
void pause(const Component& target) {
    manager().pause(target);
}
void resume(const Component& target) {
    manager().resume(target);
}
// Tweens are rewound newest first: if one began at 0 and a later one at 2, the target ends up back
// at 0.
void restart(const Component& target) {
    manager().restart(target);
}
// Can be called from a tween's own callback: the manager frees ended tweens only after its running
// pass.
void kill(const Component& target) {
    manager().kill(target);
}
// A tween still waiting out its delay counts too.
bool isTweening(const Component& target) {
    return manager().isTweening(target);
}
void killAll() {
    manager().killAll();
}

}  // namespace pm::tween
