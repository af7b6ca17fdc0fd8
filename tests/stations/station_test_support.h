// A station scene in a test: the game's real scene files and assets, an engine on a fixed 1/60 s clock,
// the simulated sound and advertising back ends, preferences in a temporary folder, links that open
// nothing, and the trace captured. The pointer is driven in screen pixels, aimed through the main
// camera, exactly as a finger would reach the game.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/autoplay/autoplay_driver.h"
#include "platform/assets/scene_loader.h"
#include "platform/autoplay/solver_registry.h"
#include "platform/core/screen.h"
#include "platform/render/animator.h"
#include "support/game_test.h"
#include "support/screen_size.h"

namespace pm::testing {

class StationTest : public GameTest {
  protected:
    StationTest() : GameTest(setup()) {}

    void TearDown() override {
        GameTest::TearDown();
        Screen::setSize(1920, 1080);
    }

    // ---- The station ------------------------------------------------------------------------------------

    // The controller of the open scene (a test of a scene without one fails loudly here).
    template <class T>
    T& station() {
        Scene* s = engine().scenes.activeScene();
        T* c = s ? findInScene<T>(*s) : nullptr;
        if (!c) throw std::logic_error("the open scene has no " + std::string(typeid(T).name()));
        return *c;
    }

    // Plays the open station with its automated player, through the pointer, until it says the
    // station is solved (its next button pressed); false when it is not within `seconds`.
    bool autoplayToNextButton(float seconds = 60) {
        AutoplayDriver driver;
        std::size_t read = 0;  // trace lines already looked at
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            driver.beforeStep(engine(), frame());
            step();
            for (; read < trace.size(); ++read)
                if (trace[read]["kind"] == "autoplay" && trace[read].contains("solved")) return true;
            if (driver.finished()) return false;
        }
        return false;
    }

    // ---- The trace --------------------------------------------------------------------------------------

    // Clips started, in order, with their frames: {frame, clip, mode}.
    struct Sound {
        long frame;
        std::string clip;
        std::string mode;
    };
    std::vector<Sound> sounds(long fromFrame = 0) const {
        std::vector<Sound> out;
        for (const auto& l : trace)
            if (l["kind"] == "sound" && l["frame"].get<long>() >= fromFrame)
                out.push_back(
                    {l["frame"].get<long>(), l["clip"].get<std::string>(), l["mode"].get<std::string>()});
        return out;
    }
    std::vector<std::string> clipsSince(long fromFrame) const {
        std::vector<std::string> out;
        for (const auto& s : sounds(fromFrame)) out.push_back(s.clip);
        return out;
    }
    // What a child heard from `fromFrame` up to (not including) `toFrame`, in order, with every
    // cheer-up read as "cheer" (which one plays is chance).
    std::vector<std::string> heard(long fromFrame = 0, long toFrame = -1) const {
        std::vector<std::string> out;
        for (const auto& s : sounds(fromFrame))
            if (toFrame < 0 || s.frame < toFrame)
                out.push_back(s.clip.rfind("cheer_", 0) == 0 ? "cheer" : s.clip);
        return out;
    }
    std::vector<std::string> scenesLoaded() const {
        std::vector<std::string> out;
        for (const auto& l : traced("scene")) out.push_back(l["name"].get<std::string>());
        return out;
    }

  private:
    static GameTestSetup setup() {
        GameTestSetup s;
        s.assetRoot = PLAYMILL_ASSET_DIR;
        s.prefsTag = "stations";
        s.loader = loadSceneFile;
        s.ads.latency = 0.1;
        s.stepLimit = 900;
        return s;
    }
};

// The screen at another size for a while (the fixture puts 1920x1080 back too).
using StationScreen = ScreenSize;

// The object's animator runs (an object without one does not).
inline bool animating(const GameObject& o) {
    auto* a = o.getComponent<Animator>();
    return a && a->enabled();
}

// The object's component of type T; a missing object or component fails the test loudly here
// instead of reading through a null pointer.
template <class T>
T& the(const GameObject* o) {
    T* c = o ? o->getComponent<T>() : nullptr;
    if (!c)
        throw std::logic_error(std::string("no ") + typeid(T).name() + " on " +
                               (o ? o->name : "a missing object"));
    return *c;
}

// A tap some frames into a station's busy cycle, named in the test's output.
struct BusyTap {
    const char* name;
    int afterFrames;
    friend void PrintTo(const BusyTap& b, std::ostream* os) { *os << b.name; }
};

// Cheer-ups are drawn from the sound manager's list; any of them counts.
inline bool isCheerUp(const std::string& clip) {
    return clip.rfind("cheer_", 0) == 0;
}

}  // namespace pm::testing
