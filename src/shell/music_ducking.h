// Lowers the background music while a machine runs, so the machine is heard over the tune: each
// frame it asks the mixer whether a looping effect plays (the sound manager's loop channels, a
// filling machine's own pour), and eases the music's volume
// down by `duckDecibels` (back up when the last machine stops) over `fadeSeconds` of real time.
// It only ever sets the music source's volume, from the volume the scene gave it.
//
// Scene settings: "music" (the AudioSource to lower), "duckDecibels" (6), "fadeSeconds" (0.4).
#pragma once

#include "platform/core/behaviour.h"

namespace pm {

class AudioSource;

class MusicDucking final : public Cloneable<MusicDucking, Behaviour> {
  public:
    AudioSource* music = nullptr;
    float duckDecibels = 6;
    float fadeSeconds = 0.4f;

    // True while a looping clip plays outside the music group (sources marked "music" are in it).
    bool machineRunning() const;
    // The music's gain now, 1 at full and 10^(-duckDecibels/20) fully ducked.
    float gain() const { return gain_; }

    void wire(Wiring& w) override;
    void start() override;
    void update() override;

  private:
    float baseVolume_ = 1;
    float gain_ = 1;
};

// One frame of easing `gain` towards `target`, at most `step` (linear gain) of the way.
float easeGain(float gain, float target, float step);

}  // namespace pm
