#include "shell/audio_settings.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/core/game_object.h"
#include "platform/prefs/prefs.h"
#include "shell/splash_script.h"

namespace pm::audio_settings {

bool musicOn() {
    return prefs::getInt("MusicOff") != 1;
}

bool soundsOn() {
    return prefs::getInt("SoundsOff") != 1;
}

void apply() {
    Mixer::setMuted(SoundGroup::Music, !musicOn());
    Mixer::setMuted(SoundGroup::Effects, !soundsOn());
}

void setMusicOn(bool on) {
    prefs::setInt("MusicOff", on ? 0 : 1);
    apply();
    // The menu music loops for the whole run once started; switching it back on resumes it.
    if (on)
        if (GameObject* bg = findObjectNamed("BgSound"))
            if (auto* source = bg->getComponent<AudioSource>(); source && !source->isPlaying())
                source->play();
}

void setSoundsOn(bool on) {
    prefs::setInt("SoundsOff", on ? 0 : 1);
    apply();
}

}  // namespace pm::audio_settings
