// `playmill --check`: everything the game will read, looked at once before anyone plays. Every scene
// and prefab is loaded (which checks every prefab, sprite, clip, animation and effect they name, and
// every component's settings); every scene of the build order must exist; every sprite is checked as
// the renderer will draw it; the text font must open. Each problem is one line naming the file.
#pragma once

#include <string>
#include <vector>

namespace pm {

struct ContentCheckOptions {
    std::vector<std::string> buildOrder;   // scenes the game loads by position: each must exist,
    std::vector<std::string> notBuiltYet;  // except these, which are still being made
    std::vector<std::string> fonts;        // font files (under fonts/) that text is drawn with
};

// Every problem found under the asset root (empty when all is well).
std::vector<std::string> checkAllContent(const ContentCheckOptions& options = {});

// Prints every problem and a summary to stdout; returns the process exit code (0 when the content is
// clean, 1 otherwise).
int runContentCheck(const ContentCheckOptions& options = {});

}  // namespace pm
