// Which solver plays a scene: solvers are keyed by the controller type that runs the scene, so a scene
// may be renamed or copied and still be played.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/autoplay/autoplay_actions.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace pm {

class SolverRegistry {
  public:
    // Scenes that hold a Controller (active or not) are played by a new Solver. Adding a controller
    // type twice replaces its solver.
    template <class Controller, class Solver>
    void add() {
        add(
            typeid(Controller),
            [](Scene& s) { return s.root().getComponentInChildren<Controller>(true) != nullptr; },
            [] { return std::make_unique<Solver>(); });
    }
    // The solver for the first registered controller that the scene holds, or null.
    std::unique_ptr<SceneSolver> make(Scene& scene) const;
    bool empty() const { return entries_.empty(); }

    static SolverRegistry& instance();

  private:
    struct Entry {
        std::type_index controller;
        std::function<bool(Scene&)> holds;
        std::function<std::unique_ptr<SceneSolver>()> make;
    };
    void add(std::type_index controller, std::function<bool(Scene&)> holds,
             std::function<std::unique_ptr<SceneSolver>()> make);
    std::vector<Entry> entries_;
};

// The first component of type T anywhere in the scene (searching inactive objects too).
template <class T>
T* findInScene(Scene& scene) {
    return scene.root().getComponentInChildren<T>(true);
}

}  // namespace pm
