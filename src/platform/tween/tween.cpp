#include "platform/tween/tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/core/component.h"

namespace pm {

Tween::Tween(Component& target, float duration) : duration_(duration), target_(&target) {}

Tween& Tween::delay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    if (status_ == TweenStatus::NotStarted || status_ == TweenStatus::Delayed) delayLeft_ = delay_;
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(1, count);
    loopType_ = type;
    return *this;
}

Tween& Tween::ease(Ease curve) {
    ease_ = curve;
    return *this;
}

Tween& Tween::onStart(std::function<void()> callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

void Tween::restart() {
    if (!alive()) return;
    if (!target_) return die();
    ++epoch_;
    if (captured_) seek(0, 0);  // rewinds the target to the captured start values
    status_ = TweenStatus::Delayed;
    delayLeft_ = delay_;
    time_ = 0;
    pass_ = 0;
    paused_ = false;
}

void Tween::kill() {
    if (!alive()) return;
    ++epoch_;
    die();
}

void Tween::die() {
    status_ = TweenStatus::Done;
    life_.expire();
}

void Tween::advance(float dt) {
    if (!alive()) return;
    if (!target_) return die();
    if (paused_) return;
    dt = std::max(0.0f, dt);
    if (status_ == TweenStatus::NotStarted) {
        status_ = TweenStatus::Delayed;
        delayLeft_ = delay_;
    }
    if (status_ == TweenStatus::Delayed) {
        if (dt < delayLeft_) {
            delayLeft_ -= dt;
            return;
        }
        double rest = dt - delayLeft_;  // what is left of the frame goes into the first pass
        delayLeft_ = 0;
        if (!begin()) return;
        return run(rest);
    }
    run(dt);
}

// Returns false when the start callback killed, restarted or paused this tween, or destroyed its
// target: the step then ends here.
bool Tween::begin() {
    if (!captured_) {
        capture();
        captured_ = true;
    }
    status_ = TweenStatus::Started;
    time_ = 0;
    pass_ = 0;
    if (!onStart_) return true;
    std::uint32_t epoch = epoch_;
    onStart_();
    if (!target_) {
        die();
        return false;
    }
    return epoch == epoch_ && !paused_;
}

void Tween::run(double dt) {
    if (!(duration_ > 0)) {
        // Nothing to wait for: counted passes end at once; endless ones finish one pass per step so
        // that a zero duration can never spin.
        if (loops_ < 0) {
            seek(pass_++, 1);
            return;
        }
        seek(loops_ - 1, 1);
        return finish();
    }
    double total = time_ + dt;
    if (total < duration_) {
        time_ = total;
        return seek(pass_, static_cast<float>(time_ / duration_));
    }
    // This step ends one pass or more (a long frame can cross several); the rest carries over.
    double whole = std::floor(total / duration_);
    if (loops_ >= 0 && static_cast<double>(pass_) + whole >= loops_) {
        seek(loops_ - 1, 1);
        return finish();
    }
    pass_ += static_cast<long long>(whole);
    time_ = std::clamp(total - whole * duration_, 0.0, std::nextafter(static_cast<double>(duration_), 0.0));
    seek(pass_, static_cast<float>(time_ / duration_));
}

void Tween::seek(long long pass, float u) {
    bool backwards = loopType_ == LoopType::Yoyo && pass % 2 == 1;
    float e = evaluate(ease_, backwards ? 1 - u : u);
    int increments =
        loopType_ == LoopType::Incremental ? static_cast<int>(std::min<long long>(pass, INT_MAX)) : 0;
    apply(e, increments);
}

void Tween::finish() {
    die();
    // The last value is on the target; the callback runs only if the target is still there.
    if (onComplete_ && target_) onComplete_();
}

}  // namespace pm
