// How the automated player gets through the splash, the main menu and the loading screen.
#pragma once

namespace pm {

void registerShellSolvers();

}  // namespace pm
