// The two ways the mixer can run in tests: the simulated backend on the engine's clock, and the game's
// own voices on SDL's dummy device in real time. Audio tests that hold for both run once per backend.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>

#include "platform/app/engine.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_closer.h"
#include "platform/audio/mixer.h"

namespace pm::testing {

enum class AudioBackendKind { Simulated, SdlDummy };

inline std::string backendLabel(AudioBackendKind k) {
    return k == AudioBackendKind::Simulated ? "Simulated" : "SdlDummy";
}

inline void PrintTo(AudioBackendKind k, std::ostream* os) {
    *os << backendLabel(k);
}

inline std::string audioFixture(const std::string& name) {
    return std::string(PLAYMILL_TEST_DIR) + "/fixtures/audio/sounds/" + name + ".ogg";
}

// Opens the backend for one test (and an engine whose clock the simulation follows).
class AudioRig {
  public:
    explicit AudioRig(AudioBackendKind kind) : kind_(kind) {
        if (kind == AudioBackendKind::SdlDummy) {
            setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it; by hand it may be missing
            opened_ = Mixer::openDevice();
        } else {
            Mixer::openSimulated();
            opened_ = true;
        }
    }
    // The device closes on the closer's thread; the test's next SDL calls wait for it.
    ~AudioRig() {
        Mixer::close();
        AudioCloser::wait();
    }
    AudioRig(const AudioRig&) = delete;
    AudioRig& operator=(const AudioRig&) = delete;

    bool opened() const { return opened_; }
    AudioBackendKind kind() const { return kind_; }

    AudioClipRef clip(const std::string& name) {
        std::string error;
        auto c = AudioClip::loadFile(name, audioFixture(name), error);
        EXPECT_TRUE(c) << error;
        return c;
    }

    // Lets `seconds` of sound go by: engine frames for the simulation, real time for the device.
    void wait(double seconds) {
        if (kind_ == AudioBackendKind::SdlDummy) {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            engine.step(static_cast<float>(seconds));
            return;
        }
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) engine.step(1.0f / 60);
    }

    Engine engine;

  private:
    AudioBackendKind kind_;
    bool opened_ = false;
};

}  // namespace pm::testing
