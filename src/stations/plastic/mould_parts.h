// What the two mould stations find by name in their scenes: a machine's named children and each
// mould's cast piece "Mixture". The lookups are quiet and may come back empty (the station carries on
// without the part); the checks report a missing one when the scene loads (Component::checkContent).
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace pm {

class ContentGaps;
class SpriteRenderer;

// The component T on the parent's direct child of that name, or null.
template <class T>
T* childComponent(const GameObject& parent, std::string_view name) {
    GameObject* child = parent.findChild(name);
    return child ? child->getComponent<T>() : nullptr;
}

// Reports, under `key`, a parent without the direct child `name`.
void checkChild(ContentGaps& gaps, std::string_view key, const GameObject& parent, std::string_view name);

// The same for a child that must also carry the component T.
template <class T>
void checkChildComponent(ContentGaps& gaps, std::string_view key, const GameObject& parent,
                         std::string_view name);

// The mould's cast piece and its sprite (null when the mould has none).
GameObject* mixtureOf(const GameObject* mould);
SpriteRenderer* mixtureSprite(const GameObject* mould);

// Reports, under `key`, every mould of the list that has no "Mixture" with a sprite.
void checkMouldsHaveMixture(ContentGaps& gaps, std::string_view key, const std::vector<GameObject*>& moulds);

}  // namespace pm

#include "platform/core/content_gaps.h"

namespace pm {
template <class T>
void checkChildComponent(ContentGaps& gaps, std::string_view key, const GameObject& parent,
                         std::string_view name) {
    GameObject* child = parent.findChild(name);
    if (!child)
        checkChild(gaps, key, parent, name);
    else if (!child->getComponent<T>())
        gaps.problem(key, "'" + parent.name + "/" + std::string(name) + "' is missing its component");
}
}  // namespace pm
