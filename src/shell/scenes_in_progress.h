// The scenes of the build order that are still being made. `playmill --check` insists on every other
// scene of the build order, so a scene that goes missing is caught; take a scene off this list when
// its file lands (one still listed but present is simply checked like the rest).
#pragma once

#include <string>
#include <vector>

namespace pm {

const std::vector<std::string>& scenesNotBuiltYet();

}  // namespace pm
