// The back key closes an open panel (the grown-ups' gate, the grown-ups' corner and its questions, the
// privacy terms), the top one first, before it may open the exit dialog. A press that closed a panel is spent
// until the key is let go, so holding it on never goes on to open the dialog. Every behaviour that answers
// the back key asks here each frame, so the outcome does not depend on which of them updates first.
#pragma once

#include <functional>

namespace pm {

class Component;
class GameObject;
class Input;

class BackKeyPanels {
  public:
    // `panel` counts as open while it is active in the hierarchy, and the back key closes it with
    // `close`. The entry lasts as long as `owner` and `panel` both live.
    static void add(const Component& owner, GameObject& panel, std::function<void()> close);

    // On a fresh press, closes the open panel that opened last (the one on top; a press closes one
    // panel). True while a panel is open or the press still held closed one: the exit dialog stays
    // shut.
    static bool holdBack(const Input& input, long frame);

    // True while any of the panels is open (over the scene: the gate, the corner, the terms).
    static bool anyOpen();
};

}  // namespace pm
