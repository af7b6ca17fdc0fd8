// Station 12 through its real scene file with a simulated finger: the boxed dolls hop into the
// carton one by one, the full carton closes (also while it is held) and goes onto the truck.
#include "platform/core/collider.h"
#include "platform/render/sprite_mesh_instance.h"
#include "platform/render/sprite_renderer.h"
#include "shell/loading_scene.h"
#include "shell/scene_table.h"
#include "stations/shipping/dress_up_scene.h"
#include "stations/shipping/load_to_truck_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

constexpr const char* kScene = "12.LoadingDollToTruckScene";

// Each test starts from a freshly opened station. A test acts through drag or intoCarton, lets the
// hops and the belt run out with settle, then reads the result back through orders, worn and
// closed. Time moves on only in step, so what a test reads right after a drop is the state with
// the doll still in the air.
class LoadToTruckTest : public StationTest {
  protected:
    // The looks are written before the scene is opened, so that the dolls find them when the
    // station starts. The numbers pair up by place: doll 0 gets dress 2 with hair 4, doll 1 dress
    // 5 with hair 3, doll 2 dress 1 with hair 0.
    void SetUp() override {
        StationTest::SetUp();
        DressUpScene::selectedDressNumbers = {2, 5, 1};
        DressUpScene::selectedHairNumbers = {4, 3, 0};
        open(kScene);
        station_ = &station<LoadToTruckScene>();
        // The station's own list loses a doll at each drop, so the tests keep this full copy:
        // doll(k) names the same doll from start to end.
        dolls_ = loading().arrayOfPackedDolls;
    }
    LoadToTruckScene& loading() { return *station_; }
    GameObject& carton() { return *loading().BoxToPutIn; }
    GameObject& doll(int k) { return *dolls_[static_cast<std::size_t>(k)]; }
    // Needs a SpriteRenderer on the object itself; one on a child is not looked up.
    static Vec3 centre(GameObject& o) { return o.getComponent<SpriteRenderer>()->bounds().center(); }

    // Press on `item`, move towards `to` in six frames, optionally let go there.
    void drag(GameObject& item, Vec3 to, bool letGo = true) {
        // One frame passes with the finger down and still, so the pick happens before the first
        // move. A full drag takes eight frames: one to press, six to move, one to let go.
        Vec3 from = centre(item);
        downAt(from);
        step();
        for (int i = 1; i <= 6; ++i) {
            // Dividing by 6.0f keeps the fraction: i = 1 gives a sixth of the way and i = 6
            // exactly `to`. In whole numbers the first five moves would all stay at `from`.
            moveTo(Vec3::lerp(from, to, i / 6.0f));
            step();
        }
        // The finger stays down here, so the caller has to send upAt itself to end the drag.
        if (!letGo) return;
        upAt(to);
        step();
    }
    void intoCarton(int k) { drag(doll(k), centre(carton())); }
    // Both hops and the belt's move that follows.
    void settle() { step(3 * 60 + 5); }

    // Every sorting order in an item, sprites then sprite meshes, in hierarchy order.
    static std::vector<int> orders(GameObject& item) {
        // Two readings can be compared entry by entry only while the item's hierarchy stays the
        // same. As meshes come after sprites, back() belongs to a mesh whenever the item holds
        // one.
        std::vector<int> out;
        for (auto* r : item.getComponentsInChildren<SpriteRenderer>()) out.push_back(r->sortingOrder);
        for (auto* m : item.getComponentsInChildren<SpriteMeshInstance>()) out.push_back(m->sortingOrder);
        return out;
    }
    // Walks from the box to its second child, on to that one's first child, then to the named
    // slot. A missing link gives an empty name instead of a null dereference.
    std::string worn(int k, const char* slot) {
        GameObject* model = doll(k).child(1);
        GameObject* body = model ? model->child(0) : nullptr;
        GameObject* place = body ? body->findChild(slot) : nullptr;
        auto* mesh = place ? place->getComponent<SpriteMeshInstance>() : nullptr;
        return mesh && mesh->spriteMesh ? mesh->spriteMesh->name : "";
    }
    bool closed() { return carton().child(1)->activeSelf(); }

    LoadToTruckScene* station_ = nullptr;
    std::vector<GameObject*> dolls_;
};

TEST_F(LoadToTruckTest, TheBoxedDollsWearTheirRecordedLooksAndCanBePickedFromTheFirstFrame) {
    // Exactly one call, in frame 1: a second call or a later one fails too.
    EXPECT_EQ(adCallFrames("HideBanner"), std::vector<long>{1});
    const int dress[] = {2, 5, 1}, hair[] = {4, 3, 0};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(worn(k, "DressPlace"), loading().arrayOfClothes[static_cast<std::size_t>(dress[k])]->name);
        EXPECT_EQ(worn(k, "HairPlace"), loading().arrayOfHairs[static_cast<std::size_t>(hair[k])]->name);
    }
    // No step comes before this press, unlike the other tests, which first wait 60 frames.
    downAt(centre(doll(0)));
    step();
    EXPECT_EQ(loading().selectedItem, &doll(0));
}

