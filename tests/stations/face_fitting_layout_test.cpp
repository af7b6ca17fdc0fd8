// Station 7's scene against the places its controller uses: what the child must see or touch stays
// on a 4:3 screen and out of the banner band at every belt stop, the hints point at their machines,
// and the backdrop and the belt fill a 21:9 view wherever the belt has gone.
#include "platform/core/collider.h"
#include "platform/render/sprite_renderer.h"
#include "stations/doll/face_fitting_scene.h"
#include "stations/station_test_support.h"

namespace pm::testing {
namespace {

// Where the child's things must stay with the camera at the origin: on screen at 4:3, and below the
// advertising banner at the top.
const Bounds kSafe{{-6.4f, -4.7f, 0}, {6.4f, 3.9f, 0}};

bool inside(const Bounds& inner, const Bounds& outer) {
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
           inner.max.y <= outer.max.y;
}
Bounds spritesOf(GameObject& root) {
    auto sprites = root.getComponentsInChildren<SpriteRenderer>();
    Bounds b = sprites.at(0)->bounds();
    for (SpriteRenderer* s : sprites) {
        b.encapsulate(s->bounds().min);
        b.encapsulate(s->bounds().max);
    }
    return b;
}
Bounds boxOf(GameObject& o) {
    return o.getComponent<BoxCollider2D>()->bounds();
}

using FaceFittingLayoutTest = StationTest;

TEST_F(FaceFittingLayoutTest, EverythingToTouchStaysInTheSafeFrameAtEveryBeltStop) {
    open("7.FaceFittingScene");
    auto& s = station<FaceFittingScene>();
    ASSERT_TRUE(stepUntil([&s] { return !s.stop; }, 400));
    const Bounds wideView = Camera::main()->viewBounds(2520, 1080);
    EXPECT_TRUE(inside(wideView, spritesOf(object("Hall"))));
    Vec3 hall = spritesOf(object("Hall")).size();
    EXPECT_GE(hall.x, 24);
    EXPECT_GE(hall.y, 12);

    EXPECT_TRUE(inside(spritesOf(*s.faceObject), kSafe)) << "the lifted face";
    struct Machine {
        GameObject* machine;
        Vec3 hint;
    } machines[] = {{s.cuttingMachine, {3.33f, 0.14f, 0}}, {s.GlueMachine, {-3.65f, 0.08f, 0}}};
    for (const Machine& m : machines) {
        EXPECT_TRUE(inside(boxOf(*m.machine), kSafe)) << m.machine->name;
        EXPECT_TRUE(boxOf(*m.machine).contains(m.hint)) << m.machine->name << ": the hand points at it";
        EXPECT_FALSE(boxOf(*m.machine).intersects(spritesOf(*s.faceObject))) << m.machine->name;
    }

    // Each part comes under the face in its turn; none is ever inside a machine's box, so a tap on a
    // machine is never also a grab.
    Transform& belt = s.beltsTranform->transform();
    const std::vector<float> stops{1.79f, 10.79f, 19.8f, 23.8f, 27.8f};
    for (float x : stops) {
        belt.setPosition({x, belt.position().y, 0});
        Bounds lengths = spritesOf(*s.beltsTranform);
        EXPECT_LE(lengths.min.x, wideView.min.x) << "belt at " << x;
        EXPECT_GE(lengths.max.x, wideView.max.x) << "belt at " << x;
        for (GameObject* part : s.arrayOfDraggableItems)
            for (const Machine& m : machines)
                EXPECT_FALSE(boxOf(*part).intersects(boxOf(*m.machine))) << part->name << " at belt " << x;
    }
    for (std::size_t i = 0; i < s.arrayOfDraggableItems.size(); ++i) {
        GameObject& part = *s.arrayOfDraggableItems[i];
        belt.setPosition({19.8f + 4 * static_cast<float>(i), belt.position().y, 0});
        EXPECT_TRUE(inside(boxOf(part), kSafe)) << part.name;
        EXPECT_TRUE(inside(part.getComponent<SpriteRenderer>()->bounds(), kSafe)) << part.name;
        EXPECT_NEAR(part.transform().position().x, 0, 0.01f) << part.name << " waits under the face";
        GameObject* slot = s.faceObject->findChild(part.name);
        ASSERT_NE(slot, nullptr) << part.name;
        EXPECT_TRUE(inside(slot->getComponent<SpriteRenderer>()->bounds(), kSafe)) << part.name;
    }
}

}  // namespace
}  // namespace pm::testing
