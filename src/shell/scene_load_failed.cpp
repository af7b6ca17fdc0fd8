/*
 * Wraps a scene loader so that a failed load yields a screen with a way home. The wrapper leaves
 * the scene's name and the shortened reason in static members, and the screen's button or the back
 * key returns to the menu.
 */
#include "shell/scene_load_failed.h"

#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/core/wiring.h"
#include "shell/loading_scene.h"

namespace pm {

std::string SceneLoadFailed::failedScene;
std::string SceneLoadFailed::reason;

void SceneLoadFailed::wire(Wiring& w) {
    w.method("BackToMenu", [this] { BackToMenu(); });
}

void SceneLoadFailed::update() {
    if (engine().input.backPressedThisFrame()) BackToMenu();
}

void SceneLoadFailed::BackToMenu() {
    // The button and the back key can both arrive before the scene changes; the flag lets one load
    // start.
    if (leaving_) return;
    leaving_ = true;
    LoadingScene::LoadScene(0);
}

namespace {

// The first line of a loader's report, and how many more it held.
std::string oneLine(const std::string& errors) {
    const std::size_t end = errors.find('\n');
    if (end == std::string::npos) return errors;
    std::size_t more = 0;
    // Counts line breaks with text after them, so a trailing one adds nothing: "a\nb\nc\n" gives
    // "a (and 2 more problems)".
    for (std::size_t at = end; at != std::string::npos; at = errors.find('\n', at + 1))
        if (at + 1 < errors.size()) ++more;
    return errors.substr(0, end) + " (and " + std::to_string(more) + " more problem" +
           (more == 1 ? "" : "s") + ")";
}

}  // namespace

SceneManager::Loader showingLoadFailures(SceneManager::Loader load) {
    return [load = std::move(load)](const std::string& name, std::string& errors) -> std::unique_ptr<Scene> {
        std::unique_ptr<Scene> scene = load(name, errors);
        // A failure of the failure screen itself is passed on, not answered by loading it again.
        if (scene || name == kSceneLoadFailed) return scene;
        const std::string why = oneLine(errors.empty() ? std::string("no reason given") : errors);
        std::string own;
        std::unique_ptr<Scene> screen = load(kSceneLoadFailed, own);
        if (!screen) {
            errors =
                "cannot load scene '" + name + "': " + why + "; nor the screen that says so: " + oneLine(own);
            return nullptr;
        }
        logLine("cannot load scene '" + name + "': " + why);
        SceneLoadFailed::failedScene = name;
        SceneLoadFailed::reason = why;
        // The caller receives a scene, so no error text may remain beside it.
        errors.clear();
        return screen;
    };
}

}  // namespace pm
