// The scenes of the build: the numbered table that the loading screen maps numbers through, and the
// build order (splash first, the main menu second).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pm {

// The delivery to the shop: the last station, whose end panel ends a play-through.
inline constexpr int kLastStationNumber = 13;

// The scene for a scene number 0..kLastStationNumber, or nothing for any other number.
std::optional<std::string> sceneNameForNumber(int number);
// Every scene in build order: splash, main menu, loading screen, then the stations.
const std::vector<std::string>& buildOrder();
// The splash, at build position 0.
inline const char* kSplashScene = "0.SplashScene";
inline const char* kLoadingScene = "LoadingScene";

// Reads the art of a scene ahead of time (installed by the front end; does nothing without one).
void prewarmScene(const std::string& sceneName);
void setScenePrewarmer(void (*prewarm)(const std::string& sceneName));

}  // namespace pm
