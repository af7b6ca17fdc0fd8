#include "stations/all_stations.h"

#include "stations/common/station_registration.h"
#include "stations/doll/robot_assembling_scene.h"
#include "stations/doll/robot_assembling_solver.h"
#include "stations/plastic/waste_plastic_collection_scene.h"
#include "stations/plastic/waste_plastic_collection_solver.h"
#include "stations/shipping/delivery_to_shop_scene.h"
#include "stations/shipping/delivery_to_shop_solver.h"
#include "stations/shipping/doll_packing_scene.h"
#include "stations/shipping/doll_packing_solver.h"
#include "stations/shipping/dress_up_scene.h"
#include "stations/shipping/dress_up_solver.h"
#include "stations/shipping/load_to_truck_scene.h"
#include "stations/shipping/load_to_truck_solver.h"

namespace pm {

void registerStations(ComponentRegistry& c, SolverRegistry& s) {
    registerStation<WastePlasticCollectionScene, WastePlasticCollectionSolver>(c, s,
                                                                               "WastePlasticCollectionScene");
    registerStation<RobotAssemblingScene, RobotAssemblingSolver>(c, s, "RobotAssemblingScene");
    registerStation<DressUpScene, DressUpSolver>(c, s, "DressUpScene");
    registerStation<DollPackingScene, DollPackingSolver>(c, s, "DollPackingScene");
    registerStation<LoadToTruckScene, LoadToTruckSolver>(c, s, "LoadToTruckScene");
    registerStation<DeliveryToShopScene, DeliveryToShopSolver>(c, s, "DeliveryToShopScene");
}

}  // namespace pm
