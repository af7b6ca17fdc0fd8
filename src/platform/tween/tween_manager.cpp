#include "platform/tween/tween_manager.h"

#include <algorithm>

#include "platform/core/log.h"

namespace pm {

namespace {
TweenManager* g_current = nullptr;
constexpr std::size_t kLookAhead = 8;

// Counts a manager as busy for a scope, so that callbacks cannot free the tween that is running.
struct Busy {
    explicit Busy(int& counter) : count(counter) { ++count; }
    ~Busy() { --count; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    int& count;
};
}  // namespace

TweenManager::TweenManager() : previous_(g_current) {
    g_current = this;
}

TweenManager::TweenManager(Detached) : registered_(false) {}

TweenManager::~TweenManager() {
    if (registered_) g_current = previous_;
}

TweenManager* TweenManager::current() {
    return g_current;
}

TweenManager& detachedTweenManager() {
    static TweenManager sink{TweenManager::Detached{}};
    return sink;
}

Tween& TweenManager::add(std::unique_ptr<Tween> tween) {
    Tween& ref = *tween;
    if (!registered_) {
        logLine("a tween was made with no engine running; it will not play");
        someDone_ = true;
        removeDone();  // the earlier ones, whose creating statements are over
        ref.kill();
    }
    tweens_.push_back(std::move(tween));
    return ref;
}

void TweenManager::advance(float dt) {
    if (busy_) return;  // a callback asking for another pass gets none: the frame has one
    {
        Busy busy(busy_);
        // Tweens added by callbacks during this pass land past `count` and wait for the next frame.
        const std::size_t count = tweens_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Tweens live all over the heap; asking for one a few places ahead hides most of the wait.
            if (i + kLookAhead < count) {
                const char* ahead = reinterpret_cast<const char*>(tweens_[i + kLookAhead].get());
                for (int line = 0; line < 4; ++line) __builtin_prefetch(ahead + 64 * line);
            }
            Tween& t = *tweens_[i];
            t.advance(dt);
            // Also catches tweens ended through their own handle since the last pass.
            if (!t.alive()) someDone_ = true;
        }
    }
    removeDone();
}

void TweenManager::removeDone() {
    if (busy_ || !someDone_) return;
    someDone_ = false;
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t->alive(); });
}

template <class Fn>
void TweenManager::forTarget(const Component& target, Fn&& fn) {
    {
        Busy busy(busy_);
        const std::size_t count = tweens_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (tweens_[i]->alive() && tweens_[i]->targets(target)) fn(*tweens_[i]);
    }
    someDone_ = true;  // kill ends them; the others cost one look
    removeDone();
}

void TweenManager::pause(const Component& target) {
    forTarget(target, [](Tween& t) { t.pause(); });
}

void TweenManager::resume(const Component& target) {
    forTarget(target, [](Tween& t) { t.resume(); });
}

void TweenManager::restart(const Component& target) {
    // Newest first: when two tweens moved the same value one after the other, the older one's start
    // values are the ones left on the target.
    {
        Busy busy(busy_);
        for (std::size_t i = tweens_.size(); i-- > 0;)
            if (tweens_[i]->alive() && tweens_[i]->targets(target)) tweens_[i]->restart();
    }
    someDone_ = true;  // a restart finds tweens whose target is gone
    removeDone();
}

void TweenManager::kill(const Component& target) {
    forTarget(target, [](Tween& t) { t.kill(); });
}

bool TweenManager::isTweening(const Component& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const std::unique_ptr<Tween>& t) { return t->alive() && t->targets(target); });
}

void TweenManager::killAll() {
    {
        Busy busy(busy_);
        for (std::size_t i = 0; i < tweens_.size(); ++i) tweens_[i]->kill();
    }
    someDone_ = true;
    removeDone();
}

std::size_t TweenManager::liveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const std::unique_ptr<Tween>& t) { return t->alive() && t->target(); }));
}

}  // namespace pm
