// Station 11 through its real scene file with a simulated finger: the dolls stand dressed as the
// record says, the next-doll button brings each under the machine, and its button boxes it once.
#include "platform/core/collider.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite_mesh_instance.h"
#include "platform/render/sprite_renderer.h"
#include "shell/loading_scene.h"
#include "stations/shipping/doll_packing_scene.h"
#include "stations/shipping/dress_up_scene.h"
#include "stations/station_test_support.h"
#include "support/screen_size.h"

namespace pm::testing {
namespace {

constexpr const char* kScene = "11.PackingDollScene";

// The record lives in static lists on DressUpScene, so SetUp writes it before open(). A test that
// wants other looks writes the lists again and reopens the scene.
class DollPackingTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        DressUpScene::selectedDressNumbers = {4, 0, 3};
        DressUpScene::selectedHairNumbers = {1, 5, 2};
        open(kScene);
        station_ = &station<DollPackingScene>();
        // A copy, because the station's own list shrinks as dolls are packed (three entries become
        // two after the first). dolls_[k] therefore still means the k-th doll late in a test.
        dolls_ = packing().arrayOfDollModels;
    }
    DollPackingScene& packing() { return *station_; }

    void tap(const GameObject& button) {
        Vec2 at = screenOf(button);
        down(at);
        step();
        up(at);
        step();
    }
    // Presses the centre of the collider's world bounds. Press and release each get a frame of
    // their own, so a call moves the game on by two frames, which counts towards the timings
    // below.
    void pressMachineButton() {
        Vec3 at = packing().packingMachineButton->getComponent<BoxCollider2D>()->bounds().center();
        downAt(at);
        step();
        upAt(at);
        step();
    }
    // The next-doll button, then the belt's second of travel.
    void bringDoll() {
        tap(*packing().nextDollButton);
        step(60);
    }

    // The machine's button shows its pressed look (its sprite flipped).
    bool buttonPressedIn() {
        auto* r = packing().packingMachineButton->getComponent<SpriteRenderer>();
        return r && r->flipY;
    }
    // Follows doll, its first child, the named slot and the mesh there. A missing link gives the
    // fallback name instead of a null dereference, so the comparison fails cleanly. k itself is
    // not range-checked.
    std::string worn(int k, const char* slot) {
        GameObject* body = dolls_[static_cast<std::size_t>(k)]->child(0);
        GameObject* place = body ? body->findChild(slot) : nullptr;
        auto* mesh = place ? place->getComponent<SpriteMeshInstance>() : nullptr;
        return mesh && mesh->spriteMesh ? mesh->spriteMesh->name : "";
    }
    // Points into the open scene, so it must be fetched again after every open().
    DollPackingScene* station_ = nullptr;
    std::vector<GameObject*> dolls_;  // in batch order, as the scene lists them
};

TEST_F(DollPackingTest, TheDollsWearTheirRecordedLooksFromTheStartAndTheMachineWaits) {
    EXPECT_EQ(adCallFrames("HideBanner"), std::vector<long>{1});
    const int dress[] = {4, 0, 3}, hair[] = {1, 5, 2};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The record holds indices into the station's wardrobe lists: doll 0 should wear
        // arrayOfClothes[4] and arrayOfHairs[1].
        EXPECT_EQ(worn(k, "DressPlace"), packing().arrayOfClothes[static_cast<std::size_t>(dress[k])]->name);
        EXPECT_EQ(worn(k, "HairPlace"), packing().arrayOfHairs[static_cast<std::size_t>(hair[k])]->name);
    }
    EXPECT_TRUE(packing().nextDollButton->activeSelf());
    EXPECT_TRUE(packing().stop);
    // The machine's button does nothing before a doll has been brought.
    long from = frame();
    // These idle frames fall inside the window that starts at from, so a sound made while merely
    // waiting fails the test too.
    step(60);
    pressMachineButton();
    EXPECT_TRUE(heard(from).empty());
    EXPECT_EQ(packing().currentDoll, nullptr);
    EXPECT_FALSE(animating(*packing().packingMachine));
}

TEST_F(DollPackingTest, TheMachinePacksEachDollOnceAndOnlyAfterItHasArrived) {
    step(60);
    // The window opens on the frame of the coming press, leaving out the frame that has already
    // run.
    long from = frame() + 1;
    tap(*packing().nextDollButton);
    EXPECT_EQ(heard(from), (std::vector<std::string>{"click", "cheer"}))
        << "one click for the press, not the button's own sound on top of it";
    EXPECT_FALSE(packing().nextDollButton->activeSelf());
    EXPECT_TRUE(object("Indicator").activeSelf());
    GameObject& doll = *dolls_[0];
    EXPECT_EQ(packing().currentDoll, &doll);

    step(20);
    // About 22 frames into the belt's 60. With this press's two frames and the 40 that follow, the
    // doll has had some 64 frames by the time stop is checked.
    pressMachineButton();  // the doll is still on its way
    EXPECT_EQ(doll.parent(), packing().beltTransform);
    step(40);
    ASSERT_FALSE(packing().stop);

    from = frame() + 1;
    pressMachineButton();
    GameObject* box = doll.parent();
    // A packed doll is moved from the belt to a box that is itself a child of the belt, so a
    // changed parent is the sign of packing. The checks below rely on box being that new parent.
    ASSERT_NE(box, packing().beltTransform) << "the doll was not boxed";
    EXPECT_EQ(box->parent(), packing().beltTransform);
    EXPECT_EQ(box->child(1), &doll);
    EXPECT_NEAR(box->transform().position().x, DollPackingScene::kBoxPlace.x, 0.02f)
        << "the box rides on the belt";
    EXPECT_NEAR(doll.transform().position().x, box->transform().position().x, 1e-3f)
        << "the doll stands in its box";
    EXPECT_TRUE(animating(*packing().packingMachine));
    EXPECT_TRUE(buttonPressedIn());
    EXPECT_FALSE(object("Indicator").activeSelf());

    // Pressing again while it packs, and after, does nothing until the next doll is brought.
    pressMachineButton();
    step(60);
    EXPECT_FALSE(animating(*packing().packingMachine));
    step(60);
    pressMachineButton();
    // The window spans all three presses, so a second packing, or even a second click, would
    // lengthen this list.
    EXPECT_EQ(heard(from), (std::vector<std::string>{"click", "packing_machine", "cheer", "hit"}));
    EXPECT_FALSE(buttonPressedIn());
    EXPECT_TRUE(component<ParticleEffect>("FireworkPS").isPlaying());
    EXPECT_TRUE(packing().nextDollButton->activeSelf());
    int boxes = 0;
    for (const auto& c : object("Belt").children())
        if (c->childCount() == 2 && c->child(1) == &doll) ++boxes;
    EXPECT_EQ(boxes, 1) << "one box, riding on the belt with its doll";
    EXPECT_EQ(packing().arrayOfDollModels.size(), 2u);
}

