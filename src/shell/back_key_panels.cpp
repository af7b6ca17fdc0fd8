#include "shell/back_key_panels.h"

#include <algorithm>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"

namespace pm {

namespace {

struct Entry {
    Weak<const Component> owner;
    Weak<GameObject> panel;
    std::function<void()> close;
    long openedAs = -1;  // its place in the order panels were seen opening; -1 while shut
};

// The press that closed a panel: the panel (a handle, so a press from a finished scene or engine
// reads as gone) and the frame it went down.
struct SpentPress {
    Weak<GameObject> panel;
    long frame = -1;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

SpentPress& spent() {
    static SpentPress press;
    return press;
}

bool isOpen(const Entry& e) {
    return e.panel && e.panel->activeInHierarchy();
}

int depth(const GameObject* o) {
    int d = 0;
    for (; o; o = o->parent()) ++d;
    return d;
}

// Numbers the panels that opened since the last look, so that the one opened last is known. Panels
// first seen together (open from the scene's start) count as opened outermost first: a question
// inside a panel is on top of it.
void noticeOpenings(std::vector<Entry>& list) {
    static long openings = 0;
    std::vector<Entry*> opened;
    for (Entry& e : list) {
        if (!isOpen(e))
            e.openedAs = -1;
        else if (e.openedAs < 0)
            opened.push_back(&e);
    }
    std::stable_sort(opened.begin(), opened.end(), [](const Entry* a, const Entry* b) {
        return depth(a->panel.get()) < depth(b->panel.get());
    });
    for (Entry* e : opened) e->openedAs = ++openings;
}

}  // namespace

void BackKeyPanels::add(const Component& owner, GameObject& panel, std::function<void()> close) {
    entries().push_back({&owner, &panel, std::move(close)});
}

bool BackKeyPanels::holdBack(const Input& input, long frame) {
    auto& list = entries();
    std::erase_if(list, [](const Entry& e) { return !e.owner || !e.panel; });
    SpentPress& press = spent();
    if (!input.backHeld()) {
        press = {};
        return false;
    }
    // The first caller in the frame of a press closes the panels; later callers only see it done.
    bool closedThisFrame = press.panel && press.frame == frame;
    noticeOpenings(list);
    if (input.backPressedThisFrame() && !closedThisFrame) {
        press = {};
        // One press closes one panel, the one on top: the gate over the privacy terms goes and the
        // terms stay, the reset question goes and the corner stays.
        auto top = std::max_element(list.begin(), list.end(),
                                    [](const Entry& a, const Entry& b) { return a.openedAs < b.openedAs; });
        if (top != list.end() && isOpen(*top)) {
            press = {top->panel, frame};
            std::function<void()> close = top->close;  // a handler may add panels
            close();
        }
    }
    return press.panel || std::any_of(list.begin(), list.end(), isOpen);
}

bool BackKeyPanels::anyOpen() {
    const auto& list = entries();
    return std::any_of(list.begin(), list.end(), isOpen);
}

}  // namespace pm
