/*
 * Plays shared sounds through three audio sources wired in by the scene: one for overlapping
 * effects and two for loops that start and stop independently. The functions in the sound
 * namespace look up the current manager on each call, so stations need no pointer to it and stay
 * silent without one.
 */
#include "shell/sound_manager.h"

#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/core/wiring.h"
#include "shell/audio_settings.h"

namespace pm {

namespace {
Weak<SoundManager>& current() {
    static Weak<SoundManager> handle;
    return handle;
}
}  // namespace

SoundManager* SoundManager::instance() {
    return current().get();
}

void SoundManager::awake() {
    // The manager that wakes last takes over the handle, which does not keep it alive.
    current() = this;
    audio_settings::apply();  // the grown-ups' choice holds from a scene's first sound
}

void SoundManager::wire(Wiring& w) {
    w.component("effectSource", effectSource);
    w.component("loopSource", loopSource);
    w.component("loop2Source", loop2Source);
    w.asset("buttonClick", buttonClick);
    w.asset("hitPSEffect", hitPSEffect);
    w.assets("arrayOfCheerUps", arrayOfCheerUps);
    w.asset("LetsPlay", LetsPlay);
    w.asset("LetsGetCreative", LetsGetCreative);
}

void SoundManager::PlayEffect(const AudioClipRef& clip) {
    if (effectSource && clip) effectSource->playOneShot(clip, 1.0f);
}

// Replaces whatever this channel was playing. Looping is not switched on here, so it depends on
// how the source is set up.
void SoundManager::PlayLoop(const AudioClipRef& clip) {
    if (!loopSource) return;
    loopSource->setClip(clip);
    loopSource->play();
}

void SoundManager::StopLoop() {
    if (!loopSource) return;
    loopSource->stop();
    // Drops the clip as well, so the stopped channel holds no reference to it.
    loopSource->setClip(nullptr);
}

void SoundManager::PlayLoop2(const AudioClipRef& clip) {
    if (!loop2Source) return;
    loop2Source->setClip(clip);
    loop2Source->play();
}

void SoundManager::StopLoop2() {
    if (!loop2Source) return;
    loop2Source->stop();
    loop2Source->setClip(nullptr);
}

void SoundManager::PlayCheerUp() {
    if (arrayOfCheerUps.empty()) return;
    // The upper bound is the list's size and the result is used directly as an index, so range()
    // must exclude it: three clips give 0, 1 or 2.
    int index = engine().random.range(0, static_cast<int>(arrayOfCheerUps.size()));
    PlayEffect(arrayOfCheerUps[static_cast<std::size_t>(index)]);
}

namespace sound {
void effect(const AudioClipRef& clip) {
    if (auto* s = SoundManager::instance()) s->PlayEffect(clip);
}
void cheerUp() {
    if (auto* s = SoundManager::instance()) s->PlayCheerUp();
}
void click() {
    // A click clip that was never assigned is ignored by PlayEffect().
    if (auto* s = SoundManager::instance()) s->PlayEffect(s->buttonClick);
}
void hit() {
    if (auto* s = SoundManager::instance()) s->PlayEffect(s->hitPSEffect);
}
void loop(const AudioClipRef& clip) {
    if (auto* s = SoundManager::instance()) s->PlayLoop(clip);
}
void stopLoop() {
    if (auto* s = SoundManager::instance()) s->StopLoop();
}
void loop2(const AudioClipRef& clip) {
    if (auto* s = SoundManager::instance()) s->PlayLoop2(clip);
}
void stopLoop2() {
    if (auto* s = SoundManager::instance()) s->StopLoop2();
}
}  // namespace sound

}  // namespace pm
