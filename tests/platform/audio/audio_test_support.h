// The two ways the mixer can run in tests: the simulated backend on the engine's clock, and the game's
// own voices on SDL's dummy device. Audio tests that hold for both run once per backend. On the device, time
// is the sound it has mixed (counted by a post-mix hook), not the wall clock: a loaded machine slows the
// device's thread, and a test that slept would find its clips not yet ended.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "platform/app/engine.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_closer.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sdl_device_audio.h"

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

// Polls `done` every few milliseconds until it holds, for as long as `limit` (generous: a loaded
// machine is slow). Returns whether it held.
inline bool waitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// How much sound the open device has mixed since install(), in seconds.
class DeviceClock {
  public:
    static void install() {
        auto* device = dynamic_cast<SdlDeviceAudio*>(&Mixer::backend());
        if (!device) return;
        {
            std::lock_guard lock(state().m);
            state().bytes = 0;
            state().bytesPerSecond =
                static_cast<double>(device->format().rate) * device->format().frameBytes();
        }
        device->setAfterMix(&mixed, nullptr);
    }
    static void uninstall() {
        if (auto* device = dynamic_cast<SdlDeviceAudio*>(&Mixer::backend()))
            device->setAfterMix(nullptr, nullptr);
    }
    // Waits until the device has mixed `seconds` more; false when it did not within the limit.
    static bool advance(double seconds) {
        std::unique_lock lock(state().m);
        if (state().bytesPerSecond <= 0) return false;
        const std::uint64_t until =
            state().bytes + static_cast<std::uint64_t>(seconds * state().bytesPerSecond);
        const auto limit = std::chrono::seconds(10) + std::chrono::duration<double>(seconds);
        return state().grew.wait_for(lock, limit, [until] { return state().bytes >= until; });
    }

  private:
    struct State {
        std::mutex m;
        std::condition_variable grew;
        std::uint64_t bytes = 0;
        double bytesPerSecond = 0;
    };
    static State& state() {
        static State s;
        return s;
    }
    // On the device's thread, after every buffer it mixed.
    static void mixed(void*, std::uint8_t*, int len) {
        {
            std::lock_guard lock(state().m);
            state().bytes += static_cast<std::uint64_t>(len);
        }
        state().grew.notify_all();
    }
};

// Opens the backend for one test (and an engine whose clock the simulation follows).
class AudioRig {
  public:
    explicit AudioRig(AudioBackendKind kind) : kind_(kind) {
        if (kind == AudioBackendKind::SdlDummy) {
            setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it; by hand it may be missing
            opened_ = Mixer::openDevice();
            if (opened_) DeviceClock::install();
        } else {
            Mixer::openSimulated();
            opened_ = true;
        }
    }
    // The device closes on the closer's thread; the test's next SDL calls wait for it.
    ~AudioRig() {
        if (kind_ == AudioBackendKind::SdlDummy && opened_) DeviceClock::uninstall();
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

    // Lets `seconds` of sound go by: engine frames for the simulation, mixed sound for the device.
    void wait(double seconds) {
        if (kind_ == AudioBackendKind::SdlDummy) {
            EXPECT_TRUE(DeviceClock::advance(seconds)) << "the device mixed no " << seconds << " s of sound";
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
