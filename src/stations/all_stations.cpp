#include "stations/all_stations.h"

#include "stations/common/station_registration.h"
#include "stations/plastic/mould_cooling_scene.h"
#include "stations/plastic/mould_cooling_solver.h"
#include "stations/plastic/mould_pouring_out_scene.h"
#include "stations/plastic/mould_pouring_out_solver.h"
#include "stations/plastic/waste_plastic_collection_scene.h"
#include "stations/plastic/waste_plastic_collection_solver.h"
#include "stations/shipping/delivery_to_shop_scene.h"
#include "stations/shipping/delivery_to_shop_solver.h"

namespace pm {

void registerStations(ComponentRegistry& c, SolverRegistry& s) {
    registerStation<WastePlasticCollectionScene, WastePlasticCollectionSolver>(c, s,
                                                                               "WastePlasticCollectionScene");
    registerStation<MouldCoolingScene, MouldCoolingSolver>(c, s, "MouldCoolingScene");
    registerStation<MouldPouringOutScene, MouldPouringOutSolver>(c, s, "MouldPouringOutScene");
    registerStation<DeliveryToShopScene, DeliveryToShopSolver>(c, s, "DeliveryToShopScene");
}

}  // namespace pm
