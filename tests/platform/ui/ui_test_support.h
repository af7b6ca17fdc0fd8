// A running engine with one scene to hang UI on, a pointer to tap with, and builders for canvases
// and buttons, shared by the UI tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/audio/mixer.h"
#include "platform/core/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "support/screen_size.h"

namespace pm::testing {

// Builds small UI trees and runs them in a live engine, so that a test can tap at screen points
// and read back what happened. UiSceneTest opens the mixer, installs the pointer, passes a
// ready-made scene through the loader and steps one frame before the test body starts. The pointer
// helpers queue one input and step one frame, and the button callbacks that fire meanwhile append
// to the shared log.
inline SpriteRef makeSprite(const std::string& name, float w, float h) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->widthPx = w;
    s->heightPx = h;
    return s;
}

// A UI object under `parent` with a UiRect (point anchor at `anchor`, pivot at the centre).
inline GameObject& addUi(GameObject& parent, const std::string& name, Vec2 size, Vec2 offset = {},
                         Vec2 anchor = {0.5f, 0.5f}) {
    auto& o = parent.addChild(std::make_unique<GameObject>(name));
    auto& r = o.addComponent<UiRect>();
    // With both anchors at one point, size is the element's full size. Anchors set apart would
    // make it an addition to the stretch: -100 across a 1920 px canvas gives 1820.
    r.anchorMin = r.anchorMax = anchor;
    r.size = size;
    r.setOffset(offset);
    return o;
}

// A component the test put there itself.
template <class T>
T& part(const GameObject& o) {
    T* c = o.getComponent<T>();
    // A fatal gtest assertion cannot be used in a function that returns a value, so a missing
    // component ends the whole run here.
    if (!c) std::abort();
    return *c;
}

class UiSceneTest : public ::testing::Test {
  protected:
    UiSceneTest() : screen_(1920, 1080) {
        Mixer::openSimulated();
        UiPointer::install(engine);
        auto scene = std::make_unique<Scene>("UiTest");
        // Taken before ownership moves to pending_ and then to the engine; scene_ never owns the
        // scene.
        scene_ = scene.get();
        pending_ = std::move(scene);
        // Works for a single load: the move leaves pending_ null, so a second loadScene would be
        // handed no scene.
        engine.scenes.setLoader([this](const std::string&, std::string&) { return std::move(pending_); });
        engine.scenes.loadScene("UiTest");
        engine.step(kFrame);
    }
    ~UiSceneTest() override { Mixer::close(); }

    static constexpr float kFrame = 1.0f / 60;

    GameObject& top(const std::string& name) { return scene_->add(std::make_unique<GameObject>(name)); }
    Canvas& addCanvas(const std::string& name, int sortingOrder = 0) {
        auto& c = top(name).addComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    // A button with an image, logging its events as "NAME.down", "NAME.up", "NAME.click".
    Button& addButton(GameObject& parent, const std::string& name, Vec2 size, Vec2 offset = {}) {
        GameObject& o = addUi(parent, name, size, offset);
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        // The name is captured by copy because the callback outlives the caller's string; the
        // frame number is read when the event fires, not here.
        b.onPointerDown.add(
            [this, name] { log.push_back(name + ".down@" + std::to_string(engine.time.frameCount)); });
        b.onPointerUp.add(
            [this, name] { log.push_back(name + ".up@" + std::to_string(engine.time.frameCount)); });
        b.onClick.add(
            [this, name] { log.push_back(name + ".click@" + std::to_string(engine.time.frameCount)); });
        return b;
    }

    void press(Vec2 at) {
        engine.input.pointerDown(at.x, at.y);
        engine.step(kFrame);
    }
    void moveTo(Vec2 at) {
        engine.input.pointerMove(at.x, at.y);
        engine.step(kFrame);
    }
    void release(Vec2 at) {
        engine.input.pointerUp(at.x, at.y);
        engine.step(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    long frame() const { return engine.time.frameCount; }
    // The log without frame numbers.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        // Cuts at the first '@', so a button name must not contain one. An entry without '@' would
        // come through whole.
        for (const auto& e : log) out.push_back(e.substr(0, e.find('@')));
        return out;
    }

    ScreenSize screen_;
    Engine engine;
    std::vector<std::string> log;

  private:
    Scene* scene_ = nullptr;
    std::unique_ptr<Scene> pending_;
};

}  // namespace pm::testing
