/*
 * Holds an empty list, so no scene is excused now.
 */
#include "shell/scenes_in_progress.h"

namespace pm {

const std::vector<std::string>& scenesNotBuiltYet() {
    static const std::vector<std::string> scenes = {};
    return scenes;
}

}  // namespace pm
