// The game's command-line options. Every option is "--name", with its value as the next argument or
// after "=" ("--frames 600" or "--frames=600"). The only optional value is --fixed-step's: a bare
// "--fixed-step" means 1/60 s, and a following argument that is not an option is its SECONDS.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

struct Screenshot {
    std::string file;
    long frame = 0;
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct CommandLine {
    bool headless = false;
    std::optional<double> fixedStep;  // seconds of game time per frame
    std::optional<long> frames;       // quit after this many frames
    std::string scene;                // start here instead of the splash
    std::vector<Screenshot> screenshots;
    std::string tracePath;
    bool autoplay = false;
    std::optional<std::uint64_t> monkeySeed;
    std::optional<long> monkeyFrames;  // with autoplay: the monkey's frames before autoplay takes over
    long loops = 1;                    // with autoplay: how many times the whole game is played
    std::string prefsDir;
    bool check = false;
    std::optional<std::uint64_t> seed;
    std::optional<WindowSize> window;
    bool verbose = false;  // SDL's and the sound system's own messages in full
    bool help = false;

    // A run that plays by itself (autoplay, the monkey, screenshots): it must not touch the family's
    // settings, so without --prefs it keeps them in a fresh temporary folder.
    bool playsByItself() const { return autoplay || monkeySeed || !screenshots.empty(); }

    // The window (or offscreen surface) size: as given, else 1280x720 windowed, 1920x1080 headless.
    WindowSize windowSize() const;
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // one line; empty when the arguments were understood
    bool ok() const { return error.empty(); }
};

// `args` excludes the program name. "--help" (or "-h") anywhere wins over everything else.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);
CommandLineResult parseCommandLine(int argc, const char* const* argv);

// The --help text: a usage line, one line per option, and where the assets come from.
std::string commandLineHelp(std::string_view program = "playmill");

}  // namespace pm
