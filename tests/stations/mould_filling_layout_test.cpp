// Station 4's scene against the numbers its controller uses: the parts must stop under the machines
// that fill them, wait out of sight before they come, and everything the child taps must show from a
// 4:3 tablet to a 21:9 phone below the banner band; the hall and the belt must never show an edge.
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_api.h"
#include "platform/ui/ui_rect.h"
#include "stations/plastic/game_manager.h"
#include "stations/plastic/mould_choice.h"
#include "stations/plastic/mould_filling_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

// What the child must see or touch stays here at every aspect (the top 0.9 units are the banner's).
const Bounds kFrame{{-6.4f, -4.7f, 0}, {6.4f, 3.9f, 0}};
constexpr float kBeltInScene = -4.0f;

bool inside(const Bounds& inner, const Bounds& outer) {
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
           inner.max.y <= outer.max.y;
}
Bounds spriteOf(GameObject& o) {
    return o.getComponent<SpriteRenderer>()->bounds();
}
Bounds spritesOf(GameObject& root) {
    Bounds b = spriteOf(root);
    for (SpriteRenderer* s : root.getComponentsInChildren<SpriteRenderer>()) {
        b.encapsulate(s->bounds().min);
        b.encapsulate(s->bounds().max);
    }
    return b;
}

class MouldFillingLayoutTest : public StationTest {
  protected:
    void SetUp() override {
        StationTest::SetUp();
        MouldFillingScene::startValveOpening = false;  // the parts come at once
        MouldChoice::reset();
        GameManager::forgetForNewRun();
        open("5.MoldFillingScene");
    }
    void TearDown() override {
        StationTest::TearDown();
        MouldFillingScene::startValveOpening = true;
    }
    MouldFillingScene& filling() { return station<MouldFillingScene>(); }
    Bounds wideView() { return Camera::main()->viewBounds(2520, 1080); }
};

TEST_F(MouldFillingLayoutTest, PartsWaitOutOfSightThenStopUnderTheMachineThatFillsThem) {
    std::vector<GameObject*> parts = filling().arrayOfItemsToBeFilled;
    ASSERT_EQ(parts.size(), 3u);
    // Measured from where the belt stands in the scene (it has begun to move in this first frame).
    const float moved = filling().beltLines->transform().position().x - kBeltInScene;
    for (GameObject* p : parts)
        EXPECT_LT(spritesOf(*p).max.x - moved, wideView().min.x) << p->name << " shows before the belt moves";

    ASSERT_TRUE(stepUntil([&] { return !tween::isTweening(filling().beltLines->transform()); }));
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject& machine = *filling().arrayOfMachines[i];
        Vec3 nozzle = machine.findChild("MaterialPouringPS")->transform().position();
        Bounds part = spritesOf(*parts[i]);
        EXPECT_NEAR(nozzle.x, part.center().x, 0.15f) << "machine " << i << " pours beside its part";
        EXPECT_GT(nozzle.y, part.max.y) << "machine " << i << " pours from inside its part";
        EXPECT_LT(nozzle.y - part.max.y, 0.5f) << "machine " << i << " pours from high above its part";
        EXPECT_TRUE(inside(part, kFrame)) << parts[i]->name;
        EXPECT_TRUE(inside(spriteOf(machine), kFrame)) << machine.name;
    }
}

TEST_F(MouldFillingLayoutTest, ValvesShowBelowTheBannerAndTheHallAndBeltNeverShowAnEdge) {
    for (int i = 0; i < 3; ++i) {
        GameObject& valve = object("pipeWall (" + std::to_string(i) + ")");
        EXPECT_TRUE(inside(spriteOf(valve), kFrame)) << valve.name;
    }
    const Bounds hall = spriteOf(object("Hall"));
    EXPECT_LE(hall.min.x, -12.0f);
    EXPECT_GE(hall.max.x, 12.0f);
    EXPECT_LE(hall.min.y, -6.7f) << "4:3 shows more above and below";
    EXPECT_GE(hall.max.y, 6.7f) << "4:3 shows more above and below";

    // The belt's surface covers the widest view wherever the belt stands: waiting, under the
    // machines and after carrying the parts away.
    Transform& belt = filling().beltLines->transform();
    const float y = belt.position().y;
    for (float x : {kBeltInScene, MouldFillingScene::kBeltUnderMachinesX, MouldFillingScene::kBeltAwayX}) {
        belt.setPosition({x, y, 0});
        Bounds surface = spriteOf(*filling().beltLines->child(0));
        for (auto& c : filling().beltLines->children())
            if (c->name.rfind("Length", 0) == 0) {
                surface.encapsulate(spriteOf(*c).min);
                surface.encapsulate(spriteOf(*c).max);
            }
        EXPECT_LE(surface.min.x, -12.0f) << "belt at " << x;
        EXPECT_GE(surface.max.x, 12.0f) << "belt at " << x;
    }
}

TEST_F(MouldFillingLayoutTest, PromptButtonsStayBelowTheBannerAndInsideTheTabletWidth) {
    GameObject& prompt = *filling().rateUsBox;
    prompt.setActive(true);
    step();
    for (const char* name : {"Panel/YesButton", "Panel/NoButton"}) {
        Rect r = prompt.findPath(name)->getComponent<UiRect>()->screenRect();
        EXPECT_LE(r.y + r.h, 1080 * 0.9f) << name;
        EXPECT_GE(r.x, (1920 - 1440) / 2.0f) << name;
        EXPECT_LE(r.x + r.w, (1920 + 1440) / 2.0f) << name;
    }
}

}  // namespace
}  // namespace pm::testing
