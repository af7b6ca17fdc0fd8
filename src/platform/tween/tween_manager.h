// PLACEHOLDER: the tween library is being written; the engine needs only this much of it.
#pragma once

namespace pm {

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    static TweenManager* current();
    void advance(float dt);
    void clear();

private:
    TweenManager* previous_;
};

}  // namespace pm
