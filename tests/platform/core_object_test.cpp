/*
 * Checks how objects keep their pose, identity and active state when they are moved between
 * parents, cloned, switched off or destroyed, and how collider bounds follow them. The object
 * tests build small trees by hand and query them directly. The engine tests install a scene
 * loader, request a scene and then call step, because a requested scene only becomes active inside
 * a step. Small components write to a shared log or carry a number, so a test can tell which
 * object was reached and in what order.
 */
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/core/behaviour.h"
#include "platform/core/collider.h"
#include "platform/core/game_object.h"

namespace pm {
namespace {

// Compares each axis within a tolerance, because poses rebuilt through rotation and scale pick up
// rounding. A failure is reported at these lines, so the caller has to be found from the test
// name.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(GameObject, ReparentKeepsWorldPose) {
    Scene scene("s");
    auto& a = scene.add(std::make_unique<GameObject>("A"));
    a.transform().localPosition = {2, 1, 0};
    a.transform().localEulerAngles = {0, 0, 90};
    a.transform().localScale = {2, 2, 1};
    auto& b = scene.add(std::make_unique<GameObject>("B"));
    b.transform().localPosition = {3, 4, 0};
    b.transform().localEulerAngles = {0, 0, 30};
    b.transform().localScale = {4, 4, 1};

    // Both world poses are set before the move, so the local values must be recomputed to leave B
    // where it was. The scale 4 under A's 2 becomes a local 2, and the angle 30 under A's 90
    // becomes -60.
    b.setParent(&a);
    ASSERT_EQ(b.parent(), &a);
    expectNear(b.transform().position(), {3, 4, 0});
    expectNear(b.transform().eulerAngles(), {0, 0, 30});
    expectNear(b.transform().lossyScale(), {4, 4, 1});
    // local position is now in A's rotated, scaled frame: (3,4) - (2,1) = (1,3), rotated -90, halved
    expectNear(b.transform().localPosition, {1.5f, -0.5f, 0});

    b.setParent(nullptr);
    EXPECT_EQ(b.parent(), nullptr);
    // An object at the top of a scene reports no parent, yet the scene's root still holds it.
    EXPECT_EQ(b.container(), &scene.root());
    expectNear(b.transform().position(), {3, 4, 0});
}

TEST(GameObject, ChildLookupIsExactAndDirect) {
    GameObject root("root");
    auto& body = root.addChild(std::make_unique<GameObject>("Body"));
    body.addChild(std::make_unique<GameObject>("FrontLayer"));
    EXPECT_EQ(root.child(0), &body);
    EXPECT_EQ(root.child(1), nullptr);
    EXPECT_EQ(root.findChild("FrontLayer"), nullptr);  // not a direct child
    EXPECT_EQ(body.findChild("frontlayer"), nullptr);  // case matters
    EXPECT_NE(body.findChild("FrontLayer"), nullptr);
    EXPECT_EQ(root.findPath("Body/FrontLayer"), body.findChild("FrontLayer"));
}

struct Marker : Cloneable<Marker> {
    int value = 0;
};

TEST(GameObject, InactiveSubtreeIsHiddenFromActiveDescendants) {
    GameObject root("root");
    root.addComponent<Marker>().value = 1;
    auto& off = root.addChild(std::make_unique<GameObject>("off"));
    off.addComponent<Marker>().value = 2;
    off.addChild(std::make_unique<GameObject>("deep")).addComponent<Marker>().value = 3;
    root.addChild(std::make_unique<GameObject>("on")).addComponent<Marker>().value = 4;
    off.setActive(false);

    // The result runs in tree order with the root's own component first. Switching off "off"
    // removes values 2 and 3, which leaves 1 and 4; passing true brings all four back.
    auto active = root.getComponentsInChildren<Marker>();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0]->value, 1);
    EXPECT_EQ(active[1]->value, 4);
    EXPECT_EQ(root.getComponentsInChildren<Marker>(true).size(), 4u);
    EXPECT_FALSE(off.child(0)->activeInHierarchy());
    // The child's own flag is untouched by its parent, and only the answer for the whole hierarchy
    // changes.
    EXPECT_TRUE(off.child(0)->activeSelf());
}

TEST(GameObject, CloneCopiesComponentsAndChildrenWithNewIdentity) {
    GameObject root("root");
    root.transform().localPosition = {1, 2, 0};
    root.addComponent<Marker>().value = 7;
    root.addChild(std::make_unique<GameObject>("kid")).addComponent<Marker>().value = 8;
    auto copy = root.clone();
    EXPECT_EQ(copy->name, "root");
    EXPECT_EQ(copy->transform().localPosition, (Vec3{1, 2, 0}));
    ASSERT_NE(copy->getComponent<Marker>(), nullptr);
    EXPECT_EQ(copy->getComponent<Marker>()->value, 7);
    // The copied component must point at the copy as its owner, not at the object it was cloned
    // from.
    EXPECT_EQ(&copy->getComponent<Marker>()->gameObject(), copy.get());
    EXPECT_EQ(copy->child(0)->getComponent<Marker>()->value, 8);
    Weak<Marker> original(root.getComponent<Marker>());
    copy.reset();
    EXPECT_TRUE(original);  // the original lives on
}

