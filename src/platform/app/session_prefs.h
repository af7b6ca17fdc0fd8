// The preference store a run of the game uses: the folder --prefs names; a fresh temporary one for a
// run that plays by itself (autoplay, monkey, screenshots), which must leave a family's settings as
// they were; otherwise the user's own preference folder.
#pragma once

#include <memory>

#include "platform/prefs/prefs.h"

namespace pm {

struct CommandLine;

std::unique_ptr<Prefs> openSessionPrefs(const CommandLine& options);

}  // namespace pm
