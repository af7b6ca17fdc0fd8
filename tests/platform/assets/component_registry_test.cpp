#include "platform/assets/component_registry.h"

#include <gtest/gtest.h>

#include "platform/core/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace pm {
namespace {

struct Gauge : Cloneable<Gauge> {
    int level = 0;
};
struct Dial : Cloneable<Dial> {};

TEST(ComponentRegistry, CreatesByNameAndNamesTypesForErrors) {
    ComponentRegistry r;
    r.add<Gauge>("Gauge");
    auto made = r.create("Gauge");
    ASSERT_TRUE(made);
    EXPECT_TRUE(dynamic_cast<Gauge*>(made.get()));
    EXPECT_FALSE(r.create("gauge"));  // names are exact
    EXPECT_FALSE(r.create("Dial"));
    EXPECT_TRUE(r.contains("Gauge"));
    EXPECT_EQ(r.nameOf(typeid(Gauge)), "Gauge");
    // Types without a registered name still read well: no namespaces, no mangling.
    EXPECT_EQ(r.nameOf(typeid(Dial)), "Dial");
    EXPECT_EQ(r.nameOf(typeid(Collider2D)), "Collider2D");
}

TEST(ComponentRegistry, RegisteringANameAgainReplacesIt) {
    ComponentRegistry r;
    r.add<Gauge>("Thing");
    r.add<Dial>("Thing");
    EXPECT_TRUE(dynamic_cast<Dial*>(r.create("Thing").get()));
    EXPECT_EQ(r.nameOf(typeid(Dial)), "Thing");
    EXPECT_EQ(r.nameOf(typeid(Gauge)), "Gauge");  // no longer registered: its C++ name
    EXPECT_EQ(r.names(), std::vector<std::string>{"Thing"});
}

TEST(ComponentRegistry, PlatformComponents) {
    ComponentRegistry r;
    registerPlatformComponents(r);
    EXPECT_EQ(r.names(),
              (std::vector<std::string>{"BoxCollider2D", "CircleCollider2D", "PolygonCollider2D"}));
    // The camera is a render component, registered with the render layer.
    registerRenderComponents(r);
    EXPECT_TRUE(dynamic_cast<Camera*>(r.create("Camera").get()));
    EXPECT_EQ(r.nameOf(typeid(PolygonCollider2D)), "PolygonCollider2D");
    EXPECT_EQ(&ComponentRegistry::instance(), &ComponentRegistry::instance());
}

}  // namespace
}  // namespace pm
