// Owns every live tween and moves them on once per frame, in creation order, with game time.
//
// Tweens made during update advance in the same frame's pass; tweens made while the pass runs (from a
// tween's or a sequence's callback) advance from the next frame. Finished and killed tweens are gone
// at once as far as every call here can tell, and callbacks may create or kill any tween, their own
// included. Pause, resume, restart and kill act on all tweens of one target: the component a tween
// animates (an object's Transform and its SpriteRenderer are two targets).
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/tween/tween.h"

namespace pm {

class Component;

class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager that tween creation uses (the engine's).
    static TweenManager* current();

    // Takes a new tween in; it starts at the next pass.
    Tween& add(std::unique_ptr<Tween> tween);
    template <class T, class... Args>
    T& make(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        add(std::move(owned));
        return ref;
    }

    // The frame's pass: every tween that was live when it began moves on by dt game seconds.
    void advance(float dt);

    void pause(const Component& target);
    void resume(const Component& target);
    // Rewinds the target to the values its tweens captured when they first started, delays included.
    void restart(const Component& target);
    // Ends them without their completion callbacks.
    void kill(const Component& target);
    bool isTweening(const Component& target) const;  // paused tweens count
    void killAll();
    void clear() { killAll(); }

    // Live tweens, paused ones included.
    std::size_t liveCount() const;

  private:
    struct Detached {};
    explicit TweenManager(Detached);
    friend TweenManager& detachedTweenManager();

    template <class Fn>
    void forTarget(const Component& target, Fn&& fn);
    void removeDone();

    std::vector<std::unique_ptr<Tween>> tweens_;
    int busy_ = 0;           // inside the pass or a restart: tweens are only marked done, never freed
    bool someDone_ = false;  // a tween may have ended since the last clean-up
    bool registered_ = true;
    TweenManager* previous_ = nullptr;
};

// Where tweens go when no manager exists: they are killed at once and never run.
TweenManager& detachedTweenManager();

}  // namespace pm
