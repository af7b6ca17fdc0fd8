// Scenes and prefabs from their JSON files in assets/scenes/ and assets/prefabs/ (the format is in
// docs/scene-format.md). Loading checks everything and never half-succeeds: any problem in a file
// fails the load, and every problem found is reported, one line each:
//
//     assets/scenes/Main.json: /objects/3/components/1/truck: no object named 'Truk' in the scene
//
// Component types come from ComponentRegistry::instance(); register them before the first load.
// Loading runs on the main thread (the registry and the caches are not locked).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/content_check.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace pm {

// Builds the scene from assets/scenes/NAME.json; null with the problems in `errors` (one per line)
// when anything is wrong. Fits SceneManager::setLoader.
std::unique_ptr<Scene> loadSceneFile(const std::string& sceneName, std::string& errors);

// The same from text in memory, reported as assets/scenes/NAME.json (the fuzzers feed it this way).
std::unique_ptr<Scene> loadSceneText(const std::string& sceneName, std::string_view text,
                                     std::string& errors);

// A new, detached copy of assets/prefabs/NAME.json for run-time placing. Its references into itself
// ("./Cap") always resolve; names and paths of other objects resolve in `scope` (the scene it is meant
// for), and are errors without one.
std::unique_ptr<GameObject> loadPrefab(const std::string& name, std::string& errors, Scene* scope = nullptr);

// Prefab NAME from text in memory, checked on its own as the content check checks a prefab (the
// prefabs it places come from disk).
std::unique_ptr<GameObject> loadPrefabText(const std::string& name, std::string_view text,
                                           std::string& errors);

// Loads every scene and prefab under the asset root and returns every problem found, counting what
// it looked at. A prefab is checked on its own for everything but references outside itself, which
// the scenes that place it check. The whole content check is in content_check.h.
std::vector<std::string> checkScenesAndPrefabs(std::size_t& scenes, std::size_t& prefabs);

// Forgets the parsed prefab files. Loading already notices files changed on disk; this is for tests
// that switch asset roots.
void clearSceneLoaderCache();

}  // namespace pm
