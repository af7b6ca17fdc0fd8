// The three dressing scenes list the same dresses and hairstyles in the same order, so a number in
// the appearance record names the same look at the dress-up, the packing and the truck.
#include "stations/shipping/delivery_to_shop_scene.h"
#include "stations/shipping/doll_packing_scene.h"
#include "stations/shipping/dress_up_scene.h"
#include "stations/shipping/load_to_truck_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

using Names = std::vector<std::string>;

Names names(const std::vector<SpriteRef>& list) {
    Names out;
    for (const auto& s : list) out.push_back(s ? s->name : "");
    return out;
}

class WardrobeOrderTest : public StationTest {};

TEST_F(WardrobeOrderTest, TheDressingScenesListOneWardrobeInOneOrder) {
    open("10.DollDressupScene");
    Names clothes = names(station<DressUpScene>().arrayOfClothes);
    Names hairs = names(station<DressUpScene>().arrayOfHairs);
    EXPECT_GE(clothes.size(), 6u);
    EXPECT_GE(hairs.size(), 6u);

    open("11.PackingDollScene");
    EXPECT_EQ(names(station<DollPackingScene>().arrayOfClothes), clothes);
    EXPECT_EQ(names(station<DollPackingScene>().arrayOfHairs), hairs);

    open("12.LoadingDollToTruckScene");
    EXPECT_EQ(names(station<LoadToTruckScene>().arrayOfClothes), clothes);
    EXPECT_EQ(names(station<LoadToTruckScene>().arrayOfHairs), hairs);

    open("13.DeliveryToShopScene");
    EXPECT_EQ(names(station<DeliveryToShopScene>().arrayOfClothes), clothes);
    EXPECT_EQ(names(station<DeliveryToShopScene>().arrayOfHairs), hairs);
}

}  // namespace
}  // namespace pm::testing
