// A station's automated player. It finds its controller in the scene; once the controller shows its
// next button, and the button can be pressed, it taps it once and reports the station solved; until
// then the station's own `play` says what a child would do next (a dialog over a shown next button,
// say).
#pragma once

#include "platform/autoplay/solver_registry.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace pm {

template <class Controller>
class StationSolver : public SceneSolver {
  public:
    void plan(Scene& scene, AutoplayActions& act) final {
        Controller* station = findInScene<Controller>(scene);
        if (!station) return act.wait(0.2f);
        if (GameObject* next = station->nextButton; next && next->activeInHierarchy() && usable(*next)) {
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
    static bool usable(const GameObject& button) {
        auto* b = button.getComponent<Button>();
        return !b || b->interactable;
    }

    bool leaving_ = false;
};

}  // namespace pm
