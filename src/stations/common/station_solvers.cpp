/*
 * Runs the stations' own solver registrations from one explicit call.
 */
#include "stations/common/station_solvers.h"

namespace pm {

void registerStationSolvers() {
    registerWastePlasticCollectionSolver();
    registerDeliveryToShopSolver();
}

}  // namespace pm
