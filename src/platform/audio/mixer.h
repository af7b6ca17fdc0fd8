// The game's one mixer. Every AudioSource owns a channel of its own; one-shots share a pool, so
// effects overlap (when every pooled channel is busy the oldest one-shot is cut). Every clip started
// is written to the trace as a "sound" line: {"clip", "source", "mode": "play" | "loop" | "oneshot"}.
//
// Until something opens a device the mixer runs on the simulated backend, so headless runs and tests
// need no set-up. The front end opens the device for windowed play:
//
//     Mixer::openDevice();      // no device: one log line, and the game goes on silent
//     Mixer::startOpeningDevice(); ... Mixer::finishOpeningDevice();   // the same, beside other work
//     Mixer::pauseAll();        // the window lost focus
//     Mixer::resumeAll();
//     Mixer::close();           // at exit
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

class AudioBackend;
struct AudioClip;

// Sounds are muted by group: the music apart from everything else (effects, voices, machine loops).
enum class SoundGroup { Effects, Music };

class Mixer {
  public:
    static constexpr int kOneShotChannels = 32;

    // SDL's audio device, mixed by the game itself. Without one the game runs silent on the simulated backend
    // after one log line (further attempts stay quiet until close()). Returns true if a device opened.
    static bool openDevice();
    // The same in two halves, so the game never waits for the device: the start hands the opening to
    // a thread of its own and makes the device's backend the mixer's at once (what plays meanwhile
    // sounds once the device is open); the finish waits for the result, and any later mixer call
    // takes it once it is there (no device: one log line, then the silent mixer). Start only once
    // SDL's video (and with it its events) is up and every hint is set: SDL guards neither its
    // subsystem counts nor its hints against a second thread.
    static void startOpeningDevice();
    static bool finishOpeningDevice();
    // The simulated backend (headless runs, tests); `clock` defaults to the engine's real time.
    static void openSimulated(std::function<double()> clock = nullptr);
    // Stops everything and releases the device; the mixer falls back to a fresh simulated backend.
    // The device finishes closing on a thread of its own (see AudioCloser): the exit does not wait.
    static void close();
    static bool deviceOpen();
    static const char* backendName();

    static void pauseAll();
    static void resumeAll();
    static bool paused();

    // Decodes a clip ahead of play when a device is open; false (with a reason) if it cannot play.
    static bool prepare(const AudioClip& clip, std::string& error);

    // A channel owned by one source. It goes stale when the backend changes; the mixer then hands
    // out a new one on the next play.
    struct Channel {
        int index = -1;
        unsigned generation = 0;
    };
    static void release(Channel& channel);

    // Plays `clip` from its start on the source's own channel, cutting what played there. A muted
    // group plays nothing (and traces nothing).
    static void play(Channel& channel, const AudioClip& clip, bool loop, float volume,
                     std::string_view source, SoundGroup group = SoundGroup::Effects);
    static void stop(const Channel& channel);
    static bool isPlaying(const Channel& channel);
    static void setVolume(const Channel& channel, float volume);
    // Plays `clip` once on a pooled channel, overlapping whatever else plays.
    static void playOneShot(const AudioClip& clip, float volume, std::string_view source,
                            SoundGroup group = SoundGroup::Effects);

    // Muting a group stops what it plays now; unmuting lets later plays sound. Kept across backend
    // changes; close() unmutes everything.
    static void setMuted(SoundGroup group, bool muted);
    static bool muted(SoundGroup group);

    // What sounds right now, for tests and diagnostics.
    struct Voice {
        int channel = -1;
        std::string clip;
        std::string source;
        bool loop = false;
        bool oneShot = false;
    };
    static std::vector<Voice> voices();
    // Whether a looping clip of `group` sounds right now (a machine running under the music).
    static bool loopPlaying(SoundGroup group);
    // How many clips have been asked to play so far (one-shots, plays and loops, muted ones too):
    // whether a touch was answered with a sound.
    static std::uint64_t startedCount();

    // The backend in use (tests look into the simulated one).
    static AudioBackend& backend();
};

}  // namespace pm
