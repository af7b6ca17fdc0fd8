// What makes (or pretends to make) the sound: numbered channels that each play one clip at a time.
// The mixer decides which channel plays what; a backend only carries it out. Two exist: SDL's audio
// device (real or dummy) fed by our own voice mixer, and a simulation that keeps time with the engine for
// headless runs.
#pragma once

#include <string>

namespace pm {

struct AudioClip;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // Makes channels 0 .. count-1 exist (never shrinks).
    virtual void ensureChannels(int count) = 0;
    // Starts `clip` from its beginning on `channel`, cutting what played there. A channel started
    // while everything is paused starts paused. Returns false if the clip cannot be played.
    virtual bool start(int channel, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void halt(int channel) = 0;
    // True while the channel's clip has not ended (a paused channel is still playing).
    virtual bool playing(int channel) const = 0;
    virtual void setVolume(int channel, float volume) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Gets a clip ready ahead of its first play; false (with a reason) if it can never play.
    virtual bool prepare(const AudioClip& /*clip*/, std::string& /*error*/) { return true; }
};

}  // namespace pm
