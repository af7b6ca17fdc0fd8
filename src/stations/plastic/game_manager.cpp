/*
 * Keeps the run's one GameManager in a function-local static slot; references from Instance() end
 * with forgetForNewRun, which destroys the object.
 */
#include "stations/plastic/game_manager.h"

#include <memory>

namespace pm {

namespace {
std::unique_ptr<GameManager>& slot() {
    static std::unique_ptr<GameManager> manager;
    return manager;
}
}  // namespace

GameManager& GameManager::Instance() {
    if (!slot()) slot() = std::make_unique<GameManager>();
    return *slot();
}

void GameManager::forgetForNewRun() {
    slot().reset();
}

}  // namespace pm
