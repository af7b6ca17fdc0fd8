#include "shell/scenes_in_progress.h"

namespace pm {

const std::vector<std::string>& scenesNotBuiltYet() {
    static const std::vector<std::string> scenes = {
        "3.PlasticMelthingScene", "4.MouldSelectionScene",      "5.MoldFillingScene",
        "6.0.MouldCoolingScene",  "6.1.MouldPouringOutScene",   "7.FaceFittingScene",
        "8.ScrewFittingScene",    "9.DollAssemblingScene",      "10.DollDressupScene",
        "11.PackingDollScene",    "12.LoadingDollToTruckScene",
    };
    return scenes;
}

}  // namespace pm
