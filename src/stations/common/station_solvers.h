// The automated players of the stations. Call registerStationSolvers() once before autoplay starts:
// registration is by call, not by static objects, because the linker may drop an unreferenced object
// file of a static library together with its static registrations.
#pragma once

namespace pm {

void registerStationSolvers();

// Each station's own registration, defined next to its solver.
void registerWastePlasticCollectionSolver();
void registerDeliveryToShopSolver();

}  // namespace pm
