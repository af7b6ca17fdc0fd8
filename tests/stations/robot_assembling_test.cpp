// Station 9 through its real scene file with a simulated finger: the belt brings the parts, the hand
// lifts the crate away, and each part dragged onto its own shadow fits the doll in full colour.
#include "platform/core/collider.h"
#include "platform/render/sprite_mesh_instance.h"
#include "platform/render/sprite_renderer.h"
#include "stations/doll/robot_assembling_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

constexpr const char* kScene = "9.DollAssemblingScene";
constexpr int kArrival = 4 * 60 + 5;  // belt, grip, lift, and the belt bringing the first part

class RobotAssemblingTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        open(kScene);
        station_ = &station<RobotAssemblingScene>();
    }

    RobotAssemblingScene& robot() { return *station_; }
    GameObject& part(const char* name) { return object(std::string("Belt/") + name); }
    GameObject& slot(const char* name) { return object(std::string("Doll/Body/") + name); }
    static Vec3 centre(const GameObject& o) { return the<PolygonCollider2D>(&o).bounds().center(); }
    static const Color& colourOf(GameObject& o) { return the<SpriteMeshInstance>(&o).color; }
    static bool fitted(GameObject& piece) { return colourOf(piece) == Color::white(); }

    // Presses on a part, drags it to `to` over a few frames and lets go there.
    void carry(GameObject& p, Vec3 to) {
        Vec3 from = centre(p);
        downAt(from);
        step();
        for (int i = 1; i <= 6; ++i) {
            moveTo(Vec3::lerp(from, to, i / 6.0f));
            step();
        }
        upAt(to);
        step();
    }
    // Waits for the part in flight to fit and the belt to bring the next one.
    void settle() { step(2 * 60 + 5); }

    RobotAssemblingScene* station_ = nullptr;
};

TEST_F(RobotAssemblingTest, NothingCanBePickedBeforeTheBeltHasBroughtTheParts) {
    EXPECT_EQ(adCallFrames("HideBanner"), std::vector<long>{1});
    EXPECT_TRUE(robot().stop);
    long from = frame();
    carry(part("Torso"), centre(slot("Torso")));
    EXPECT_EQ(robot().selectedItem, nullptr);
    EXPECT_FALSE(fitted(slot("Torso")));
    // The hand hums while it lifts the crate away, and the crate is out of the list.
    ASSERT_TRUE(stepUntil([this] { return !robot().stop; }, kArrival));
    EXPECT_EQ(heard(from), (std::vector<std::string>{"assembly_robot"}));
    EXPECT_EQ(object("PickingHand/Crate").parent()->name, "PickingHand");
    EXPECT_EQ(robot().arrayOfPartsToDrag.size(), 6u);
    EXPECT_EQ(robot().arrayOfPartsToDrag.front()->name, "Torso");
}

TEST_F(RobotAssemblingTest, APartFitsOnlyItsOwnShadowAndGoesBackOnTheBeltLayerWhenLetGo) {
    step(kArrival);
    GameObject& torso = part("Torso");
    Vec3 start = torso.transform().position();
    the<SpriteRenderer>(&torso).sortingLayer = "Foreground";

    // Held, it rises onto the dragging layer and the hint points at its own shadow.
    downAt(centre(torso));
    step();
    EXPECT_EQ(the<SpriteRenderer>(&torso).sortingLayer, "Character_Layer");
    EXPECT_EQ(the<SpriteRenderer>(&torso).sortingOrder, 110);
    Vec3 shadow = slot("Torso").transform().position();
    EXPECT_NEAR(object("Indicator").transform().position().x, shadow.x, 1e-4f);
    EXPECT_NEAR(object("Indicator").transform().position().y, shadow.y + 0.28f, 0.05f);

    // Over the legs' shadows (below its own) nothing fits; let go, it goes home on "Default".
    Vec3 overLegs = slot("RightLeg").transform().position() + Vec3{0, -0.3f, 0};
    moveTo(overLegs);
    step(3);
    EXPECT_EQ(robot().selectedItem, &torso);
    upAt(overLegs);
    step();
    EXPECT_EQ(robot().selectedItem, nullptr);
    EXPECT_FALSE(robot().stop);
    EXPECT_FLOAT_EQ(torso.transform().position().x, start.x);
    EXPECT_EQ(the<SpriteRenderer>(&torso).sortingLayer, "Default");
    EXPECT_EQ(the<SpriteRenderer>(&torso).sortingOrder, 10);
    EXPECT_FALSE(fitted(slot("RightLeg")));
}

