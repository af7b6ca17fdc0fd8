// What the dressing stations share about a doll's looks: the slots a doll model wears them in, the
// appearance record of the batch, and the lookup of a recorded number in a scene's dress or hair list.
// The dress-up writes the record; packing and truck loading dress their copies of the dolls from it.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/assets/sprite.h"

namespace pm {

class GameObject;
class SpriteMeshInstance;
class Wiring;

// A batch is three dolls: the record has an entry for each.
inline constexpr int kDollsInBatch = 3;
using AppearanceRecord = std::array<int, kDollsInBatch>;

// The dress and hair slots of a doll model: "DressPlace" and "HairPlace" under its first child. Null
// where the model lacks one.
struct DollSlots {
    SpriteMeshInstance* dress = nullptr;
    SpriteMeshInstance* hair = nullptr;
};
DollSlots dollSlots(GameObject* doll);

// The index to show for a number from the record or a button. A number outside the list is reported
// in the log and the first entry is shown instead, never one past the end.
int wardrobeIndex(const std::vector<SpriteRef>& list, int number, std::string_view listName);

// Dresses a doll model: its dress slot from `clothes`, its hair slot from `hairs`.
void dressDoll(GameObject* doll, const std::vector<SpriteRef>& clothes, const std::vector<SpriteRef>& hairs,
               int dress, int hair);

// Load-time checks of a dressing station's wiring: the dress and hair lists are not empty, and the
// list of dolls (under `dollsKey`) holds no more dolls than the record has entries.
void checkWardrobeWiring(Wiring& w, std::string_view dollsKey);

}  // namespace pm
