// Playmill: a toy-doll factory for small hands.
#include <cstdio>

#include "game/game_session.h"
#include "platform/app/browser_page.h"
#include "platform/app/command_line.h"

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
    pm::BrowserPage::prepare();  // the page's storage and links; nothing on the desktop
    const int code = pm::runSession(parsed.options);
    pm::BrowserPage::showEnded();
    return code;
}
