/*
 * Picks the store by precedence: a named folder wins even when the run plays by itself.
 */
#include "platform/app/session_prefs.h"

#include "platform/app/command_line.h"

namespace pm {

std::unique_ptr<Prefs> openSessionPrefs(const CommandLine& options) {
    if (!options.prefsDir.empty()) return std::make_unique<Prefs>(options.prefsDir);
    if (options.playsByItself()) return Prefs::inFreshTemporaryFolder();
    return std::make_unique<Prefs>();
}

}  // namespace pm
