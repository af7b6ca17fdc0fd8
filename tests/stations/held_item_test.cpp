// A held toy in a real station: it casts a soft shadow just under its own sprites and is drawn above
// everything it passes on its way (the assembling robot's arm, the belt, the stand), then lets the
// shadow go with it.
#include <algorithm>

#include "platform/core/collider.h"
#include "platform/render/drawable.h"
#include "platform/render/render_passes.h"
#include "platform/render/sprite_renderer.h"
#include "stations/doll/robot_assembling_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

class HeldItemTest : public StationTest {
  protected:
    // Where a drawable comes in this frame's draw order.
    static long drawIndex(const std::vector<const Drawable*>& order, const Drawable* d) {
        auto it = std::find(order.begin(), order.end(), d);
        return it == order.end() ? -1 : it - order.begin();
    }
};

TEST_F(HeldItemTest, AHeldPartCastsAShadowAndIsDrawnAboveAllItPassesOnItsWay) {
    open("9.DollAssemblingScene");
    auto& robot = station<RobotAssemblingScene>();
    ASSERT_TRUE(stepUntil([&] { return !robot.stop; }, 6 * 60));
    GameObject& torso = object("Belt/Torso");
    const Vec3 from = the<PolygonCollider2D>(&torso).bounds().center();
    downAt(from);
    step();
    ASSERT_EQ(robot.selectedItem, &torso);

    GameObject* shadow = nullptr;
    for (auto& o : engine().scenes.activeScene()->root().children())
        if (o->name == "HeldItemShadow") shadow = o.get();
    ASSERT_NE(shadow, nullptr);
    const auto& part = the<SpriteRenderer>(&torso);
    const auto& shade = the<SpriteRenderer>(shadow);

    // Along the way from the belt, past the robot's arm, to well beyond the doll: the part and its
    // shadow are drawn after everything but the effects (particles, hints).
    const Vec3 stops[] = {{-4.5f, -1.5f, 0}, {-4.5f, 0.5f, 0}, {0, 1, 0}, {6, 3, 0}};
    for (Vec3 at : stops) {
        SCOPED_TRACE(at.x);
        moveTo(at);
        step();
        ASSERT_EQ(robot.selectedItem, &torso) << "dropped on the way";
        ASSERT_TRUE(shadow->activeInHierarchy());
        EXPECT_LT(shade.bounds().min.y, part.bounds().min.y) << "the shadow falls below the part";
        EXPECT_EQ(shade.sortingLayer, part.sortingLayer);
        EXPECT_EQ(shade.sortingOrder, part.sortingOrder - 1);
        auto order = worldDrawOrder(engine().scenes);
        const long partAt = drawIndex(order, &part), shadeAt = drawIndex(order, &shade);
        ASSERT_GE(partAt, 0);
        EXPECT_EQ(shadeAt, partAt - 1) << "nothing is drawn between the part and its shadow";
        for (long i = partAt + 1; i < static_cast<long>(order.size()); ++i)
            EXPECT_EQ(order[static_cast<std::size_t>(i)]->sortingLayer, "Effects")
                << "drawn over the held part: " << order[static_cast<std::size_t>(i)]->gameObject().name;
    }
    upAt(stops[3]);
    step();
    EXPECT_FALSE(shadow->activeInHierarchy()) << "let go: no shadow";
}

}  // namespace
}  // namespace pm::testing
