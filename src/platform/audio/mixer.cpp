#include "platform/audio/mixer.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>

#include "platform/app/trace.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_closer.h"
#include "platform/audio/sdl_device_audio.h"
#include "platform/audio/simulated_audio.h"
#include "platform/core/log.h"
#include "platform/core/threads.h"

namespace pm {

namespace {

constexpr int kChannelBatch = 16;  // own channels are allocated in batches

struct Slot {
    std::string clip, source;
    bool loop = false;
    bool oneShot = false;
    SoundGroup group = SoundGroup::Effects;
    std::uint64_t started = 0;  // start order, to find the oldest one-shot
};

struct State {
    std::unique_ptr<AudioBackend> backend;
    bool device = false;
    bool paused = false;
    bool noDeviceLogged = false;
    // Compared with the number stored in a Channel by live().
    unsigned generation = 0;
    // The next index never handed out; released ones wait in freeOwn and are used first.
    int nextOwn = Mixer::kOneShotChannels;
    std::vector<int> freeOwn;
    std::vector<Slot> slots;
    std::uint64_t starts = 0;
};

// Muted groups, outside State: a new backend keeps them.
bool& mutedFlag(SoundGroup group) {
    static bool flags[2] = {false, false};
    return flags[group == SoundGroup::Music ? 1 : 0];
}

// Never destroyed: the device must not be closed by static destruction after SDL has shut down.
State& state() {
    static State* s = new State();
    return *s;
}

// A device being opened on a thread of its own (see Mixer::startOpeningDevice); its backend is already
// the mixer's.
struct OpenedDevice {
    bool ok = false;
    std::string error;
};
// Never destroyed, because the destructor of a future from std::async waits for its thread, which
// would hold up the exit.
std::future<OpenedDevice>& opening() {
    static auto* f = new std::future<OpenedDevice>();
    return *f;
}

// Closing or replacing the mixer while a device is opening waits for the opening first.
void settleOpening() {
    if (opening().valid()) Mixer::finishOpeningDevice();
}

// Playing does not wait: the opening is taken once it is done (a build without threads opens the
// device here, on its one thread).
void takeOpeningIfDone() {
    if (opening().valid() && opening().wait_for(std::chrono::seconds(0)) != std::future_status::timeout)
        Mixer::finishOpeningDevice();
}

// A device closes on the closer's thread; the simulation goes at once.
void retire(State& s) {
    // std::function needs a copyable callable, so the unique_ptr is handed over as a shared_ptr.
    // The job drops the last reference, so the device is destroyed on the closer's thread.
    if (s.device && s.backend)
        AudioCloser::run(
            [old = std::shared_ptr<AudioBackend>(std::move(s.backend))]() mutable { old.reset(); });
    s.backend.reset();
    s.device = false;
}

// Replaces the backend; channels handed out before go stale. The pause carries over unless dropped.
void install(std::unique_ptr<AudioBackend> backend, bool device, bool keepPause = true) {
    // Kept outside State, which is reset below, so a generation number is not reused for the next
    // backend.
    static unsigned generations = 0;
    State& s = state();
    // Both flags must be read before the reset wipes them.
    bool pause = keepPause && s.paused;
    bool logged = s.noDeviceLogged;
    retire(s);
    s = State();
    s.noDeviceLogged = logged;
    s.generation = ++generations;
    s.backend = std::move(backend);
    s.device = device;
    // playOneShot asks about the pool channels without creating them, so they must exist from the
    // start.
    s.backend->ensureChannels(Mixer::kOneShotChannels);
    if (pause) {
        s.paused = true;
        s.backend->pause();
    }
}

AudioBackend& current() {
    takeOpeningIfDone();
    State& s = state();
    if (!s.backend) install(std::make_unique<SimulatedAudio>(), false);
    return *s.backend;
}

bool live(const Mixer::Channel& c) {
    return c.index >= 0 && c.generation == state().generation;
}

Slot& slot(int channel) {
    auto& slots = state().slots;
    // Growing the vector moves the slots, so a reference from an earlier call may no longer hold.
    if (channel >= static_cast<int>(slots.size())) slots.resize(static_cast<std::size_t>(channel) + 1);
    return slots[static_cast<std::size_t>(channel)];
}

void start(int channel, const AudioClip& clip, bool loop, bool oneShot, float volume, std::string_view source,
           SoundGroup group) {
    if (mutedFlag(group)) {
        // Silence, as the play would have cut what the source played before.
        if (!oneShot) {
            current().halt(channel);
            slot(channel) = {};
        }
        return;
    }
    Trace::write("sound", {{"clip", clip.name},
                           {"source", std::string(source)},
                           {"mode", oneShot ? "oneshot" : (loop ? "loop" : "play")}});
    State& s = state();
    Slot& sl = slot(channel);
    sl = {clip.name, std::string(source), loop, oneShot, group, ++s.starts};
    // A stand-in for a broken file is traced like any clip, and heard as the silence it is.
    if (clip.silent || !current().start(channel, clip, loop, volume)) sl = {};
}

}  // namespace

namespace {
// Every play asked for, muted or not: a touch answered with a sound the grown-ups switched off was
// still answered.
std::uint64_t& askedToPlay() {
    static std::uint64_t n = 0;
    return n;
}
}  // namespace

std::uint64_t Mixer::startedCount() {
    return askedToPlay();
}

bool Mixer::openDevice() {
    startOpeningDevice();
    return finishOpeningDevice();
}

void Mixer::startOpeningDevice() {
    if (opening().valid()) return;
    retire(state());  // a device already open closes first: the game has one
    AudioCloser::wait();
    // The backend takes voices from now on; they sound once the device is open. So neither the first
    // scene nor the first picture waits for the sound device.
    std::unique_ptr<SdlDeviceAudio> audio = SdlDeviceAudio::unconnected();
    SdlDeviceAudio* connecting = audio.get();
    install(std::move(audio), true);
    // Without threads the device opens when it is first needed, on this thread.
    opening() = std::async(kThreadsAvailable ? std::launch::async : std::launch::deferred, [connecting] {
        OpenedDevice d;
        d.ok = connecting->connect(d.error);
        SDL_TLSCleanup();  // SDL keeps an error buffer per thread that set an error
        return d;
    });
}

bool Mixer::finishOpeningDevice() {
    if (!opening().valid()) return state().device;
    OpenedDevice d = opening().get();
    if (!d.ok) {
        State& s = state();
        if (!s.noDeviceLogged) logLine("no sound device (" + d.error + "): the game plays silent");
        s.noDeviceLogged = true;
        // What played meanwhile was heard by nobody; the simulation keeps the timing from here on.
        install(std::make_unique<SimulatedAudio>(), false);
        return false;
    }
    return true;
}

void Mixer::openSimulated(std::function<double()> clock) {
    settleOpening();  // its device closes at once, on the closer
    install(std::make_unique<SimulatedAudio>(std::move(clock)), false);
}

void Mixer::close() {
    settleOpening();
    install(std::make_unique<SimulatedAudio>(), false, false);
    AudioCloser::run(SdlDeviceAudio::quitAudio);  // after the device, on the closer
    state().noDeviceLogged = false;               // a new session may report a missing device again
    mutedFlag(SoundGroup::Effects) = mutedFlag(SoundGroup::Music) = false;
}

bool Mixer::deviceOpen() {
    settleOpening();
    return state().device;
}
const char* Mixer::backendName() {
    return current().name();
}
AudioBackend& Mixer::backend() {
    return current();
}

void Mixer::pauseAll() {
    current().pause();
    // Kept beside the backend's own pause so that install() can pause a replacement too.
    state().paused = true;
}

void Mixer::resumeAll() {
    current().resume();
    state().paused = false;
}

bool Mixer::paused() {
    return state().paused;
}

bool Mixer::prepare(const AudioClip& clip, std::string& error) {
    return current().prepare(clip, error);
}

void Mixer::release(Channel& channel) {
    if (live(channel)) {
        // Halted before the index goes on the free list, so the next owner does not take over a
        // sounding channel.
        current().halt(channel.index);
        slot(channel.index) = {};
        state().freeOwn.push_back(channel.index);
    }
    channel = {};
}

void Mixer::play(Channel& channel, const AudioClip& clip, bool loop, float volume, std::string_view source,
                 SoundGroup group) {
    ++askedToPlay();
    AudioBackend& b = current();
    State& s = state();
    if (!live(channel)) {
        if (!s.freeOwn.empty()) {
            channel.index = s.freeOwn.back();
            s.freeOwn.pop_back();
        } else {
            channel.index = s.nextOwn++;
            b.ensureChannels((channel.index / kChannelBatch + 1) * kChannelBatch);
        }
        channel.generation = s.generation;
    }
    start(channel.index, clip, loop, false, volume, source, group);
}

void Mixer::stop(const Channel& channel) {
    if (!live(channel)) return;
    current().halt(channel.index);
    // Only the record is cleared; the handle keeps its channel for the next play().
    slot(channel.index) = {};
}

bool Mixer::isPlaying(const Channel& channel) {
    return live(channel) && current().playing(channel.index);
}

void Mixer::setVolume(const Channel& channel, float volume) {
    if (live(channel)) current().setVolume(channel.index, volume);
}

void Mixer::playOneShot(const AudioClip& clip, float volume, std::string_view source, SoundGroup group) {
    ++askedToPlay();
    if (mutedFlag(group)) return;
    AudioBackend& b = current();
    int chosen = -1;
    std::uint64_t oldest = UINT64_MAX;
    for (int c = 0; c < kOneShotChannels; ++c) {
        if (!b.playing(c)) {
            chosen = c;
            break;
        }
        if (slot(c).started < oldest) oldest = slot(c).started, chosen = c;
    }
    start(chosen, clip, false, true, volume, source, group);
}

void Mixer::setMuted(SoundGroup group, bool muted) {
    mutedFlag(group) = muted;
    if (!muted) return;
    AudioBackend& b = current();
    auto& slots = state().slots;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].clip.empty() && slots[i].group == group) {
            b.halt(static_cast<int>(i));
            slots[i] = {};
        }
}

bool Mixer::muted(SoundGroup group) {
    return mutedFlag(group);
}

bool Mixer::loopPlaying(SoundGroup group) {
    AudioBackend& b = current();
    const auto& slots = state().slots;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].loop && slots[i].group == group && !slots[i].clip.empty() &&
            b.playing(static_cast<int>(i)))
            return true;
    return false;
}

std::vector<Mixer::Voice> Mixer::voices() {
    AudioBackend& b = current();
    std::vector<Voice> out;
    auto& slots = state().slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        int c = static_cast<int>(i);
        // A clip that ends by itself leaves its slot filled, so the backend is asked as well.
        if (!slots[i].clip.empty() && b.playing(c))
            out.push_back({c, slots[i].clip, slots[i].source, slots[i].loop, slots[i].oneShot});
    }
    return out;
}

}  // namespace pm
