/*
 * Keeps a set of tweens, particle effects and a screen fade running for as long as the scene
 * lives. wire fills the pointers from the scene file, start then launches the endless tweens and
 * one coroutine for each timed effect and for the fade, and update only refreshes the zoom
 * readout. Pointers left null are skipped, so a scene may wire just some of them. The coroutines
 * hold weak references, because what they drive may be gone when a wait ends.
 */
#include "game/demo/demo_scene.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/app/engine.h"
#include "platform/core/screen.h"
#include "platform/core/wiring.h"
#include "platform/render/camera.h"
#include "platform/render/camera_tweens.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprite_tweens.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"
#include "shell/screen_fader.h"

namespace pm {

namespace {
constexpr int kForever = -1;
constexpr float kDipSeconds = 0.7f;    // how long the fade darkens before it clears again
constexpr float kClearSeconds = 1.0f;  // enough for the fader to be clear again

// The colours the tinted star cycles through come from the art palette.
constexpr Color kSun{1.0f, 0.79f, 0.24f, 1};
constexpr Color kBerry{0.78f, 0.49f, 1.0f, 1};
}  // namespace

void DemoScene::wire(Wiring& w) {
    w.object("mover", mover);
    w.object("slider", slider);
    w.object("jumper", jumper);
    w.object("turner", turner);
    w.object("spinner", spinner);
    w.object("puncher", puncher);
    w.object("shaker", shaker);
    w.object("grower", grower);
    w.object("orbit", orbit);
    w.objects("easeDots", easeDots);
    w.component("tinted", tinted);
    w.component("fillBar", fillBar);
    w.component("camera", camera);
    w.component("zoomLabel", zoomLabel);
    w.component("tapLabel", tapLabel);
    w.object("tapTarget", tapTarget);
    w.component("fader", fader);
    w.component("fadeLabel", fadeLabel);
    w.component("firework", firework);
    w.component("hit", hit);
    w.component("confetti", confetti);
    w.components("loopingEffects", loopingEffects);
    w.number("fadeEvery", fadeEvery);
    // fadeDips subtracts both times from fadeEvery to get its clear spell, so anything up to 1.7
    // would leave it no time to wait.
    if (fadeEvery <= kDipSeconds + kClearSeconds)
        w.error("fadeEvery", "must be longer than a dip and its clearing (1.7 s)");
    w.method("buttonTapped", [this] { buttonTapped(); });
}

// The first bursts come at 0.6 s (firework), 0.8 s (hit) and 0.9 s (confetti); after that each
// repeats at its own interval.
void DemoScene::start() {
    startTweens();
    for (ParticleEffect* effect : loopingEffects)
        if (effect) effect->play();
    // Staggered so that the one-shots do not all go off in the same frame.
    if (hit) startSequence(replay(hit, 0.8, 1.2));
    if (firework) startSequence(replay(firework, 0.6, 2.6));
    if (confetti) startSequence(replay(confetti, 0.9, 7.0));
    if (fader) startSequence(fadeDips());
}

void DemoScene::startTweens() {
    // Every tween loops for ever; yoyo where the way back is as interesting as the way out.
    if (mover) {
        Transform& t = mover->transform();
        // The goal is worked out once, from where the object stands at start, so moving it in the
        // scene file moves the whole path.
        tween::move(t, t.position() + Vec3{1.1f, 0.5f, 0}, 1.2f)
            .loops(kForever, LoopType::Yoyo)
            .ease(Ease::InOutSine);
    }
    if (slider) {
        Transform& t = slider->transform();
        tween::moveX(t, t.position().x + 1.2f, 1.0f).loops(kForever, LoopType::Yoyo).ease(Ease::InOutQuad);
    }
    if (jumper) {
        Transform& t = jumper->transform();
        tween::jump(t, t.position() + Vec3{1.2f, 0, 0}, 0.45f, 2, 1.6f)
            .loops(kForever, LoopType::Yoyo)
            .ease(Ease::Linear);
    }
    if (turner)
        tween::rotate(turner->transform(), {0, 0, 150}, 1.1f)
            .loops(kForever, LoopType::Yoyo)
            .ease(Ease::InOutBack);
    // A full turn ends at the angle it began with, so Restart shows no jump; Yoyo would make it
    // spin back.
    if (spinner)
        tween::rotateBy(spinner->transform(), {0, 0, -360}, 2.4f)
            .loops(kForever, LoopType::Restart)
            .ease(Ease::Linear);
    if (puncher) tween::punchRotation(puncher->transform(), {0, 0, 30}, 1.4f, 5, 0.8f).loops(kForever);
    if (shaker) tween::shakeRotation(shaker->transform(), 18, 1.4f, 12, 90, true).loops(kForever);
    // The goal comes from the x scale alone: an object at 0.8 grows to 1.08 and shrinks back.
    if (grower)
        tween::scale(grower->transform(), grower->transform().localScale.x * 1.35f, 0.8f)
            .loops(kForever, LoopType::Yoyo)
            .ease(Ease::InOutSine);
    if (orbit) tween::rotateBy(orbit->transform(), {0, 0, 360}, 1.8f).loops(kForever).ease(Ease::Linear);

    const Ease eases[] = {Ease::Linear, Ease::OutQuad, Ease::OutBack, Ease::OutElastic};
    // Stops at the shorter of the two lists. An empty slot is skipped but keeps its index, so the
    // dots after it keep their own easing.
    for (std::size_t i = 0; i < easeDots.size() && i < std::size(eases); ++i) {
        if (!easeDots[i]) continue;
        Transform& t = easeDots[i]->transform();
        tween::moveX(t, t.position().x + 0.9f, 1.3f).loops(kForever, LoopType::Yoyo).ease(eases[i]);
    }

    if (tinted) {
        SpriteRenderer* s = tinted;
        s->color = kSun;  // captured as the start colour on the tween's first step
        tween::color(*s, kBerry, 1.3f).loops(kForever, LoopType::Yoyo).ease(Ease::InOutSine);
    }
    if (fillBar) {
        // Sets the low end of the swing before the tween starts, so the bar runs between 0.08 and
        // full.
        fillBar->setFillAmount(0.08f);
        tween::fill(*fillBar, 1.0f, 1.8f).loops(kForever, LoopType::Yoyo).ease(Ease::InOutQuad);
    }
    // Zooming out, never in: the cells at the edges stay on screen (the backdrop is painted wider).
    if (camera)
        tween::orthoSize(*camera, camera->orthographicSize * 1.08f, 3.0f)
            .loops(kForever, LoopType::Yoyo)
            .ease(Ease::InOutSine);
}

void DemoScene::update() {
    if (camera && zoomLabel) {
        char line[48];
        // The camera's size is being tweened, so the text is rebuilt each frame; snprintf cuts it
        // off rather than run past the buffer.
        std::snprintf(line, sizeof line, "size %.2f", static_cast<double>(camera->orthographicSize));
        zoomLabel->setText(line);
    }
}

// The tap is counted even when no label is wired.
void DemoScene::buttonTapped() {
    ++taps_;
    if (tapLabel)
        tapLabel->setText(taps_ == 1 ? "tapped once" : "tapped " + std::to_string(taps_) + " times");
    if (tapTarget) {
        // UI objects do not turn, so the tap answers with a quick swell.
        tween::kill(tapTarget->transform());
        // Back to full size before the new swell: a tap that lands mid-swell, say at 1.1, would
        // otherwise make 1.1 the size it returns to. Two yoyo loops go out to 1.15 and back to 1.
        tapTarget->transform().localScale = Vec3::one();
        tween::scale(tapTarget->transform(), 1.15f, 0.12f).loops(2, LoopType::Yoyo);
    }
}

// Past the first wait only the weak reference may be used, not the raw parameter. The loop looks
// it up again before each play and ends once the effect is gone.
Task DemoScene::replay(ParticleEffect* effect, double firstDelay, double every) {
    Weak<ParticleEffect> target(effect);
    co_await wait(firstDelay);
    while (ParticleEffect* e = target.get()) {
        e->play();
        co_await wait(every);
    }
}

Task DemoScene::fadeDips() {
    Weak<ScreenFader> target(fader);
    Weak<Text> label(fadeLabel);
    while (true) {
        if (Text* l = label.get()) l->setText("clear");
        co_await wait(fadeEvery - kDipSeconds - kClearSeconds);
        ScreenFader* f = target.get();
        if (!f) co_return;
        f->FadingDirection = 1;
        if (Text* l = label.get()) l->setText("darkening");
        co_await wait(kDipSeconds);
        // The fader is looked up again because the scene may have closed during the wait; the
        // pointer from before it cannot be relied on.
        if (!(f = target.get())) co_return;
        f->FadingDirection = -1;
        if (Text* l = label.get()) l->setText("clearing");
        co_await wait(kClearSeconds);
    }
}

}  // namespace pm
