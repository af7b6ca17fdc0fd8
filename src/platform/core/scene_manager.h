// Switches scenes at frame boundaries, keeps the keep-alive set across switches and performs
// deferred destruction.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/weak.h"

namespace pm {

class SceneManager {
  public:
    // Builds a scene by name; on failure returns null and says why in `error` (one line per problem).
    using Loader = std::function<std::unique_ptr<Scene>(const std::string& name, std::string& error)>;

    SceneManager();
    ~SceneManager();

    void setLoader(Loader loader) { loader_ = std::move(loader); }
    // The scenes of the build, in build order (position 0 is the first scene).
    void setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& buildList() const { return buildList_; }

    // Asynchronous, single mode: the switch happens at the next frame boundary and replaces every
    // object that is not kept alive. A later request in the same frame wins.
    void loadScene(const std::string& name);
    void loadScene(int buildPosition);
    bool loadPending() const { return pending_.has_value(); }

    // Performs a requested switch; returns true if a new scene became active. A scene that fails to
    // load is reported and the current scene stays.
    bool finishPendingLoad();

    Scene* activeScene() { return active_.get(); }
    GameObject& keepAliveRoot() { return *keepAlive_; }
    // Moves a top-level object into the keep-alive set, keeping its world pose.
    void keepAlive(GameObject& object);

    // Deferred destruction, performed by flushDestroys at the end of the frame.
    void destroy(GameObject& object);
    void flushDestroys();
    // Destroys at once: onDestroy runs for the whole subtree, then it is freed.
    static void destroyImmediate(GameObject& object);

    // The containers that hold live objects: the keep-alive set first, then the active scene.
    std::vector<GameObject*> containers();

    // Called after every switch with the new scene (the trace listens).
    std::function<void(Scene&)> onSceneLoaded;

  private:
    Loader loader_;
    std::vector<std::string> buildList_;
    std::optional<std::string> pending_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<GameObject> keepAlive_;
    std::vector<Weak<GameObject>> destroyQueue_;
};

}  // namespace pm
