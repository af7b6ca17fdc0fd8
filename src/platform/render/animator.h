// Plays the named states of an AnimationSet (assets/animations/) on an object and its descendants,
// in game time, after tweens and sequences:
//
//     truck->getComponent<Animator>()->setEnabled(true);   // runs on from where it was frozen
//     mainMachine->play("Drillling_1");                    // exact, case-sensitive state name
//
// Disabling the component (or deactivating its object) freezes the pose where it is; enabling it
// again resumes. The default state starts the first time the animator runs.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/weak.h"
#include "platform/render/animation_set.h"

namespace pm {

class GameObject;
class SpriteRenderer;

class Animator final : public Cloneable<Animator> {
  public:
    std::shared_ptr<const AnimationSet> animations;
    std::string defaultState;
    float speed = 1;

    Animator() = default;
    // A copy takes the settings and starts from its default state of its own.
    Animator(const Animator& other);

    // Starts the state with exactly this name from its beginning (even if it is the current one).
    // An unknown name logs one line and changes nothing.
    void play(std::string_view stateName);
    // The current state's name, or "" before anything played.
    const std::string& currentState() const;
    // A state is running: a looping one, or a once one that has not reached its end.
    bool isPlaying() const;
    // Time in the state over its length: grows past 1 in a looping state (its whole part counts the
    // loops); a once state stops at 1.
    float normalizedTime() const;

    void wire(Wiring& w) override;
    bool advances() const override { return true; }
    void advance(float gameDelta, float realDelta) override;

  private:
    struct Binding {
        const AnimationTrack* track = nullptr;
        Weak<GameObject> object;
        Weak<SpriteRenderer> renderer;  // colour, alpha and sprite tracks
    };
    void begin(const AnimationState& state);
    void apply();
    void reportOnce(const std::string& line);

    std::shared_ptr<const AnimationSet> playing_;  // keeps `state_` alive if `animations` is replaced
    const AnimationState* state_ = nullptr;
    std::vector<Binding> bindings_;
    float time_ = 0;
    bool started_ = false;
    bool settled_ = false;  // a once state's last pose is written; nothing more to do until play()
    std::vector<std::string> reported_;
};

}  // namespace pm
