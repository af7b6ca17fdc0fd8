#include "platform/ui/hidden_ui.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace pm {

namespace {

// Switched-off objects that are UI: inside a canvas's tree, or holding a canvas.
void collectHiddenUi(GameObject& o, bool inCanvas, std::vector<GameObject*>& out) {
    inCanvas = inCanvas || o.getComponent<Canvas>() != nullptr;
    if (!o.activeSelf() && (inCanvas || o.getComponentInChildren<Canvas>(true))) out.push_back(&o);
    for (std::size_t i = 0; i < o.childCount(); ++i) collectHiddenUi(*o.child(i), inCanvas, out);
}

}  // namespace

void withHiddenUiShown(GameObject& root, const std::function<void()>& fn) {
    std::vector<GameObject*> hidden;
    collectHiddenUi(root, false, hidden);
    for (GameObject* o : hidden) o->setActive(true);
    fn();
    for (GameObject* o : hidden) o->setActive(false);
}

}  // namespace pm
