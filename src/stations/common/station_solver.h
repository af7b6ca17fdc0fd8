// A station's automated player. It finds its controller in the scene; once the controller shows its
// next button it taps it once and reports the station solved; until then the station's own `play`
// says what a child would do next.
#pragma once

#include "platform/autoplay/solver_registry.h"
#include "platform/core/game_object.h"

namespace pm {

template <class Controller>
class StationSolver : public SceneSolver {
  public:
    void plan(Scene& scene, AutoplayActions& act) final {
        Controller* station = findInScene<Controller>(scene);
        if (!station) return act.wait(0.2f);
        if (GameObject* next = station->nextButton; next && next->activeInHierarchy()) {
            if (!leaving_) {
                leaving_ = true;
                act.tap(*next);
                act.solved();
            }
            return act.wait(0.5f);
        }
        play(*station, act);
    }

  protected:
    // Queue the next moves; called whenever the driver has nothing left to do in this scene.
    virtual void play(Controller& station, AutoplayActions& act) = 0;

  private:
    bool leaving_ = false;
};

}  // namespace pm
