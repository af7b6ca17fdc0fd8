#include "stations/plastic/mold_selection_solver.h"

#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"

namespace pm {

namespace {
// The mould shows inside the screen now, far enough from the edges to tap.
bool inView(const Button& b) {
    auto* rect = b.gameObject().getComponent<UiRect>();
    if (!rect) return false;
    Rect r = rect->screenRect();
    float cx = r.x + r.w / 2;
    return cx > 0.1f * Screen::width() && cx < 0.9f * Screen::width();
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
    float x = strip->localPosition.x;
    if (!looked_ && x > MoldSelectionScene::kLastPageX) {
        looked_ = true;
        return pressArrow(station.leftArrow, act);
    }
    bool any = false;
    for (Button* b : station.arrayOfButtons) {
        if (!b || !b->interactable) continue;
        any = true;
        if (!inView(*b)) continue;
        chosen_ = true;
        act.tap(b->gameObject());
        act.solved();
        return act.wait(0.5f);
    }
    if (!any) return act.wait(0.2f);  // all filled: the next button is on its way
    // None in view: page on towards the rest.
    pressArrow(x > MoldSelectionScene::kLastPageX ? station.leftArrow : station.rightArrow, act);
}

}  // namespace pm
