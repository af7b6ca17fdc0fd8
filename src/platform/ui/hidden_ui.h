// The UI a scene may show later: objects in a canvas's tree that are switched off for now (a rating
// prompt, the exit dialog, the grown-ups' gate, a next button). Preparing a scene prepares them too,
// so the frame that opens a pop-up makes no raster and no large upload.
#pragma once

#include <functional>

namespace pm {

class GameObject;

// Runs `fn` with every switched-off object of the UI under `root` switched on, then off again.
// Activation is a flag that only drawing, updates and searches read: nothing runs meanwhile.
void withHiddenUiShown(GameObject& root, const std::function<void()>& fn);

}  // namespace pm
