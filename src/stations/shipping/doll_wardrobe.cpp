/*
 * Puts recorded looks onto a doll model. dressDoll() finds the model's two slots through
 * dollSlots() and turns each recorded number into a list entry through wardrobeIndex(), which
 * falls back to the first entry. checkWardrobeWiring() reports at load time the lists that this
 * lookup could not serve.
 */
#include "stations/shipping/doll_wardrobe.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/wiring.h"
#include "platform/render/sprite_mesh_instance.h"

namespace pm {

DollSlots dollSlots(GameObject* doll) {
    GameObject* body = doll ? doll->child(0) : nullptr;
    if (!body) return {};
    GameObject* dress = body->findChild("DressPlace");
    GameObject* hair = body->findChild("HairPlace");
    return {dress ? dress->getComponent<SpriteMeshInstance>() : nullptr,
            hair ? hair->getComponent<SpriteMeshInstance>() : nullptr};
}

// The list must not be empty: the fallback 0 is an index only if there is a first entry. With 6
// entries, 5 is returned as it is, while 6 or -1 is logged and gives 0.
int wardrobeIndex(const std::vector<SpriteRef>& list, int number, std::string_view listName) {
    if (number >= 0 && number < static_cast<int>(list.size())) return number;
    logLine(std::to_string(number) + " is not a number in " + std::string(listName) + " (" +
            std::to_string(list.size()) + " entries); showing its first entry");
    return 0;
}

void dressDoll(GameObject* doll, const std::vector<SpriteRef>& clothes, const std::vector<SpriteRef>& hairs,
               int dress, int hair) {
    // A missing slot or an empty list leaves that part of the doll as it was.
    DollSlots slots = dollSlots(doll);
    if (slots.dress && !clothes.empty())
        slots.dress->spriteMesh =
            clothes[static_cast<std::size_t>(wardrobeIndex(clothes, dress, "arrayOfClothes"))];
    if (slots.hair && !hairs.empty())
        slots.hair->spriteMesh = hairs[static_cast<std::size_t>(wardrobeIndex(hairs, hair, "arrayOfHairs"))];
}

// A list key that is absent is not reported here, only one that is wired and empty.
void checkWardrobeWiring(Wiring& w, std::string_view dollsKey) {
    if (w.has("arrayOfClothes") && w.listSize("arrayOfClothes") == 0)
        w.error("arrayOfClothes", "lists no dress: a doll needs at least one to wear");
    if (w.has("arrayOfHairs") && w.listSize("arrayOfHairs") == 0)
        w.error("arrayOfHairs", "lists no hairstyle: a doll needs at least one to wear");
    if (std::size_t dolls = w.listSize(dollsKey); dolls > kDollsInBatch)
        w.error(dollsKey, "holds " + std::to_string(dolls) +
                              " dolls, but the appearance record has room for " +
                              std::to_string(kDollsInBatch));
}

}  // namespace pm
