// What the two mould stations find by name in their scenes: a machine's named children and each
// mould's cast piece "Mixture". A missing one is scene content at fault: it is logged once, naming the
// controller and the object, and the station carries on without it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace pm {

class SpriteRenderer;

// One line in the log: "Controller: where is missing what".
void reportMissing(std::string_view controller, const std::string& where, std::string_view what);

// The direct child of that name, or null with a line in the log.
GameObject* namedChild(const GameObject& parent, std::string_view name, std::string_view controller);

// The component T on that direct child, or null with a line in the log.
template <class T>
T* childComponent(const GameObject& parent, std::string_view name, std::string_view controller) {
    GameObject* child = namedChild(parent, name, controller);
    T* found = child ? child->getComponent<T>() : nullptr;
    if (child && !found) reportMissing(controller, parent.name + "/" + std::string(name), "its component");
    return found;
}

// The mould's cast piece and its sprite (null when the mould has none).
GameObject* mixtureOf(const GameObject* mould);
SpriteRenderer* mixtureSprite(const GameObject* mould);

// Logs every mould of the list that has no "Mixture" with a sprite.
void reportMouldsWithoutMixture(const std::vector<GameObject*>& moulds, std::string_view controller);

}  // namespace pm
