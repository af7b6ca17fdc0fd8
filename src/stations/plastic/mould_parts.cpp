/*
 * Finds scene objects by name for the mould stations and turns a missing one into a null result,
 * so that callers test a pointer and go on. mixtureOf and mixtureSprite are silent on a miss, and
 * reportMouldsWithoutMixture logs for a whole list instead.
 */
#include "stations/plastic/mould_parts.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"

namespace pm {

namespace {
constexpr std::string_view kMixture = "Mixture";
}  // namespace

void reportMissing(std::string_view controller, const std::string& where, std::string_view what) {
    std::string line(controller);
    line += ": ";
    line += where;
    line += " is missing ";
    line += what;
    logLine(line);
}

GameObject* namedChild(const GameObject& parent, std::string_view name, std::string_view controller) {
    GameObject* child = parent.findChild(name);
    if (!child) reportMissing(controller, parent.name, "its child '" + std::string(name) + "'");
    return child;
}

// Takes null as well, so an unset list entry can be passed straight in.
GameObject* mixtureOf(const GameObject* mould) {
    return mould ? mould->findChild(kMixture) : nullptr;
}

SpriteRenderer* mixtureSprite(const GameObject* mould) {
    GameObject* mixture = mixtureOf(mould);
    return mixture ? mixture->getComponent<SpriteRenderer>() : nullptr;
}

// Null entries are skipped, as they have no name to log.
void reportMouldsWithoutMixture(const std::vector<GameObject*>& moulds, std::string_view controller) {
    for (const GameObject* mould : moulds)
        if (mould && !mixtureSprite(mould))
            reportMissing(controller, mould->name, "its child 'Mixture' with a sprite");
}

}  // namespace pm
