// The stations' part of the run's in-memory state, registered with the shell's run_state so that
// resetting progress (or a new run in the same process) starts every station as on a first start.
#pragma once

namespace pm {

void registerRunStateHolders();

}  // namespace pm
