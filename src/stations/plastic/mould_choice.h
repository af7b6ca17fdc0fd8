// The mould the child chose at the mould strip, held for the whole run (never saved) so that the
// filling station knows which parts to fill, and the strip's page to show again on the next visit.
// The mould-filled marks that both stations share are saved preferences; their keys are made here.
//
// The mould selection controller takes these as its own statics by deriving from the holder:
//
//     class MoldSelectionScene final : public Cloneable<MoldSelectionScene, Behaviour>, public MouldChoice
//
// so that MoldSelectionScene::selectedItemToFill and MoldSelectionScene::lastPosition name them.
#pragma once

#include <optional>
#include <string>

#include "platform/core/math.h"

namespace pm {

struct MouldChoice {
    static constexpr int kMoulds = 4;
    static constexpr int kPartsPerMould = 3;
    // The strip's first page, where a run starts.
    static constexpr Vec3 kFirstPage{433, -99, 0};

    // Not a mould number: the index of the first of the mould's three part templates (0, 3, 6, 9).
    static int selectedItemToFill;
    // The strip's local position to restore on the next visit.
    static Vec3 lastPosition;

    // The mould whose parts start at `firstPart` (0 for 0, 1 for 3, ...), or nothing for any other
    // value: only those four leave a mark.
    static std::optional<int> mouldNumber(int firstPart);
    // "MouldFilled" followed by the mould number: 1 once that mould has been filled.
    static std::string filledKey(int mould);
    // Back to the values a run starts with.
    static void reset();
};

}  // namespace pm
