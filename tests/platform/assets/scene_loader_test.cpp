// Scenes and prefabs that load: poses, settings, prefab overrides, references and event bindings,
// from the small asset root in tests/fixtures/assets.
#include "platform/assets/scene_loader.h"

#include <gtest/gtest.h>

#include "platform/assets/loader_test_support.h"
#include "platform/core/collider.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"

namespace pm::testing {
namespace {

// Loads the fixture scenes Tree and Prefabs and compares the resulting objects with what their
// files describe. The fixture class points the asset root at the checked-in folder, its load()
// demands a load without errors, and the tests then look objects up by path and inspect their
// components. References are compared as pointers, so the right name on the wrong object does not
// pass. Later tests load prefabs without a scene, run the content check and connect the loader to
// the scene manager. Expected values and counts belong to the fixture files, so the two must
// change together.
void expectVec(const Vec3& v, const Vec3& want) {
    EXPECT_FLOAT_EQ(v.x, want.x);
    EXPECT_FLOAT_EQ(v.y, want.y);
    EXPECT_FLOAT_EQ(v.z, want.z);
}

// Gives a readable text for a missing object, component or sprite, so a caller can pass the result
// of find() straight in and a mismatch shows what was absent instead of crashing the test.
std::string spriteName(const GameObject* o) {
    if (!o) return "(no object)";
    auto* look = o->getComponent<Look>();
    return look && look->sprite ? look->sprite->name : "(no sprite)";
}

class SceneLoaderTest : public AssetRootTest {
  protected:
    // The base SetUp saves the current root and empties the caches first; its TearDown puts that
    // root back after each test.
    void SetUp() override {
        AssetRootTest::SetUp();
        useFixtures();
    }
    // A failed load is recorded but does not stop the test, and the result is then null, so
    // callers follow this with ASSERT_TRUE(scene). A successful load must also leave the error
    // text empty.
    std::unique_ptr<Scene> load(const std::string& name) {
        std::string errors;
        auto scene = loadSceneFile(name, errors);
        EXPECT_TRUE(scene) << errors;
        EXPECT_EQ(errors, "");
        return scene;
    }
};

TEST_F(SceneLoaderTest, TreeOfObjectsWithPosesAndSettings) {
    auto scene = load("Tree");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->name(), "Tree");
    ASSERT_EQ(scene->root().childCount(), 5u);

    GameObject* camera = scene->find("Main Camera");
    ASSERT_TRUE(camera);
    auto* cam = camera->getComponent<Camera>();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6);
    EXPECT_EQ(cam->background.b8(), 0x3C);
    expectVec(camera->transform().localPosition, {0, 0, -10});

    GameObject* truck = scene->find("Truck");
    ASSERT_TRUE(truck);
    expectVec(truck->transform().localPosition, {-12, -2.5f, 0});
    expectVec(truck->transform().localEulerAngles, {0, 0, 15});  // a single number turns about z
    expectVec(truck->transform().localScale, {2, 2, 2});         // and scales uniformly
    auto* box = truck->getComponent<BoxCollider2D>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size, (Vec2{4, 2}));
    EXPECT_EQ(box->offset, (Vec2{0, 1}));

    GameObject* body = scene->find("Truck/Body");
    ASSERT_TRUE(body);
    expectVec(body->transform().localPosition, {0, 1, 0.5f});
    expectVec(body->transform().localEulerAngles, {0, 0, -5});
    expectVec(body->transform().localScale, {1, 0.5f, 1});  // two numbers keep z
    EXPECT_EQ(spriteName(body), "bar");
    EXPECT_FLOAT_EQ(body->getComponent<Look>()->sprite->sizeUnits().x, 2);

    GameObject* front = scene->find("Truck/Body/FrontLayer");
    ASSERT_TRUE(front);
    // Active is a setting of the object and enabled one of its component, so both are checked.
    // Body's Look is the contrast: switching off the one on FrontLayer must not touch its
    // parent's.
    EXPECT_FALSE(front->activeSelf());
    EXPECT_FALSE(front->getComponent<Look>()->enabled());
    EXPECT_TRUE(body->getComponent<Look>()->enabled());
    EXPECT_FLOAT_EQ(scene->find("Truck/Wheel")->getComponent<CircleCollider2D>()->radius, 0.4f);

    auto* m = scene->find("Controller")->getComponent<Marker>();
    ASSERT_TRUE(m);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->count, 3);
    EXPECT_TRUE(m->flipY);
    EXPECT_EQ(m->label, "hello");
    EXPECT_EQ(m->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m->offset, (Vec2{1, 2}));
    EXPECT_EQ(m->target, (Vec3{1, 2, 3}));
    EXPECT_EQ(m->tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(m->path, (std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}));
}

