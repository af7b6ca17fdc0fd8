#include "shell/scenes_in_progress.h"

namespace pm {

const std::vector<std::string>& scenesNotBuiltYet() {
    static const std::vector<std::string> scenes = {
        "10.DollDressupScene",
        "11.PackingDollScene",
        "12.LoadingDollToTruckScene",
    };
    return scenes;
}

}  // namespace pm
