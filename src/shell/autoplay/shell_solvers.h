// How the automated player gets through the splash, the main menu and the loading screen.
#pragma once

#include "platform/autoplay/solver_registry.h"

namespace pm {

void registerShellSolvers(SolverRegistry& solvers);

}  // namespace pm
