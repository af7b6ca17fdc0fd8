#include "platform/assets/asset_paths.h"

#include <filesystem>

namespace pm {

namespace {
std::string& rootDir() {
    static std::string dir = PLAYMILL_ASSET_DIR;
    return dir;
}
}  // namespace

const std::string& AssetPaths::root() {
    return rootDir();
}
void AssetPaths::setRoot(std::string dir) {
    rootDir() = std::move(dir);
}

std::string AssetPaths::font(const std::string& file) {
    std::string inTree = root() + "/fonts/" + file;
    if (std::filesystem::exists(inTree)) return inTree;
    return std::string(PLAYMILL_BUILD_ASSET_DIR) + "/fonts/" + file;
}

}  // namespace pm
