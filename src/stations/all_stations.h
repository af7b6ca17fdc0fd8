// Every station of the factory, registered in this one place.
#pragma once

namespace pm {

class ComponentRegistry;
class SolverRegistry;

void registerStations(ComponentRegistry& components, SolverRegistry& solvers);

}  // namespace pm
