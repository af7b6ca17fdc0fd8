/*
 * The first instance to wake is kept in a weak handle, so if it is ever destroyed, the next one to
 * wake takes its place.
 */
#include "shell/bg_sound_controller.h"

#include "platform/app/engine.h"
#include "shell/audio_settings.h"

namespace pm {

namespace {
Weak<BgSoundController>& kept() {
    static Weak<BgSoundController> handle;
    return handle;
}
}  // namespace

BgSoundController* BgSoundController::Instance() {
    return kept().get();
}

void BgSoundController::awake() {
    audio_settings::apply();  // before anything may start the music
    if (BgSoundController* first = Instance(); first && first != this) {
        // Must return afterwards, leaving the handle on the first instance.
        destroyImmediate(&gameObject());
        return;
    }
    kept() = this;
    keepAlive(&gameObject());
}

}  // namespace pm
