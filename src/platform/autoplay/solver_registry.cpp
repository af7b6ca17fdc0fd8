/*
 * Keeps solver entries in registration order and builds a solver from the first entry whose test
 * accepts the scene. One shared registry is created on first use.
 */
#include "platform/autoplay/solver_registry.h"

#include <algorithm>

namespace pm {

void SolverRegistry::add(std::type_index controller, std::function<bool(Scene&)> holds,
                         std::function<std::unique_ptr<SceneSolver>()> make) {
    auto same = [&](const Entry& e) { return e.controller == controller; };
    if (auto it = std::find_if(entries_.begin(), entries_.end(), same); it != entries_.end()) {
        // The replaced entry keeps its place in the list, so its priority in make() does not
        // change.
        it->holds = std::move(holds);
        it->make = std::move(make);
        return;
    }
    entries_.push_back({controller, std::move(holds), std::move(make)});
}

std::unique_ptr<SceneSolver> SolverRegistry::make(Scene& scene) const {
    for (const Entry& e : entries_)
        if (e.holds(scene)) return e.make();
    return nullptr;
}

SolverRegistry& SolverRegistry::instance() {
    static SolverRegistry registry;
    return registry;
}

}  // namespace pm
