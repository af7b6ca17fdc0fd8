// The UI components that scene files place: "Canvas", "UiRect", "Image", "Text", "Button".
#pragma once

namespace pm {

class ComponentRegistry;
void registerUiComponents(ComponentRegistry& registry);

}  // namespace pm
