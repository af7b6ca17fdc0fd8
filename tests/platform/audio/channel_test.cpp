// What plays on which channel, as the sound manager's three sources use them: one table of cases,
// run on the simulated backend and on SDL's dummy audio device alike.
//
// Clips: beep and boop last 0.3 s, long 1.0 s. Waits leave 0.2 s or more either side of every end,
// so the device's buffering cannot tip a case.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/app/trace.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_test_support.h"
#include "platform/core/game_object.h"

namespace pm {
namespace {

using testing::AudioBackendKind;

// One freshly opened backend with a small scene on it: a manager object whose own source is the
// effect channel, and two child objects with looping sources. The base opens the backend and its
// engine before any member here is built, so the clips load with the backend already open. Members
// build in the order declared, and the source references point into objects the manager owns, so
// the manager must stay first and they dangle once it is reset.
struct Rig : testing::AudioRig {
    using AudioRig::AudioRig;
    std::unique_ptr<GameObject> manager = std::make_unique<GameObject>("SoundManager");
    AudioSource& effect = manager->addComponent<AudioSource>();
    AudioSource& loopSource = add("Loop", true);
    AudioSource& loop2Source = add("Loop2", true);
    // A clip that fails to load is recorded as a test failure but leaves a null here, and the case
    // still runs.
    AudioClipRef beep = clip("beep"), boop = clip("boop"), longClip = clip("long");

