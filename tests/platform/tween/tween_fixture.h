// An engine with an empty active scene to put tweened objects in, and ways to run the tween pass.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_api.h"

namespace pm {

inline void expectNear(const Vec3& actual, const Vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class TweenTest : public ::testing::Test {
  protected:
    TweenTest() {
        engine.scenes.setLoader(
            [](const std::string& name, std::string&) { return std::make_unique<Scene>(name); });
        engine.scenes.loadScene("tweens");
        engine.step(0);
    }

    GameObject& spawn(const std::string& name = "thing", Vec3 at = {}) {
        GameObject& o = engine.scenes.activeScene()->add(std::make_unique<GameObject>(name));
        o.transform().localPosition = at;
        return o;
    }

    // The tween pass alone, in frames of dt.
    void advance(float seconds, float dt = 1.0f / 60) {
        int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) engine.tweens.advance(dt);
    }

    Engine engine;
};

}  // namespace pm
