// A loaded scene: its name and the tree of objects it owns under a hidden root.
#pragma once

#include <memory>
#include <string>

#include "platform/core/game_object.h"

namespace pm {

class Scene {
  public:
    explicit Scene(std::string sceneName);
    const std::string& name() const { return name_; }
    GameObject& root() { return *root_; }
    // A top-level object of the scene (or an object under one, by "A/B" path).
    GameObject* find(std::string_view path) { return root_->findPath(path); }
    // Adds a top-level object.
    GameObject& add(std::unique_ptr<GameObject> object) { return root_->addChild(std::move(object)); }

  private:
    std::string name_;
    std::unique_ptr<GameObject> root_;
};

}  // namespace pm