TEST_F(DollPackingTest, OnATabletTheMachineButtonTakesAFingersNearMiss) {
    // At 4:3 the button is drawn 105 px wide, under a finger's 120: a press 5 px below it packs. At
    // 16:9 it is 140 px and the same near miss is only a miss.
    struct Case {
        int width;
        bool packs;
    } cases[] = {{1440, true}, {1920, false}};
    // Both sizes are 1080 high, so 1440 gives 4:3 and 1920 gives 16:9.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ScreenSize screen(c.width, 1080);
        // Opened after the size is set, and anew for each case so that no doll is packed yet.
        // dolls_ still belongs to the earlier scene, which is why the doll is taken from
        // currentDoll below.
        open(kScene);
        station_ = &station<DollPackingScene>();
        step(60);
        bringDoll();
        ASSERT_FALSE(packing().stop);
        GameObject& doll = *packing().currentDoll;
        Bounds b = packing().packingMachineButton->getComponent<BoxCollider2D>()->bounds();
        Vec2 below = screenOf({b.center().x, b.min.y, 0});
        // Subtracted after projection to the screen, where y grows upwards, so the miss is 5 px at
        // either width.
        below.y -= 5;
        down(below);
        step();
        up(below);
        step();
        EXPECT_EQ(doll.parent() != packing().beltTransform, c.packs);
    }
}

TEST_F(DollPackingTest, TheThirdDollShowsTheNextButtonWithOnlyACheer) {
    step(60);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        bringDoll();
        long from = frame() + 1;
        pressMachineButton();
        // Long enough for the packing and its closing sounds, and for the next-doll button to
        // return, which the next bringDoll() needs.
        step(125);
        std::vector<std::string> after = heard(from);
        // After the third doll none is left to bring, so the "hit" that goes with the returning
        // next-doll button is absent.
        EXPECT_EQ(after, k < 2 ? (std::vector<std::string>{"click", "packing_machine", "cheer", "hit"})
                               : (std::vector<std::string>{"click", "packing_machine", "cheer"}));
        EXPECT_EQ(packing().nextDollButton->activeSelf(), k < 2);
        EXPECT_EQ(packing().nextButton->activeSelf(), k == 2);
        EXPECT_NE(dolls_[static_cast<std::size_t>(k)]->parent(), packing().beltTransform);
    }
    // Three boxes of their own, each with its doll.
    int boxes = 0;
    // Counts any doll, recognised by its "Body" child. Two dolls sharing a box would give it three
    // children, so it would not count.
    for (const auto& c : object("Belt").children())
        if (c->childCount() == 2 && c->child(1)->findChild("Body")) ++boxes;
    EXPECT_EQ(boxes, 3);
}

TEST_F(DollPackingTest, ARecordedNumberOutsideTheWardrobeIsReportedAndShowsItsFirstEntry) {
    // With six entries the valid numbers are 0 to 5: 9 lies past the end and -2 before the start.
    // The other numbers are valid, so each message is expected exactly once.
    DressUpScene::selectedDressNumbers = {9, 0, 0};
    DressUpScene::selectedHairNumbers = {0, -2, 0};
    open(kScene);
    station_ = &station<DollPackingScene>();
    dolls_ = packing().arrayOfDollModels;
    EXPECT_EQ(worn(0, "DressPlace"), packing().arrayOfClothes[0]->name);
    EXPECT_EQ(worn(1, "HairPlace"), packing().arrayOfHairs[0]->name);
    EXPECT_EQ(logCount("9 is not a number in arrayOfClothes (6 entries); showing its first entry"), 1)
        << logText();
    EXPECT_EQ(logCount("-2 is not a number in arrayOfHairs (6 entries); showing its first entry"), 1)
        << logText();
}

TEST_F(DollPackingTest, AutoplayPacksTheThreeDollsAndLeavesForTheTruck) {
    long from = frame();
    ASSERT_TRUE(autoplayToNextButton()) << "the solver did not finish the station";
    ASSERT_TRUE(stepUntil([this] { return activeSceneName() == kLoadingScene; }, 120));
    EXPECT_EQ(LoadingScene::SceneNumber, 12);
    std::vector<std::string> expected;
    for (int k = 0; k < 3; ++k) {
        expected.insert(expected.end(), {"click", "cheer", "click", "packing_machine", "cheer"});
        if (k < 2) expected.push_back("hit");
    }
    // Five sounds for each doll plus a "hit" after the first two makes 17. The list is read once
    // the loading scene is active, so an extra sound on leaving would also break the match.
    EXPECT_EQ(heard(from), expected);
}

}  // namespace
}  // namespace pm::testing
