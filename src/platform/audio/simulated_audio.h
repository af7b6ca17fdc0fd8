// A backend that plays nothing and keeps track of everything: which clip runs on which channel, and
// for how long, against a clock (by default the engine's real time, so a fixed-step headless run is
// deterministic). Paused time does not count.
#pragma once

#include <functional>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace pm {

class SimulatedAudio final : public AudioBackend {
  public:
    using Clock = std::function<double()>;
    // No clock: the current engine's real time (0 without an engine).
    explicit SimulatedAudio(Clock clock = nullptr);

    const char* name() const override { return "simulated"; }
    void ensureChannels(int count) override;
    bool start(int channel, const AudioClip& clip, bool loop, float volume) override;
    void halt(int channel) override;
    bool playing(int channel) const override;
    void setVolume(int channel, float volume) override;
    void pause() override;
    void resume() override;

    float volume(int channel) const;

  private:
    struct Voice {
        bool active = false;
        bool loop = false;
        double duration = 0;
        double startedAt = 0;  // audio time
        float volume = 1;
    };
    // The clock minus every paused stretch: how far sound has run.
    double audioNow() const;

    Clock clock_;
    std::vector<Voice> voices_;
    bool paused_ = false;
    double pausedAt_ = 0;
    double pausedTotal_ = 0;
};

}  // namespace pm
