/*
 * Maps scene numbers to scene names and derives the build order from the same table. It also holds
 * an optional hook for reading a scene's art early.
 */
#include "shell/scene_table.h"

#include <array>

namespace pm {

namespace {
// The index is the scene number, not the prefix in the name: 5 gives "6.0.MouldCoolingScene", and
// the two agree from 7 on. Raising kLastStationNumber without adding a name would leave a null
// entry.
const std::array<const char*, kLastStationNumber + 1> kTable = {
    "1.MainScene",
    "2.WastePlasticCollectionScene",
    "3.PlasticMelthingScene",
    "4.MouldSelectionScene",
    "5.MoldFillingScene",
    "6.0.MouldCoolingScene",
    "6.1.MouldPouringOutScene",
    "7.FaceFittingScene",
    "8.ScrewFittingScene",
    "9.DollAssemblingScene",
    "10.DollDressupScene",
    "11.PackingDollScene",
    "12.LoadingDollToTruckScene",
    "13.DeliveryToShopScene",
};
void (*g_prewarm)(const std::string&) = nullptr;
}  // namespace

std::optional<std::string> sceneNameForNumber(int number) {
    if (number < 0 || number >= static_cast<int>(kTable.size())) return std::nullopt;
    return kTable[static_cast<std::size_t>(number)];
}

const std::vector<std::string>& buildOrder() {
    static const std::vector<std::string> order = [] {
        // The loading screen sits between menu and stations, so station 5 is at build position 7.
        std::vector<std::string> names{kSplashScene, kTable[0], kLoadingScene};
        for (std::size_t i = 1; i < kTable.size(); ++i) names.emplace_back(kTable[i]);
        return names;
    }();
    return order;
}

void prewarmScene(const std::string& sceneName) {
    if (g_prewarm) g_prewarm(sceneName);
}

void setScenePrewarmer(void (*prewarm)(const std::string&)) {
    g_prewarm = prewarm;
}

}  // namespace pm
