// A player of clips on an object, with a mixer channel of its own:
//
//     loopSource->setClip(truckSound);   // a different clip stops what the source was playing
//     loopSource->play();                // from the start, cutting what played on this source
//     effectSource->playOneShot(click);  // on a pooled channel: overlaps, leaves clip() alone
//
// Scene settings: "clip" (a sound name), "loop", "volume" (0..1), "playOnAwake" (plays the clip the
// first frame the object is active), "music" (its group for muting: the music, not the sounds). A destroyed
// source stops its own channel; one-shots it started play to their end.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/behaviour.h"

namespace pm {

class AudioSource final : public Cloneable<AudioSource, Behaviour> {
  public:
    AudioSource() = default;
    // A copy has the settings and clip, not the channel or what it plays.
    AudioSource(const AudioSource& other);

    bool loop = false;  // read when play() starts the clip
    bool playOnAwake = false;
    bool music = false;  // muted with the music, not with the other sounds

    const AudioClipRef& clip() const { return clip_; }
    // Setting a different clip (or none) stops this source's own channel.
    void setClip(AudioClipRef clip);
    float volume() const { return volume_; }
    void setVolume(float volume);  // 0..1, applied at once to what plays

    void play();
    void stop();
    // True while this source's own channel plays (one-shots are not counted).
    bool isPlaying() const;
    void playOneShot(const AudioClip& clip, float volumeScale = 1);
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1) {
        if (clip) playOneShot(*clip, volumeScale);
    }

    void awake() override;
    void wire(Wiring& w) override;
    void onDestroy() override;

  private:
    std::string sourceName() const;
    SoundGroup group() const { return music ? SoundGroup::Music : SoundGroup::Effects; }

    AudioClipRef clip_;
    float volume_ = 1;
    Mixer::Channel channel_;
};

}  // namespace pm
