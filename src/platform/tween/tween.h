// One animation of one component: a value carried from where it is when the tween starts to where it
// should end, over a duration, with a delay, loops, an ease and two callbacks.
//
// Life of a tween: not started → delayed (its delay runs once) → started (start values are captured,
// the start callback fires, passes run) → done (completed, killed, or its target died). A done tween
// is inert and the manager drops it; its Weak<Tween> handles read empty.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/weak.h"
#include "platform/tween/ease.h"

namespace pm {

class Component;

// How a tween with more than one pass repeats.
enum class LoopType : unsigned char {
    Restart,      // every pass runs from the start values to the end values
    Yoyo,         // odd passes run backwards, as the time-reverse of the outward pass
    Incremental,  // every completed pass adds (end - start), so the value keeps travelling
};

enum class TweenStatus : unsigned char { NotStarted, Delayed, Started, Done };

class Tween {
  public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings, chained onto the call that creates the tween.
    Tween& delay(float seconds);                                 // waits once, before the first pass
    Tween& loops(int count, LoopType type = LoopType::Restart);  // passes; -1 repeats for ever
    Tween& ease(Ease curve);                                     // out-quad unless set
    Tween& onStart(std::function<void()> callback);              // when the delay is over
    Tween& onComplete(std::function<void()> callback);           // after the last pass; never if killed

    // Control of this one tween; the manager offers the same for every tween of a target.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    // Back to position 0 with the start values captured when it first started (the target is rewound
    // to them now), then the delay again. It plays even if it was paused.
    void restart();
    // Ends it where it is, without its completion callback.
    void kill();

    TweenStatus status() const { return status_; }
    bool alive() const { return status_ != TweenStatus::Done; }
    bool paused() const { return paused_; }
    float duration() const { return duration_; }
    // The component it animates; null once that is gone.
    Component* target() const { return target_.get(); }
    bool targets(const Component& component) const { return target_.is(&component); }
    const Lifetime& lifetime() const { return life_; }

    // Moves it on by dt seconds of game time. The tween manager calls this once per frame.
    void advance(float dt);

  protected:
    Tween(Component& target, float duration);
    // Reads the start values from the target. Called once, when the tween first starts.
    virtual void capture() = 0;
    // Writes the value at eased progress e of a pass (0 start, 1 end; back and elastic eases go a
    // little beyond). `increments` is the number of whole (end - start) steps that incremental loops
    // add, 0 otherwise.
    virtual void apply(float e, int increments) = 0;

  private:
    bool begin();
    void run(double dt);
    void seek(long long pass, float u);
    void finish();
    void die();

    // What every step reads comes first, so that a pass over many tweens touches little memory.
    TweenStatus status_ = TweenStatus::NotStarted;
    bool paused_ = false;
    bool captured_ = false;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    float duration_;
    // Kept in double so that sixty frames of 1/60 s add up to a whole second, not a hair under it.
    double time_ = 0;     // seconds into the current pass
    long long pass_ = 0;  // passes completed since the start
    Weak<Component> target_;
    double delayLeft_ = 0;
    float delay_ = 0;
    // Bumped by restart and kill, so that a step notices when its own callback did either.
    std::uint32_t epoch_ = 0;
    std::function<void()> onStart_;
    std::function<void()> onComplete_;
    Lifetime life_;
};

}  // namespace pm
