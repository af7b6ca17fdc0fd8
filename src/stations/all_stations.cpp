/*
 * Fills the two registries with the factory's thirteen stations. Each station goes in as a scene
 * controller and its solver under one shared name, while two helper components go to the component
 * registry alone. The last step registers the run state holders, which take neither registry as an
 * argument.
 */
#include "stations/all_stations.h"

#include "stations/common/station_registration.h"
#include "stations/doll/face_fitting_scene.h"
#include "stations/doll/face_fitting_solver.h"
#include "stations/doll/robot_assembling_scene.h"
#include "stations/doll/robot_assembling_solver.h"
#include "stations/doll/screw_fitting_scene.h"
#include "stations/doll/screw_fitting_solver.h"
#include "stations/plastic/chosen_mould_tint.h"
#include "stations/plastic/mold_selection_scene.h"
#include "stations/plastic/mold_selection_solver.h"
#include "stations/plastic/mould_cooling_scene.h"
#include "stations/plastic/mould_cooling_solver.h"
#include "stations/plastic/mould_filling_scene.h"
#include "stations/plastic/mould_filling_solver.h"
#include "stations/plastic/mould_pouring_out_scene.h"
#include "stations/plastic/mould_pouring_out_solver.h"
#include "stations/plastic/plastic_melting_scene.h"
#include "stations/plastic/plastic_melting_solver.h"
#include "stations/plastic/rotation_object.h"
#include "stations/plastic/waste_plastic_collection_scene.h"
#include "stations/plastic/waste_plastic_collection_solver.h"
#include "stations/run_state_holders.h"
#include "stations/shipping/delivery_to_shop_scene.h"
#include "stations/shipping/delivery_to_shop_solver.h"
#include "stations/shipping/doll_packing_scene.h"
#include "stations/shipping/doll_packing_solver.h"
#include "stations/shipping/dress_up_scene.h"
#include "stations/shipping/dress_up_solver.h"
#include "stations/shipping/load_to_truck_scene.h"
#include "stations/shipping/load_to_truck_solver.h"

namespace pm {

// Both registries belong to the caller and are filled in place. A new station needs its two
// headers above and one call here. The name is plain text, so the compiler does not catch a
// misspelt one.
void registerStations(ComponentRegistry& c, SolverRegistry& s) {
    registerStation<WastePlasticCollectionScene, WastePlasticCollectionSolver>(c, s,
                                                                               "WastePlasticCollectionScene");
    registerStation<MouldFillingScene, MouldFillingSolver>(c, s, "MouldFillingScene");
    registerStation<FaceFittingScene, FaceFittingSolver>(c, s, "FaceFittingScene");
    registerStation<RobotAssemblingScene, RobotAssemblingSolver>(c, s, "RobotAssemblingScene");
    registerStation<ScrewFittingScene, ScrewFittingSolver>(c, s, "ScrewFittingScene");
    registerStation<PlasticMeltingScene, PlasticMeltingSolver>(c, s, "PlasticMeltingScene");
    // No solver goes with this component, so it is added to `c` only.
    c.add<RotationObject>("RotationObject");
    // Spelt "Mold" where its neighbours have "Mould"; the text follows the class name, as in the
    // other calls, so change both together or neither.
    registerStation<MoldSelectionScene, MoldSelectionSolver>(c, s, "MoldSelectionScene");
    registerStation<MouldCoolingScene, MouldCoolingSolver>(c, s, "MouldCoolingScene");
    registerStation<MouldPouringOutScene, MouldPouringOutSolver>(c, s, "MouldPouringOutScene");
    // Like RotationObject, a component without a solver of its own.
    c.add<ChosenMouldTint>("ChosenMouldTint");
    registerStation<DressUpScene, DressUpSolver>(c, s, "DressUpScene");
    registerStation<DollPackingScene, DollPackingSolver>(c, s, "DollPackingScene");
    registerStation<LoadToTruckScene, LoadToTruckSolver>(c, s, "LoadToTruckScene");
    registerStation<DeliveryToShopScene, DeliveryToShopSolver>(c, s, "DeliveryToShopScene");
    registerRunStateHolders();
}

}  // namespace pm