// The faint doll waits with a blank head: the head's own face (brows, nose, smile) and its eyes
// stay hidden until the face part is fitted, and the blank head in their place lies under the
// fitted head, so it never shows through or over it.
TEST_F(RobotAssemblingTest, TheDollToFillShowsABlankHeadUnderWhereTheFaceGoes) {
    step(kArrival);
    for (const char* hidden : {"FaceObject", "eyeBall", "lense"}) {
        SCOPED_TRACE(hidden);
        EXPECT_EQ(colourOf(slot(hidden)).a, 0.0f);
    }
    GameObject& blank = object("Doll/HeadShadow");
    const auto& shadow = the<SpriteMeshInstance>(&blank);
    const auto& head = the<SpriteMeshInstance>(&slot("FaceObject"));
    EXPECT_GT(shadow.color.a, 0.0f);
    EXPECT_EQ(shadow.sortingLayer, head.sortingLayer);
    EXPECT_LT(shadow.sortingOrder, head.sortingOrder);
    const Vec3 at = blank.transform().position(), headAt = slot("FaceObject").transform().position();
    EXPECT_NEAR(at.x, headAt.x, 1e-4f);
    EXPECT_NEAR(at.y, headAt.y, 1e-4f);
}

TEST_F(RobotAssemblingTest, AFittedPartShowsItsPieceAndTheNextWaitsForTheFlight) {
    step(kArrival);
    const float beltBefore = robot().beltTransform->transform().position().x;
    long from = frame();
    carry(part("Torso"), centre(slot("Torso")));
    EXPECT_EQ(robot().arrayOfPartsToDrag.size(), 5u);
    EXPECT_TRUE(robot().stop) << "presses must wait while the part flies";

    // A press on the next part during the flight picks nothing.
    downAt(centre(part("LeftLeg")));
    step();
    EXPECT_EQ(robot().selectedItem, nullptr);
    upAt(centre(part("LeftLeg")));

    ASSERT_TRUE(stepUntil([this] { return fitted(slot("Torso")); }, 70));
    EXPECT_FALSE(part("Torso").activeSelf());
    EXPECT_FALSE(robot().stop);
    EXPECT_FALSE(fitted(slot("FaceObject")));
    EXPECT_FALSE(fitted(slot("eyeBall"))) << "only the face shows the eyes";
    step(61);
    EXPECT_NEAR(robot().beltTransform->transform().position().x, beltBefore + 6, 1e-3f);
    EXPECT_EQ(heard(from), (std::vector<std::string>{"click", "cheer", "hit"}));
}

TEST_F(RobotAssemblingTest, TheFaceBringsTheEyesAndTheLastPartShowsTheNextButtonWithoutABeltMove) {
    step(kArrival);
    for (const char* name : {"Torso", "LeftLeg", "RightLeg", "LeftArm", "RightArm"}) {
        SCOPED_TRACE(name);
        carry(part(name), centre(slot(name)));
        settle();
        ASSERT_TRUE(fitted(slot(name)));
    }
    EXPECT_FALSE(robot().nextButton->activeSelf());
    const float belt = robot().beltTransform->transform().position().x;
    carry(part("FaceObject"), centre(slot("FaceObject")));
    settle();
    EXPECT_TRUE(fitted(slot("FaceObject")));
    EXPECT_TRUE(fitted(slot("eyeBall")));
    EXPECT_TRUE(fitted(slot("lense")));
    EXPECT_TRUE(robot().nextButton->activeSelf());
    EXPECT_TRUE(robot().stop);
    EXPECT_FLOAT_EQ(robot().beltTransform->transform().position().x, belt);
}

TEST_F(RobotAssemblingTest, AutoplayAssemblesTheDollAndLeavesForTheDressUp) {
    long from = frame();
    ASSERT_TRUE(autoplayToNextButton()) << "the solver did not finish the station";
    ASSERT_TRUE(stepUntil([this] { return activeSceneName() == kLoadingScene; }, 120));
    EXPECT_EQ(LoadingScene::SceneNumber, 10);
    std::vector<std::string> expected{"assembly_robot"};
    for (int i = 0; i < 6; ++i) expected.insert(expected.end(), {"click", "cheer", "hit"});
    EXPECT_EQ(heard(from), expected);
}

}  // namespace
}  // namespace pm::testing
