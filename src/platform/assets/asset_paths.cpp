/*
 * Finds the asset folder once, on first use, and keeps it in a function-local static together with
 * a text saying what is wrong with it. Every lookup goes through that stored root, and setRoot
 * replaces it. The problem text is filled in as a side effect of choosing the root, so it means
 * something only after that choice has run.
 */
#include "platform/assets/asset_paths.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace pm {

namespace fs = std::filesystem;

namespace {

// The binary's folder, from SDL (which reads /proc/self/exe); empty when it cannot tell.
std::string binaryDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string dir = base;
    SDL_free(base);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

bool holdsScenes(const std::string& dir) {
    // The error_code overload reports a missing or inaccessible path as false instead of throwing.
    std::error_code ec;
    return !dir.empty() && fs::is_directory(fs::path(dir) / "scenes", ec);
}

// Why `dir`'s scenes/ cannot be listed ("cannot be read (Permission denied)"), or an empty string.
std::string unreadableScenes(const std::string& dir) {
    std::error_code ec;
    fs::directory_iterator it(fs::path(dir) / "scenes", ec);
    return ec ? "cannot be read (" + ec.message() + ")" : std::string();
}

// Empty while the chosen root serves; otherwise the one line a start with no assets prints.
std::string& rootProblemText() {
    static std::string text;
    return text;
}

// The folders besides $PLAYMILL_ASSETS, in the order they are tried.
std::vector<std::string> builtInCandidates() {
    std::vector<std::string> dirs;
    if (const std::string bin = binaryDir(); !bin.empty()) {
        dirs.push_back(bin + "/assets");
        // Normalising is purely textual and resolves ".." steps: "/opt/g/bin" joined with
        // "../share" gives "/opt/g/share".
        dirs.push_back((fs::path(bin) / PLAYMILL_BIN_TO_ASSETS).lexically_normal().string());
    }
    dirs.push_back(PLAYMILL_INSTALL_ASSET_DIR);
    return dirs;
}

// A non-empty PLAYMILL_ASSETS is final: even without scenes/ it is returned with a problem set,
// and no other folder is tried. Likewise the first built-in folder with scenes/ wins even when it
// cannot be listed.
std::string chooseRoot() {
    if (const char* env = std::getenv("PLAYMILL_ASSETS"); env && *env) {
        std::string dir = env;
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        if (!holdsScenes(dir))
            rootProblemText() = "no assets: PLAYMILL_ASSETS is " + dir + ", which holds no scenes/ folder";
        else if (std::string why = unreadableScenes(dir); !why.empty())
            rootProblemText() = "no assets: " + dir + "/scenes " + why;
        return dir;
    }
    std::string tried;
    for (const std::string& dir : builtInCandidates()) {
        if (holdsScenes(dir)) {
            if (std::string why = unreadableScenes(dir); !why.empty())
                rootProblemText() = "no assets: " + dir + "/scenes " + why;
            return dir;
        }
        tried += (tried.empty() ? "" : ", ") + dir;
    }
    rootProblemText() = "no assets: no asset folder found (looked in " + tried +
                        "); set PLAYMILL_ASSETS to the folder that holds scenes/";
    // The install folder is added unconditionally, so the list is never empty and back() is valid.
    return builtInCandidates().back();
}

std::string& rootDir() {
    static std::string dir = chooseRoot();
    return dir;
}

}  // namespace

const std::string& AssetPaths::root() {
    return rootDir();
}

void AssetPaths::setRoot(std::string dir) {
    // On a first call this still runs chooseRoot, which may record a problem, so the text has to
    // be cleared afterwards.
    rootDir() = std::move(dir);
    rootProblemText().clear();
}

const std::string& AssetPaths::rootProblem() {
    // Forces the choice of root, without which the text would be empty simply because nothing had
    // been checked yet.
    root();
    return rootProblemText();
}

std::string AssetPaths::font(const std::string& file) {
    std::error_code ec;
    std::vector<std::string> dirs{root()};
    for (std::string& dir : builtInCandidates()) dirs.push_back(std::move(dir));
    for (const std::string& dir : dirs) {
        std::string path = dir + "/fonts/" + file;
        if (fs::exists(path, ec)) return path;
    }
    // The last resort is returned without checking that it exists, so a missing font shows up only
    // when the caller opens it.
    return std::string(PLAYMILL_SYSTEM_FONT_DIR) + "/" + file;
}

}  // namespace pm
