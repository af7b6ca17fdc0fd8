#include "stations/common/touch_answers.h"

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/asset_cache.h"
#include "platform/core/log.h"
#include "shell/sound_manager.h"

namespace pm::touch_answer {

namespace {
void play(const char* clip) {
    std::string error;
    AudioClipRef c = AssetCache::get<AudioClip>(clip, error);
    if (!c) {
        // Told once: a missing answer is content to fix, not a reason to stop playing.
        static bool reported = false;
        if (!reported) logLine("touch answers: " + error);
        reported = true;
        return;
    }
    sound::effect(c);
}
}  // namespace

void returned() {
    play("touch_return");
}
void notYet() {
    play("touch_not_yet");
}
void scenery() {
    play("touch_scenery");
}

}  // namespace pm::touch_answer
