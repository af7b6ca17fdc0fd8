/*
 * Finds a mould's "Mixture" piece and its sprite, giving null at the first missing link, and
 * reports such gaps to ContentGaps.
 */
#include "stations/plastic/mould_parts.h"

#include <string>

#include "platform/render/sprite_renderer.h"

namespace pm {

namespace {
constexpr std::string_view kMixture = "Mixture";
}  // namespace

void checkChild(ContentGaps& gaps, std::string_view key, const GameObject& parent, std::string_view name) {
    if (!parent.findChild(name))
        gaps.problem(key, "'" + parent.name + "' is missing its child '" + std::string(name) + "'");
}

GameObject* mixtureOf(const GameObject* mould) {
    return mould ? mould->findChild(kMixture) : nullptr;
}

SpriteRenderer* mixtureSprite(const GameObject* mould) {
    GameObject* mixture = mixtureOf(mould);
    return mixture ? mixture->getComponent<SpriteRenderer>() : nullptr;
}

// Null moulds are skipped, not reported. A "Mixture" without a SpriteRenderer gets the same
// message as a missing one.
void checkMouldsHaveMixture(ContentGaps& gaps, std::string_view key, const std::vector<GameObject*>& moulds) {
    for (const GameObject* mould : moulds)
        if (mould && !mixtureSprite(mould))
            gaps.problem(key, "'" + mould->name + "' is missing its child 'Mixture' with a sprite");
}

}  // namespace pm