    AudioSource& add(const std::string& name, bool loops) {
        auto& s = manager->addChild(std::make_unique<GameObject>(name)).addComponent<AudioSource>();
        s.loop = loops;
        return s;
    }
    // "clip@source" for every voice, sorted; one-shots marked with a '*'.
    std::vector<std::string> sounding() {
        std::vector<std::string> out;
        for (auto& v : Mixer::voices()) out.push_back(v.clip + (v.oneShot ? "*" : "") + "@" + v.source);
        // Voices come in channel order, which the cases do not fix, so expected lists are written
        // in sorted order. Duplicates stay: two beeps give two entries.
        std::sort(out.begin(), out.end());
        return out;
    }
};

using Voices = std::vector<std::string>;

// The name ends up in the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Case {
    const char* name;
    std::function<void(Rig&)> run;
};

const Case kCases[] = {
    {"OneShotsOverlapAndLeaveTheClipAlone",
     [](Rig& r) {
         r.effect.setClip(r.longClip);
         r.effect.playOneShot(r.beep);
         r.effect.playOneShot(r.beep);  // the same clip twice in one frame: both sound
         r.wait(0.1);
         r.effect.playOneShot(r.boop);
         EXPECT_EQ(r.sounding(), (Voices{"beep*@SoundManager", "beep*@SoundManager", "boop*@SoundManager"}));
         EXPECT_EQ(r.effect.clip(), r.longClip);
         // One-shots sound beside the source's own clip, so three of them still leave the source
         // itself not playing.
         EXPECT_FALSE(r.effect.isPlaying());
         // Now 0.65 s in: the beeps ended at 0.3 s and the boop, started at 0.1 s, at 0.4 s.
         r.wait(0.55);
         EXPECT_EQ(r.sounding(), Voices{});
     }},
    {"PlayWithANewClipCutsTheOldOne",
     [](Rig& r) {
         r.loopSource.setClip(r.longClip);
         r.loopSource.play();
         // The long clip still has 0.8 s to run, so its absence below can only come from the cut.
         r.wait(0.2);
         r.loopSource.setClip(r.beep);
         r.loopSource.play();
         EXPECT_EQ(r.sounding(), Voices{"beep@Loop"});
         EXPECT_TRUE(r.loopSource.isPlaying());
     }},
    {"PlayAgainRestartsFromTheBeginning",
     [](Rig& r) {
         r.loopSource.loop = false;
         r.loopSource.setClip(r.longClip);
         r.loopSource.play();
         r.wait(0.6);
         r.loopSource.play();
         r.wait(0.6);  // 1.2 s after the first start: only the restart keeps it going
         EXPECT_TRUE(r.loopSource.isPlaying());
         // 1.9 s in all and 1.3 s after the restart, so the 1.0 s clip has ended even counted from
         // there.
         r.wait(0.7);
         EXPECT_FALSE(r.loopSource.isPlaying());
     }},
    {"StoppingOneSourceLeavesTheOthers",
     [](Rig& r) {
         r.loopSource.setClip(r.longClip);
         r.loopSource.play();
         r.loop2Source.setClip(r.beep);
         r.loop2Source.play();
         r.effect.playOneShot(r.boop);
         r.loopSource.stop();
         EXPECT_FALSE(r.loopSource.isPlaying());
         EXPECT_EQ(r.sounding(), (Voices{"beep@Loop2", "boop*@SoundManager"}));
         r.loop2Source.stop();
         EXPECT_EQ(r.sounding(), Voices{"boop*@SoundManager"});
     }},
    {"ClearedClipPlaysNothingUntilANewOne",
     [](Rig& r) {
         r.loopSource.setClip(r.longClip);
         r.loopSource.play();
         r.loopSource.stop();
         r.loopSource.setClip(nullptr);
         r.loopSource.play();
         EXPECT_EQ(r.loopSource.clip(), nullptr);
         EXPECT_FALSE(r.loopSource.isPlaying());
         EXPECT_EQ(r.sounding(), Voices{});
         // Changing the clip alone also silences the source.
         r.loopSource.setClip(r.beep);
         r.loopSource.play();
         r.loopSource.setClip(r.boop);
         EXPECT_FALSE(r.loopSource.isPlaying());
     }},
    {"LoopingClipRunsPastItsLengthUntilStopped",
     [](Rig& r) {
         r.loopSource.setClip(r.beep);
         r.loopSource.play();
         r.effect.setClip(r.beep);  // not looping, for contrast
         r.effect.play();
         // The looping beep is in its third pass (0.6 to 0.9 s), while the other ended at 0.3 s.
         r.wait(0.8);
         EXPECT_TRUE(r.loopSource.isPlaying());
         EXPECT_FALSE(r.effect.isPlaying());
         r.loopSource.stop();
         EXPECT_FALSE(r.loopSource.isPlaying());
     }},
    {"PausedSoundWaitsForResume",
     [](Rig& r) {
         r.effect.setClip(r.beep);
         r.effect.play();
         Mixer::pauseAll();
         r.effect.playOneShot(r.boop);  // started while paused: starts paused
         // Twice the clips' length, so both would be gone had the pause not held them. On the
         // device this wait also needs buffers to go on being mixed during the pause, since it
         // counts their bytes.
         r.wait(0.6);
         EXPECT_EQ(r.sounding(), (Voices{"beep@SoundManager", "boop*@SoundManager"}));
         Mixer::resumeAll();
         r.wait(0.6);
         EXPECT_EQ(r.sounding(), Voices{});
     }},
    {"DestroyedSourceFallsSilentAndItsChannelIsReused",
     [](Rig& r) {
         r.loopSource.setClip(r.longClip);
         r.loopSource.play();
         int used = Mixer::voices().at(0).channel;
         // The loopSource reference is dead from here on, so the rest of the case uses only
         // loop2Source.
         SceneManager::destroyImmediate(r.loopSource.gameObject());
         EXPECT_EQ(r.sounding(), Voices{});
         r.loop2Source.setClip(r.beep);
         r.loop2Source.play();
         EXPECT_EQ(Mixer::voices().at(0).channel, used);
     }},
    {"FullOneShotPoolCutsTheOldest",
     [](Rig& r) {
         r.effect.playOneShot(r.longClip);
         // Makes the long clip clearly the oldest. The loop then starts as many beeps as there are
         // channels, one sound more than fits.
         r.wait(0.05);
         for (int i = 0; i < Mixer::kOneShotChannels; ++i) r.effect.playOneShot(r.beep);
         Voices v = r.sounding();
         EXPECT_EQ(v.size(), static_cast<std::size_t>(Mixer::kOneShotChannels));
         // The size alone would also hold if the newest start had been dropped; this shows which
         // one went.
         EXPECT_EQ(std::count(v.begin(), v.end(), "long*@SoundManager"), 0);
     }},
    {"EveryStartIsTraced",
     [](Rig& r) {
         std::vector<nlohmann::json> trace;
         Trace::capture(&trace);
         r.loopSource.setClip(r.longClip);
         r.loopSource.play();  // looping source
         r.effect.setClip(r.beep);
         r.effect.play();
         r.effect.playOneShot(r.boop);
         r.loopSource.setClip(nullptr);
         r.loopSource.play();  // nothing to play: nothing traced
         // The capture points at a local vector, so it must end before the vector does.
         Trace::capture(nullptr);
         Voices lines;
         for (auto& l : trace)
             if (l["kind"] == "sound")
                 lines.push_back(l["clip"].get<std::string>() + "/" + l["source"].get<std::string>() + "/" +
                                 l["mode"].get<std::string>());
         // Unsorted on purpose: the lines must come in the order the sounds were started.
         EXPECT_EQ(lines, (Voices{"long/Loop/loop", "beep/SoundManager/play", "boop/SoundManager/oneshot"}));
     }},
};

// GoogleTest finds this by argument lookup and prints the case's name instead of a pointer value.
void PrintTo(const Case* c, std::ostream* os) {
    *os << c->name;
}

class AudioChannels : public ::testing::TestWithParam<std::tuple<AudioBackendKind, const Case*>> {};

TEST_P(AudioChannels, Case) {
    auto [kind, c] = GetParam();
    Rig rig(kind);
    ASSERT_TRUE(rig.opened()) << "no audio device: is SDL_AUDIODRIVER=dummy available?";
    c->run(rig);
    rig.manager.reset();  // sources release their channels while the backend is still open
}

std::vector<const Case*> allCases() {
    std::vector<const Case*> out;
    // By reference, because the pointers must lead into the static table, not to a loop copy.
    for (const Case& c : kCases) out.push_back(&c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioChannels,
                         ::testing::Combine(::testing::Values(AudioBackendKind::Simulated,
                                                              AudioBackendKind::SdlDummy),
                                            ::testing::ValuesIn(allCases())),
                         [](const auto& p) {
                             // The backend prefix keeps names apart, as each case runs twice:
                             // Simulated_PausedSoundWaitsForResume and
                             // SdlDummy_PausedSoundWaitsForResume.
                             return testing::backendLabel(std::get<0>(p.param)) + "_" +
                                    std::get<1>(p.param)->name;
                         });

}  // namespace
}  // namespace pm
