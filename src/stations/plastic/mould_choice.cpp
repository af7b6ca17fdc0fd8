/*
 * Defines the choice statics shared by both stations, and the conversion from first-part index to
 * mould number.
 */
#include "stations/plastic/mould_choice.h"

namespace pm {

int MouldChoice::selectedItemToFill = 0;
Vec3 MouldChoice::lastPosition = MouldChoice::kFirstPage;

// The sign test matters: -3 divides evenly and would otherwise give mould -1.
std::optional<int> MouldChoice::mouldNumber(int firstPart) {
    if (firstPart < 0 || firstPart % kPartsPerMould != 0 || firstPart / kPartsPerMould >= kMoulds)
        return std::nullopt;
    return firstPart / kPartsPerMould;
}

std::string MouldChoice::filledKey(int mould) {
    return "MouldFilled" + std::to_string(mould);
}

void MouldChoice::reset() {
    selectedItemToFill = 0;
    lastPosition = kFirstPage;
}

}  // namespace pm
