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
    if (input.backPressedThisFrame() && !closedThisFrame) {
        press = {};
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!isOpen(list[i])) continue;
            press = {list[i].panel, frame};
            std::function<void()> close = list[i].close;  // a handler may add panels
            close();
        }
    }
    return press.panel || std::any_of(list.begin(), list.end(), isOpen);
}

}  // namespace pm
