#include "stations/plastic/mold_selection_solver.h"

#include <optional>

#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"

namespace pm {

namespace {
// Where the mould shows on the screen now: its centre's x, or nothing without a rect.
std::optional<float> screenX(const Button& b) {
    auto* rect = b.gameObject().getComponent<UiRect>();
    if (!rect) return std::nullopt;
    Rect r = rect->screenRect();
    return r.x + r.w / 2;
}

// The mould shows inside the screen, far enough from the edges to tap.
bool inView(float x) {
    return x > 0.1f * Screen::width() && x < 0.9f * Screen::width();
}

void pressArrow(Button* arrow, AutoplayActions& act) {
    if (!arrow || !arrow->interactable) return act.wait(0.1f);
    act.tap(arrow->gameObject());
    Weak<Button> a(arrow);
    act.waitUntil(
        [a] {
            Button* live = a.get();
            return !live || live->interactable;
        },
        2.0f);
}
}  // namespace

void MoldSelectionSolver::play(MoldSelectionScene& station, AutoplayActions& act) {
    if (chosen_) return act.wait(0.5f);
    Transform* strip = station.mainContainTransform;
    if (!strip) return act.wait(0.2f);
    // A child looks at the other page once before choosing.
    if (!looked_ && strip->localPosition.x > MoldSelectionScene::kLastPageX) {
        looked_ = true;
        return pressArrow(station.leftArrow, act);
    }
    // A free mould in view is chosen; otherwise the strip is paged towards the first free one (the
    // left arrow moves the strip left, showing what lies to the right).
    std::optional<float> firstFreeAt;
    for (Button* b : station.arrayOfButtons) {
        if (!b || !b->interactable) continue;
        auto x = screenX(*b);
        if (!x) continue;
        if (inView(*x)) {
            chosen_ = true;
            act.tap(b->gameObject());
            act.solved();
            return act.wait(0.5f);
        }
        if (!firstFreeAt) firstFreeAt = x;
    }
    if (firstFreeAt)
        return pressArrow(*firstFreeAt < Screen::width() / 2 ? station.rightArrow : station.leftArrow, act);
    act.wait(0.2f);  // all filled: the next button is on its way
}

}  // namespace pm