TEST_F(LoadToTruckTest, ADollLetGoBeforeItTouchesTheCartonGoesBackAsItWas) {
    step(60);
    const Vec3 start = doll(0).transform().position();
    const std::vector<int> before = orders(doll(0));
    drag(doll(0), start + Vec3{1.0f, 2.5f, 0}, false);
    EXPECT_EQ(loading().selectedItem, &doll(0));
    // Entry 0 is a sprite of the box and the last entry a mesh, so the two checks together show
    // that both kinds are raised by 100.
    EXPECT_EQ(orders(doll(0))[0], before[0] + 100);
    EXPECT_EQ(orders(doll(0)).back(), before.back() + 100) << "the doll's dress rises with its box";
    EXPECT_TRUE(object("Indicator").activeSelf());
    upAt(start + Vec3{1.0f, 2.5f, 0});
    step();
    EXPECT_EQ(loading().selectedItem, nullptr);
    EXPECT_FALSE(loading().stop);
    EXPECT_EQ(doll(0).transform().position(), start);
    EXPECT_EQ(orders(doll(0)), before);
    EXPECT_FALSE(object("Indicator").activeSelf());
    // A doll that goes back still counts as one to be packed.
    EXPECT_EQ(loading().arrayOfPackedDolls.size(), 3u);
}

TEST_F(LoadToTruckTest, TheCartonStaysWhileAnyDollIsOutsideIt) {
    step(60);
    downAt(centre(carton()));
    step();
    EXPECT_EQ(loading().selectedItem, nullptr);
    // The finger is lifted so that the drag below starts with a new press.
    upAt(centre(carton()));
    step();
    intoCarton(0);
    settle();
    downAt(centre(carton()));
    step();
    EXPECT_EQ(loading().selectedItem, nullptr) << "two dolls are still on the belt";
}

TEST_F(LoadToTruckTest, ADroppedDollHopsIntoTheCartonAndTheBeltBringsTheNext) {
    step(60);
    const float belt = loading().beltTransform->transform().position().x;
    const std::vector<int> before = orders(doll(0));
    long from = frame();
    intoCarton(0);
    EXPECT_EQ(doll(0).parent(), &carton());
    // The carton's own children 0 and 1 are its open and closed looks, so the first doll comes in
    // at index 2.
    EXPECT_EQ(carton().child(2), &doll(0));
    EXPECT_EQ(loading().arrayOfPackedDolls.size(), 2u);
    EXPECT_FALSE(loading().stop) << "the next doll may be picked at once";
    settle();
    Vec3 landed = doll(0).transform().localPosition;
    EXPECT_NEAR(landed.y, LoadToTruckScene::kLandingY, 1e-4f);
    // The landing place may vary in x, so only its range is checked, while y has one fixed value.
    EXPECT_GE(landed.x, LoadToTruckScene::kLandingMinX);
    EXPECT_LE(landed.x, LoadToTruckScene::kLandingMaxX);
    EXPECT_EQ(orders(doll(0)), before) << "back down behind the carton's front wall";
    EXPECT_NEAR(loading().beltTransform->transform().position().x, belt + LoadToTruckScene::kBeltStep, 1e-3f);
    EXPECT_EQ(heard(from), (std::vector<std::string>{"click", "cheer", "hit"}));
    EXPECT_FALSE(closed());
}

TEST_F(LoadToTruckTest, TheCartonClosesAfterTheThirdDollEvenWhileItIsHeld) {
    step(60);
    for (int k = 0; k < 2; ++k) {
        intoCarton(k);
        settle();
    }
    // Read before the last drop, as the baseline for the shrinking that follows the closing.
    const float scale = carton().transform().localScale.x;
    intoCarton(2);
    // The last doll is still hopping in: the carton can be picked up already.
    ASSERT_FALSE(loading().stop);
    downAt(centre(carton()));
    step();
    ASSERT_EQ(loading().selectedItem, &carton());
    EXPECT_FALSE(closed());
    moveTo(centre(carton()) + Vec3{0, 1.0f, 0});
    step(2 * 60 + 5);
    EXPECT_TRUE(closed());
    EXPECT_FALSE(carton().child(0)->activeSelf());
    // The carton's own picture goes off through its renderer. Deactivating the whole object would
    // hide the closed look, which is its child.
    auto* own = carton().getComponent<SpriteRenderer>();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->enabled());
    step(61);  // it shrinks a little over a second
    EXPECT_NEAR(carton().transform().localScale.x, scale - 0.1f, 1e-4f);
    EXPECT_EQ(loading().selectedItem, &carton());
    EXPECT_TRUE(object("Indicator").activeSelf());
    EXPECT_NEAR(object("Indicator").transform().position().x, LoadToTruckScene::kCartonHint.at.x, 0.05f);
}

