// Where the game's data lives: assets/ of the source tree (or an installed copy), and the build's
// asset folder for what the build produces (the font).
#pragma once

#include <string>

namespace pm {

struct AssetPaths {
    // The asset root; overridable for tests and installs.
    static const std::string& root();
    static void setRoot(std::string dir);
    static std::string scene(const std::string& name) { return root() + "/scenes/" + name + ".json"; }
    static std::string prefab(const std::string& name) { return root() + "/prefabs/" + name + ".json"; }
    static std::string sprite(const std::string& name) { return root() + "/sprites/" + name + ".svg"; }
    static std::string sound(const std::string& name) { return root() + "/sounds/" + name + ".ogg"; }
    static std::string animation(const std::string& name) { return root() + "/animations/" + name + ".json"; }
    static std::string effect(const std::string& name) { return root() + "/effects/" + name + ".json"; }
    static std::string config(const std::string& name) { return root() + "/config/" + name + ".json"; }
    static std::string font(const std::string& file);
    // The font every text of the game is drawn with (from Debian's fonts-comfortaa).
    static constexpr const char* kTextFont = "Comfortaa-Bold.ttf";
};

}  // namespace pm
