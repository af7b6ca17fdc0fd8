// A station is registered in one line: the controller a scene file names, and the solver that plays
// a scene holding it.
#pragma once

#include "platform/assets/component_registry.h"
#include "platform/autoplay/solver_registry.h"

namespace pm {

template <class Controller, class Solver>
void registerStation(ComponentRegistry& components, SolverRegistry& solvers, const char* controllerName) {
    components.add<Controller>(controllerName);
    solvers.add<Controller, Solver>();
}

}  // namespace pm
