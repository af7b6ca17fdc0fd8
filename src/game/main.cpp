// Playmill: a toy-doll factory for small hands.
#include <cstdio>

#include "game/game_session.h"
#include "platform/app/browser_page.h"
#include "platform/app/command_line.h"
#include "platform/app/library_logs.h"
#include "platform/assets/asset_paths.h"
#include "platform/core/asset_cache.h"

int main(int argc, char** argv) {
    pm::CommandLineResult parsed = pm::parseCommandLine(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "playmill: %s\n(try --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(pm::commandLineHelp().c_str(), stdout);
        return 0;
    }
    // Without its assets the game has nothing to show: better one line now than a black window.
    if (const std::string& problem = pm::AssetPaths::rootProblem(); !problem.empty()) {
        std::fprintf(stderr, "playmill: %s\n", problem.c_str());
        return 2;
    }
    const pm::CommandLine& cl = parsed.options;
    pm::routeLibraryLogs(cl.verbose, !cl.headless && !cl.check);
    // In play a broken sprite or clip costs only itself; --check lists every one instead.
    pm::AssetCache::setStandIns(!parsed.options.check);
    pm::BrowserPage::prepare();  // the page's storage and links; nothing on the desktop
    const int code = pm::runSession(parsed.options);
    pm::BrowserPage::showEnded();
    return code;
}
