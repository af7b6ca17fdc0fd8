// Every component type a scene file may name, registered in this one place.
#pragma once

namespace pm {

class ComponentRegistry;

void registerAllComponents(ComponentRegistry& registry);

}  // namespace pm
