// What a windowed run prints when the sound system has no device: the game's own line, not the sound
// library's chatter before it; --verbose brings the library's lines back, through the game's log.
#include <gtest/gtest.h>

#include <sstream>

#include "e2e/game_run.h"

namespace pm::e2e {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LibraryLogs, ALibrarysOwnLinesComeOnlyWhenAskedFor) {
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        RunOptions o;
        o.headless = false;
        o.timeout = std::chrono::seconds(60);
        // The offscreen video of the harness, and a sound card that is not there.
        o.environment = {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "hw:97"}};
        std::vector<std::string> args = {"--frames", "20"};
        if (verbose) args.push_back("--verbose");
        GameRun run = runGame(args, o);
        ASSERT_TRUE(run.exitedNormally()) << run.describe();
        EXPECT_EQ(run.exitCode, 0) << run.describe();
        long raw = 0, routed = 0;
        for (const std::string& line : linesOf(run.stderrText)) {
            raw += line.rfind("ALSA lib ", 0) == 0;  // alsa-lib's own printing, bypassing the game
            routed += line.rfind("ALSA: ", 0) == 0;
        }
        EXPECT_EQ(raw, 0) << run.stderrText;
        const bool noDevice = run.stderrText.find("No sound device") != std::string::npos ||
                              run.stderrText.find("no sound device") != std::string::npos;
        if (!verbose) {
            EXPECT_EQ(routed, 0) << run.stderrText;
        } else if (noDevice) {
            EXPECT_GT(routed, 0) << run.stderrText;
        }
    }
}

}  // namespace
}  // namespace pm::e2e
