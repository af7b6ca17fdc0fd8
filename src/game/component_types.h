// Every component type a scene file may name, registered in this one place, with the automated
// player of every scene controller beside it.
#pragma once

namespace pm {

class ComponentRegistry;

void registerAllComponents(ComponentRegistry& registry);

}  // namespace pm
