// A tween of any value a component exposes through a getter and a setter: a sprite's colour, an
// image's fill, a camera's size. The target is the component; get and set are only called while it
// lives, so they may capture it by reference.
#pragma once

#include <functional>
#include <utility>

#include "platform/tween/blend.h"
#include "platform/tween/tween.h"

namespace pm {

// T is float, Vec3 or Color (anything blend() knows).
template <class T>
class ValueTween final : public Tween {
  public:
    ValueTween(Component& target, std::function<T()> get, std::function<void(T)> set, T end, float duration)
        : Tween(target, duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

  private:
    void capture() override { start_ = get_(); }
    void apply(float e, int increments) override { set_(blend(start_, end_, e, increments)); }

    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
};

}  // namespace pm
