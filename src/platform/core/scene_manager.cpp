/*
 * Records scene switches and destroy() requests first and carries them out in finishPendingLoad
 * and flushDestroys. Live objects hang under two roots, the keep-alive container and the active
 * scene's, and shutDown runs on a tree before it is freed.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/log.h"

namespace pm {

SceneManager::SceneManager() : keepAlive_(GameObject::makeContainer("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() {
    if (active_) active_->root().shutDown();
    keepAlive_->shutDown();
}

void SceneManager::loadScene(const std::string& name) {
    pending_ = name;
}

void SceneManager::loadScene(int buildPosition) {
    if (buildPosition < 0 || static_cast<std::size_t>(buildPosition) >= buildList_.size()) {
        logLine("no scene at build position " + std::to_string(buildPosition));
        return;
    }
    pending_ = buildList_[static_cast<std::size_t>(buildPosition)];
}

bool SceneManager::finishPendingLoad() {
    if (!pending_) return false;
    std::string name = std::move(*pending_);
    // Cleared before the loader runs, so a failed load is not retried and a loadScene call made
    // inside onSceneLoaded stays pending for the next call.
    pending_.reset();
    if (!loader_) {
        logLine("cannot load scene '" + name + "': no scene loader");
        return false;
    }
    std::string error;
    std::unique_ptr<Scene> next = loader_(name, error);
    if (!next) {
        logLine(error.empty() ? "cannot load scene '" + name + "'" : error);
        return false;
    }
    // The old scene is torn down only once the new one exists, so a failed load leaves it running.
    if (active_) {
        active_->root().shutDown();
        active_.reset();
    }
    active_ = std::move(next);
    if (onSceneLoaded) onSceneLoaded(*active_);
    return true;
}

void SceneManager::keepAlive(GameObject& object) {
    // Re-parenting under the keep-alive root keeps the world pose, as any re-parenting does.
    if (object.container() != keepAlive_.get()) object.setParent(keepAlive_.get());
}

void SceneManager::destroy(GameObject& object) {
    if (object.destroyRequested()) return;
    object.markDestroyRequested();
    destroyQueue_.emplace_back(&object);
}

void SceneManager::flushDestroys() {
    // Taking the queue first means objects queued during this loop wait for the next flush. The
    // handles are weak, so a child already freed with its parent reads null and is skipped.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& handle : queue)
        if (GameObject* o = handle.get()) destroyImmediate(*o);
}

void SceneManager::destroyImmediate(GameObject& object) {
    if (object.isContainer()) return;
    object.shutDown();
    // An object without a parent is released by its container.
    GameObject* holder = object.parent() ? object.parent() : object.container();
    if (holder) holder->release(object);  // the returned owner frees it here
}

std::vector<GameObject*> SceneManager::containers() {
    std::vector<GameObject*> out{keepAlive_.get()};
    if (active_) out.push_back(&active_->root());
    return out;
}

}  // namespace pm