TEST_F(SceneLoaderTest, ReferencesResolveAcrossTheTree) {
    auto scene = load("Tree");
    ASSERT_TRUE(scene);
    auto* link = scene->find("Controller")->getComponent<Link>();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->target, scene->find("Truck/Body/FrontLayer"));  // a path from the top
    // A list keeps its order, bare names and paths mixed, and null stays an empty slot.
    ASSERT_EQ(link->targets.size(), 4u);
    // Comparing with a full path proves which object a reference picked, even where the scene file
    // gives only a bare name.
    EXPECT_EQ(link->targets[0], scene->find("Bottles/B1"));
    EXPECT_EQ(link->targets[1], scene->find("Bottles/B2"));
    EXPECT_EQ(link->targets[2], nullptr);
    EXPECT_EQ(link->targets[3], scene->find("Bottles/B3"));
    // Component references land on the component of the named object.
    EXPECT_EQ(link->look, scene->find("Truck/Body")->getComponent<Look>());
    ASSERT_EQ(link->looks.size(), 2u);
    EXPECT_EQ(link->looks[0], scene->find("Bottles/B3")->getComponent<Look>());
    EXPECT_EQ(link->looks[1], scene->find("Bottles/B1")->getComponent<Look>());

    auto* b2 = scene->find("Bottles/B2")->getComponent<Look>();
    ASSERT_EQ(b2->frames.size(), 2u);
    EXPECT_EQ(b2->frames[1]->name, "cap");
    // One sprite, one load: both objects share the cached asset.
    EXPECT_EQ(b2->sprite, scene->find("Bottles/B1")->getComponent<Look>()->sprite);
}

TEST_F(SceneLoaderTest, EventCallsTheTargetMethodWithItsArg) {
    auto scene = load("Tree");
    ASSERT_TRUE(scene);
    auto* button = scene->find("OkButton")->getComponent<Clicker>();
    auto* controller = scene->find("Controller")->getComponent<Clicker>();
    ASSERT_TRUE(button && controller);
    EXPECT_EQ(controller->okCount, 0);  // binding calls nothing
    button->onClick.invoke();
    button->onClick.invoke();
    // Two invokes give a count of 2 and two entries of 3, so one invoke makes both bound calls,
    // okBtn and selectItemAt with the arg 3 from the file.
    EXPECT_EQ(controller->okCount, 2);
    EXPECT_EQ(controller->selected, (std::vector<int>{3, 3}));
    EXPECT_EQ(button->okCount, 0);    // the button's own method of that name is not the target
    EXPECT_EQ(controller->wired, 1);  // finding its methods did not run its wire() again
}