// The hooks use the log without a null check, so it must be set before the first step runs them.
struct Lifecycle : Cloneable<Lifecycle, Behaviour> {
    std::vector<std::string>* log = nullptr;
    void awake() override { log->push_back(gameObject().name + ".awake"); }
    void start() override { log->push_back(gameObject().name + ".start"); }
    void update() override { log->push_back(gameObject().name + ".update"); }
    void onDestroy() override { log->push_back(gameObject().name + ".destroy"); }
};

TEST(Engine, LifecycleOrderAndDeferredDestroy) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still writes to it
    Engine e;
    e.scenes.setLoader([&](const std::string& name, std::string&) {
        auto s = std::make_unique<Scene>(name);
        for (const char* n : {"a", "b"})
            s->add(std::make_unique<GameObject>(n)).addComponent<Lifecycle>().log = &log;
        return s;
    });
    e.scenes.loadScene("one");
    EXPECT_EQ(e.scenes.activeScene(), nullptr);  // switches at the frame boundary
    e.step(1 / 60.f);
    // Each phase finishes for both objects before the next begins, so a start can rely on every
    // awake having run.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.awake", "b.awake", "a.start", "b.start", "a.update", "b.update"}));
    log.clear();

    GameObject* a = e.scenes.activeScene()->find("a");
    Weak<GameObject> weakA(a);
    destroy(a);
    EXPECT_TRUE(weakA);  // still there until the frame ends
    e.step(1 / 60.f);
    EXPECT_FALSE(weakA);
    // A destroyed object still gets its update in the step that follows, and its destroy hook
    // comes after the last update.
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "a.destroy"}));
}

TEST(Engine, KeepAliveSurvivesSwitches) {
    Engine e;
    // Each scene gets its own "BgMusic", so after the second load the kept object exists beside a
    // new one of the same name.
    e.scenes.setLoader([](const std::string& name, std::string&) {
        auto s = std::make_unique<Scene>(name);
        s->add(std::make_unique<GameObject>("BgMusic")).transform().localPosition = {1, 2, 0};
        return s;
    });
    e.scenes.loadScene("first");
    e.step(0.016f);
    GameObject* music = e.scenes.activeScene()->find("BgMusic");
    Weak<GameObject> kept(music);
    keepAlive(music);
    Weak<GameObject> other(e.scenes.activeScene()->find("BgMusic"));
    EXPECT_FALSE(other.get());  // moved out of the scene
    e.scenes.loadScene("second");
    e.step(0.016f);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->transform().position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(e.scenes.activeScene()->name(), "second");
}

TEST(Bounds, PointAndBoxTests) {
    // The box is given as its lowest and highest corner. Depth is ignored, so a point at z 5 is
    // inside, and the edges belong to the box, so the corner (1,2) is too.
    Bounds b{{-1, -1, 0}, {1, 2, 0}};
    struct Case {
        Vec3 p;
        bool inside;
    } cases[] = {{{0, 0, 5}, true}, {{1, 2, 0}, true}, {{1.01f, 0, 0}, false}, {{0, -1.01f, 0}, false}};
    for (auto& c : cases) EXPECT_EQ(b.contains(c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_TRUE(b.intersects({{1, 2, 0}, {3, 3, 0}}));  // touching counts
    EXPECT_FALSE(b.intersects({{1.1f, 0, 0}, {3, 3, 0}}));
}

TEST(Collider, WorldBoundsFollowTransform) {
    GameObject o("poly");
    o.transform().localPosition = {10, 0, 0};
    o.transform().localScale = {2, 1, 1};
    auto& poly = o.addComponent<PolygonCollider2D>();
    // Points are in the object's own space: x from -1 to 1, doubled and moved by 10, spans 8 to
    // 12.
    poly.points = {{-1, -1}, {1, -1}, {0, 1}};
    Bounds b = poly.bounds();
    EXPECT_FLOAT_EQ(b.min.x, 8);
    EXPECT_FLOAT_EQ(b.max.x, 12);
    EXPECT_TRUE(poly.overlapPoint({10, 0, 0}));
    // In local terms this point is (-0.9, 0.9), where the triangle is only about 0.05 wide to each
    // side of its middle.
    EXPECT_FALSE(poly.overlapPoint({8.2f, 0.9f, 0}));  // inside the box, outside the triangle
    auto& circle = o.addComponent<CircleCollider2D>();
    circle.radius = 1;
    // A circle stays a circle under uneven scale: radius 1 times the larger factor 2 gives 10 + 2
    // = 12.
    EXPECT_FLOAT_EQ(circle.bounds().max.x, 12);  // the larger scale axis
}

}  // namespace
}  // namespace pm
