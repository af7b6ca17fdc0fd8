// Where the game's data lives. The asset folder is found the way an installed game finds it, first
// match wins:
//   1. $PLAYMILL_ASSETS, when set (tests and fuzzers point it at the source tree);
//   2. assets/ next to the binary (the build tree, an unpacked archive);
//   3. share/playmill/assets beside the binary's bin/ (an install tree, wherever it was moved);
//   4. share/playmill/assets under the install prefix the build was configured with.
// A folder counts when it holds scenes/. When none does, rootProblem() says where it looked, and the
// game stops there rather than open a window with nothing to show.
#pragma once

#include <string>

namespace pm {

struct AssetPaths {
    // The asset root; tests switch it with setRoot.
    static const std::string& root();
    static void setRoot(std::string dir);
    // Empty when the asset root holds a readable scenes/ folder; otherwise one line that names where
    // it looked ("no assets: ..."), or that the folder is unreadable.
    static const std::string& rootProblem();
    static std::string scene(const std::string& name) { return root() + "/scenes/" + name + ".json"; }
    static std::string prefab(const std::string& name) { return root() + "/prefabs/" + name + ".json"; }
    static std::string sprite(const std::string& name) { return root() + "/sprites/" + name + ".svg"; }
    static std::string sound(const std::string& name) { return root() + "/sounds/" + name + ".ogg"; }
    static std::string animation(const std::string& name) { return root() + "/animations/" + name + ".json"; }
    static std::string effect(const std::string& name) { return root() + "/effects/" + name + ".json"; }
    static std::string config(const std::string& name) { return root() + "/config/" + name + ".json"; }
    // fonts/FILE of the asset root, else of the other asset folders (a source tree has no fonts/: the
    // build copies Debian's font next to the binary), else where Debian put it.
    static std::string font(const std::string& file);
    // The font every text of the game is drawn with (from Debian's fonts-comfortaa).
    static constexpr const char* kTextFont = "Comfortaa-Bold.ttf";
};

}  // namespace pm