TEST_F(SceneLoaderTest, PrefabInstancesWithOverrides) {
    auto scene = load("Prefabs");
    ASSERT_TRUE(scene);

    GameObject* green = scene->find("Green");
    ASSERT_TRUE(green);
    expectVec(green->transform().localPosition, {1, 0, 0});
    EXPECT_EQ(spriteName(green), "dot");
    // Green shows the prefab's own values, which gives the base for judging what the overrides on
    // Blue changed.
    EXPECT_EQ(spriteName(green->findChild("Cap")), "cap");
    EXPECT_EQ(green->getComponent<BoxCollider2D>()->size, (Vec2{0.5f, 1.5f}));
    expectVec(green->findChild("Cap")->transform().localPosition, {0, 0.8f, 0});

    GameObject* blue = scene->find("Blue");
    ASSERT_TRUE(blue);
    EXPECT_FALSE(blue->activeSelf());
    expectVec(blue->transform().localEulerAngles, {0, 0, 90});
    EXPECT_EQ(spriteName(blue), "bar");
    EXPECT_EQ(spriteName(blue->findChild("Cap")), "dot");
    expectVec(blue->findChild("Cap")->transform().localPosition, {0, 2, 0});
    // The instance adds a component and a child of its own.
    ASSERT_TRUE(blue->getComponent<Marker>());
    EXPECT_EQ(blue->getComponent<Marker>()->label, "extra");
    // The prefab's Cap keeps index 0 and the instance's own Label comes after it at index 1, so
    // adding children does not renumber those of the prefab.
    ASSERT_EQ(blue->childCount(), 2u);
    EXPECT_EQ(blue->child(1)->name, "Label");
    EXPECT_EQ(blue->child(1)->getComponent<Link>()->target, scene->find("Green/Cap"));

    // A nested prefab: the scene's override reaches inside and beats the crate's own.
    GameObject* crate = scene->find("Crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(spriteName(scene->find("Crate/Inside/Cap")), "bar");
    expectVec(scene->find("Crate/Inside")->transform().localPosition, {0, 1, 0});

    // A variant: a prefab whose root is an instance of another, with its own changes.
    GameObject* variant = scene->find("Variant");
    ASSERT_TRUE(variant);
    EXPECT_EQ(spriteName(variant), "bar");
    EXPECT_EQ(spriteName(variant->findChild("Cap")), "cap");
    ASSERT_TRUE(variant->getComponent<Marker>());
    EXPECT_EQ(variant->getComponent<Marker>()->label, "variant");

    // "Type[n]" picks one of several components of a type; null takes back the prefab's value.
    GameObject* twins = scene->find("Twins");
    ASSERT_TRUE(twins);
    auto markers = twins->getComponentsInChildren<Marker>();
    ASSERT_EQ(markers.size(), 2u);
    // "none" is the default that Marker gives its label. A null override therefore leads back to
    // the component's default and not to an empty text, while speed keeps a value of its own.
    EXPECT_EQ(markers[0]->label, "none");
    EXPECT_FLOAT_EQ(markers[0]->speed, 3);
    EXPECT_EQ(markers[1]->label, "second");
    EXPECT_FLOAT_EQ(markers[1]->speed, 5);

    // The scene reaches objects inside its instances by path.
    auto* link = scene->find("Controller")->getComponent<Link>();
    EXPECT_EQ(link->target, scene->find("Blue/Cap"));
    EXPECT_EQ(link->targets, (std::vector<GameObject*>{green, blue, scene->find("Crate/Inside")}));
    ASSERT_EQ(link->looks.size(), 2u);
    EXPECT_EQ(link->looks[1], scene->find("Blue/Cap")->getComponent<Look>());
}

// Each of these instances has a child called Cap, so a reference looked up by name across the
// scene would be ambiguous or land in a neighbour. The pointers are compared with the Cap under
// the same root, in both directions. Crate/Inside covers an instance within another prefab, and
// Variant one that serves as a prefab's root.
TEST_F(SceneLoaderTest, PrefabReferencesStayInsideTheirOwnInstance) {
    auto scene = load("Prefabs");
    ASSERT_TRUE(scene);
    for (const char* name : {"Green", "Blue", "Variant", "Crate/Inside"}) {
        SCOPED_TRACE(name);
        GameObject* root = scene->find(name);
        ASSERT_TRUE(root);
        GameObject* cap = root->findChild("Cap");
        auto* link = root->getComponent<Link>();
        ASSERT_TRUE(link);
        EXPECT_EQ(link->target, cap);
        EXPECT_EQ(link->look, cap->getComponent<Look>());
        EXPECT_EQ(cap->getComponent<Link>()->target, root);  // "." is the prefab's root
    }
    // The outer prefab may reach into the instance nested inside it, even though the nested one
    // keeps its own references to itself.
    EXPECT_EQ(scene->find("Crate")->getComponent<Link>()->target, scene->find("Crate/Inside/Cap"));
}

TEST_F(SceneLoaderTest, PrefabAtRunTimeIsDetachedAndSelfContained) {
    std::string errors;
    auto bottle = loadPrefab("Bottle", errors);
    ASSERT_TRUE(bottle) << errors;
    EXPECT_EQ(bottle->name, "Bottle");
    // No parent and no container means that the object belongs to no scene yet, though its
    // internal references are already resolved.
    EXPECT_EQ(bottle->parent(), nullptr);
    EXPECT_EQ(bottle->container(), nullptr);
    EXPECT_EQ(bottle->getComponent<Link>()->target, bottle->findChild("Cap"));

    // Two copies never share their insides.
    auto second = loadPrefab("Bottle", errors);
    // The first bottle is still alive here, so a second load that handed out the same objects or
    // references would show up in the next check.
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getComponent<Link>()->target, second->findChild("Cap"));
}

TEST_F(SceneLoaderTest, PrefabAtRunTimeReachesTheSceneItIsMeantFor) {
    std::string errors;
    // Without a scene, its call to "Controller" has nothing to land on.
    EXPECT_FALSE(loadPrefab("OkButton", errors));
    EXPECT_NE(
        errors.find(
            "assets/prefabs/OkButton.json: /components/0/onClick/0/target: no object named 'Controller'"),
        std::string::npos)
        << errors;

    auto scene = load("Tree");
    ASSERT_TRUE(scene);
    // Passing the scene lets names that the prefab lacks be looked up there. The button is not
    // added to the scene, but its event already reaches the scene's Controller.
    auto button = loadPrefab("OkButton", errors, scene.get());
    ASSERT_TRUE(button) << errors;
    button->getComponent<Clicker>()->onClick.invoke();
    EXPECT_EQ(scene->find("Controller")->getComponent<Clicker>()->okCount, 1);
}

TEST_F(SceneLoaderTest, FixtureContentChecksClean) {
    EXPECT_EQ(checkAllContent(), std::vector<std::string>{});
    ::testing::internal::CaptureStdout();
    int code = runContentCheck();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // The counts are those of the fixture folder, so adding a scene or prefab there means changing
    // this text. OkButton gives no problem although it fails to load alone above, because the
    // check leaves references to a surrounding scene to the scenes that place the prefab.
    EXPECT_NE(out.find("2 scenes and 5 prefabs, 0 problems"), std::string::npos) << out;
}

TEST_F(SceneLoaderTest, LoaderPlugsIntoTheSceneManager) {
    SceneManager scenes;
    // The function is passed as it is, so its signature must go on matching what setLoader takes.
    scenes.setLoader(loadSceneFile);
    scenes.loadScene("Prefabs");
    // loadScene only asks for the change; the scene is looked at after finishPendingLoad has
    // carried it out and reported success.
    ASSERT_TRUE(scenes.finishPendingLoad());
    ASSERT_TRUE(scenes.activeScene());
    EXPECT_TRUE(scenes.activeScene()->find("Crate/Inside/Cap"));
}

}  // namespace
}  // namespace pm::testing