TEST_F(LoadToTruckTest, ACartonLetGoAwayFromTheTruckGoesBackWithEveryOrderAsBefore) {
    step(60);
    for (int k = 0; k < 3; ++k) {
        intoCarton(k);
        settle();
    }
    ASSERT_TRUE(closed());
    const Vec3 start = carton().transform().position();
    // Read once all three dolls are inside, so the list covers the carton and everything the dolls
    // wear.
    const std::vector<int> before = orders(carton());
    drag(carton(), start + Vec3{-1.5f, 2.0f, 0}, false);
    EXPECT_EQ(orders(carton()).back(), before.back() + 100) << "the dolls' hair inside rises too";
    upAt(start + Vec3{-1.5f, 2.0f, 0});
    step();
    EXPECT_EQ(carton().transform().position(), start);
    EXPECT_EQ(orders(carton()), before);
    step(30);
    EXPECT_FALSE(object("Indicator").activeSelf()) << "the hint waits for the carton to be picked up again";
}

TEST_F(LoadToTruckTest, TheCartonOnTheTruckEndsTheStationAndNothingMoreCanBePicked) {
    step(60);
    for (int k = 0; k < 3; ++k) {
        intoCarton(k);
        settle();
    }
    GameObject& truckBack = *loading().truckBack;
    // Taken after the dolls have landed, so the sounds checked below are the carton's alone.
    long from = frame();
    drag(carton(), truckBack.getComponent<PolygonCollider2D>()->bounds().center());
    EXPECT_EQ(carton().parent(), &truckBack);
    EXPECT_TRUE(loading().stop);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(doll(k).activeSelf());
    for (auto* r : carton().getComponentsInChildren<SpriteRenderer>()) {
        EXPECT_EQ(r->sortingLayer, "default");
        // The 100 added while the carton is held must be gone again once it is on the truck.
        EXPECT_LT(r->sortingOrder, 100);
    }
    EXPECT_FALSE(loading().nextButton->activeSelf());
    // The next button comes about a second after the drop, so it is checked both before and after
    // this wait.
    step(62);
    EXPECT_TRUE(loading().nextButton->activeSelf());
    EXPECT_NEAR(carton().transform().localScale.x, LoadToTruckScene::kCartonOnTruckScale, 1e-4f);
    EXPECT_NEAR(carton().transform().localPosition.y, LoadToTruckScene::kCartonOnTruck.y, 1e-4f);
    EXPECT_EQ(heard(from), (std::vector<std::string>{"click", "cheer", "hit"}));
    downAt(centre(carton()));
    step();
    EXPECT_EQ(loading().selectedItem, nullptr);
}

// However the landings fall, the carton closes once: two dolls may still be in the air when the
// list runs empty, and the carton may be on the truck before its last doll lands.
TEST_F(LoadToTruckTest, TheCartonClosesOnceWhateverTheOrderOfLandings) {
    step(60);
    intoCarton(0);
    settle();
    const float scale = carton().transform().localScale.x;
    intoCarton(1);
    // Only the few frames of one drag lie between the two drops. The list empties at the drop, not
    // at the landing, so it is empty here with both dolls in the air.
    intoCarton(2);  // the second doll is still hopping in
    ASSERT_TRUE(loading().arrayOfPackedDolls.empty());
    settle();
    EXPECT_TRUE(closed());
    // Shrinking at both landings would leave the scale at two times kCartonShrink below the start.
    EXPECT_NEAR(carton().transform().localScale.x, scale - LoadToTruckScene::kCartonShrink, 1e-4f)
        << "shrunk once, not once for each late landing";
}

TEST_F(LoadToTruckTest, ACartonOnTheTruckBeforeItsLastDollLandsStaysAsLoaded) {
    step(60);
    for (int k = 0; k < 2; ++k) {
        intoCarton(k);
        settle();
    }
    intoCarton(2);
    GameObject& truckBack = *loading().truckBack;
    // No settle comes first: the carton is dragged off during the last doll's hop.
    drag(carton(), truckBack.getComponent<PolygonCollider2D>()->bounds().center());
    ASSERT_EQ(carton().parent(), &truckBack) << "the carton went onto the truck with a doll in the air";
    EXPECT_TRUE(closed()) << "it goes onto the truck closed";
    // Lets the late landing happen. The checks after it show that it neither shrinks the loaded
    // carton nor brings the indicator back.
    settle();
    EXPECT_TRUE(loading().nextButton->activeSelf());
    EXPECT_NEAR(carton().transform().localScale.x, LoadToTruckScene::kCartonOnTruckScale, 1e-4f);
    EXPECT_FALSE(object("Indicator").activeSelf()) << "no hint over the loaded truck";
}

TEST_F(LoadToTruckTest, AutoplayLoadsTheTruckAndLeavesForTheShop) {
    long from = frame();
    ASSERT_TRUE(autoplayToNextButton()) << "the solver did not finish the station";
    ASSERT_TRUE(stepUntil([this] { return activeSceneName() == kLoadingScene; }, 120));
    EXPECT_EQ(LoadingScene::SceneNumber, kLastStationNumber);
    std::vector<std::string> expected;
    // Four rounds of the same three sounds, one for each of the three dolls and one for the
    // carton: twelve in all.
    for (int k = 0; k < 4; ++k) expected.insert(expected.end(), {"click", "cheer", "hit"});
    EXPECT_EQ(heard(from), expected);
}

}  // namespace
}  // namespace pm::testing
