#include "stations/shipping/dress_up_solver.h"

#include <string>

#include "platform/tween/tween_api.h"
#include "stations/shipping/dolls_shown.h"

namespace pm {

namespace {
constexpr float kLookSeconds = 0.8f;  // a child looks at the doll between picks
// The looks of the three dolls, as indices into the scene's rows of buttons.
constexpr int kDress[kDollsInBatch] = {1, 4, 2};
constexpr int kHair[kDollsInBatch] = {3, 0, 5};
constexpr int kFirstThoughtDress = 0;

// The scene's buttons sit beside the next-doll button: "DressButtons/Dress3", "HairButtons/Hair0".
GameObject* button(const DressUpScene& station, const char* kind, int index) {
    GameObject* canvas = station.nextDollButton->parent();
    std::string path = std::string(kind) + "Buttons/" + kind + std::to_string(index);
    return canvas ? canvas->findPath(path) : nullptr;
}
}  // namespace

void DressUpSolver::play(DressUpScene& station, AutoplayActions& act) {
    if (tween::isTweening(station.beltTransform->transform())) return act.wait(0.1f);
    const int k = station.currentNumber;
    if (dollsPlanned_ <= k && k < kDollsInBatch) {
        dollsPlanned_ = k + 1;
        auto tapAndLook = [&act](GameObject* b) {
            if (b) act.tap(*b);
            act.wait(kLookSeconds);
        };
        if (k == 0) tapAndLook(button(station, "Dress", kFirstThoughtDress));
        tapAndLook(button(station, "Dress", kDress[k]));
        tapAndLook(button(station, "Hair", kHair[k]));
        if (k == kDollsInBatch - 1) {
            // Note the batch's looks once all three are dressed, before the next button leads on.
            Weak<GameObject> belt(station.beltTransform), next(station.nextButton);
            act.waitUntil(
                [belt, next] {
                    if (!belt || !next || !next->activeInHierarchy()) return false;
                    traceDollsShown("10.DollDressupScene", dollsShownUnder(*belt.get()));
                    return true;
                },
                2);
        }
        return;
    }
    if (station.nextDollButton->activeInHierarchy()) {
        act.tap(*station.nextDollButton);
        return act.wait(0.3f);
    }
    act.wait(0.2f);
}

}  // namespace pm
