#include "stations/all_stations.h"

#include "stations/common/station_registration.h"
#include "stations/doll/screw_fitting_scene.h"
#include "stations/doll/screw_fitting_solver.h"
#include "stations/plastic/waste_plastic_collection_scene.h"
#include "stations/plastic/waste_plastic_collection_solver.h"
#include "stations/shipping/delivery_to_shop_scene.h"
#include "stations/shipping/delivery_to_shop_solver.h"

namespace pm {

void registerStations(ComponentRegistry& c, SolverRegistry& s) {
    registerStation<WastePlasticCollectionScene, WastePlasticCollectionSolver>(c, s,
                                                                               "WastePlasticCollectionScene");
    registerStation<ScrewFittingScene, ScrewFittingSolver>(c, s, "ScrewFittingScene");
    registerStation<DeliveryToShopScene, DeliveryToShopSolver>(c, s, "DeliveryToShopScene");
}

}  // namespace pm
