/*
 * Ties each UI component class to its scene name; a class may be renamed freely, but changing a
 * string here breaks the scenes that use it.
 */
#include "platform/ui/register_ui.h"

#include "platform/assets/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace pm {

void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Canvas>("Canvas");
    registry.add<UiRect>("UiRect");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
}

}  // namespace pm
