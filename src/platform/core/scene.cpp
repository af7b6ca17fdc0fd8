/*
 * Builds a scene whose root container is named from name_, initialised first.
 */
#include "platform/core/scene.h"

namespace pm {

Scene::Scene(std::string sceneName) : name_(std::move(sceneName)), root_(GameObject::makeContainer(name_)) {}

}  // namespace pm
