// Station 8 through its real scene file with a simulated finger: what its tests share.
#pragma once

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/collider.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "shell/sound_manager.h"
#include "stations/doll/screw_fitting_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {

inline constexpr const char* kScrewScene = "8.ScrewFittingScene";

class ScrewFittingTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        open(kScrewScene);
        station_ = &station<ScrewFittingScene>();
        parts_ = station_->arrayOfItems;
        ASSERT_EQ(parts_.size(), 7u);
    }

    ScrewFittingScene& screw() { return *station_; }
    GameObject& holeMachine() { return *station_->holeMachine; }
    GameObject& nailMachine() { return *station_->NailMachine; }
    Transform& picker() { return station_->pickingMachine->transform(); }
    Transform& belt() { return station_->beltTransform->transform(); }
    GameObject& indicator() { return *station_->indicator; }
    AudioSource& loop() { return *SoundManager::instance()->loopSource; }
    Animator& mainMachine() { return *station_->mainMachineComponent; }

    static Vec3 centreOf(GameObject& machine) {
        return machine.getComponent<BoxCollider2D>()->bounds().center();
    }

    long tap(GameObject& machine) { return tapAt(centreOf(machine)); }

    // Until the station takes taps again (the next part is ready, or a hole sequence has handed over).
    bool untilReady(int limit = 600) {
        return stepUntil([this] { return !station_->stop; }, limit);
    }
    // Taps the due machine once the station takes taps, `taps` times.
    void playTaps(int taps) {
        for (int i = 0; i < taps; ++i) {
            ASSERT_TRUE(untilReady()) << "tap " << i;
            tap(station_->currentStep % 2 == 0 ? holeMachine() : nailMachine());
        }
    }

    // Frames of one clip started from `from` on.
    std::vector<long> clipFrames(const std::string& clip, long from) const {
        std::vector<long> out;
        for (const auto& s : sounds(from))
            if (s.clip == clip) out.push_back(s.frame);
        return out;
    }

    static float angleZ(const Transform& t) { return wrapDegrees(t.eulerAngles().z); }

    ScrewFittingScene* station_ = nullptr;
    std::vector<GameObject*> parts_;
};

}  // namespace pm::testing
