// The two truck stations' scenes against the numbers their controllers use: where the truck stops, where
// bottles land, how far the camera travels. A scene that loads fine can still park the truck off the
// road, drop bottles into the cab or pan the camera past the end of its backdrop.
#include <algorithm>

#include "platform/autoplay/solver_registry.h"
#include "platform/core/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_rect.h"
#include "stations/plastic/waste_plastic_collection_scene.h"
#include "stations/shipping/delivery_to_shop_scene.h"
#include "stations/station_test_support.h"
#include "support/sprite_art.h"

namespace pm::testing {
namespace {

struct Aspect {
    const char* name;
    int width, height;
};
// Phones from 16:9 to 21:9, and a 4:3 tablet where everything the child must touch still shows.
const Aspect kWide[] = {{"16:9", 1920, 1080}, {"21:9", 2520, 1080}};
const Aspect kAll[] = {{"4:3", 1440, 1080}, {"16:9", 1920, 1080}, {"21:9", 2520, 1080}};

// Bands of the street backdrops (1000 px high, centred at y 0): pavement and road top edge.
constexpr float kPavementTop = -0.88f, kPavementBottom = -1.78f, kRoadTop = -2.0f, kCentreLine = -3.12f;

Bounds spritesOf(GameObject& root) {
    auto sprites = root.getComponentsInChildren<SpriteRenderer>();
    Bounds b = sprites.at(0)->bounds();
    for (SpriteRenderer* s : sprites) {
        b.encapsulate(s->bounds().min);
        b.encapsulate(s->bounds().max);
    }
    return b;
}
bool inside(const Bounds& inner, const Bounds& outer) {
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
           inner.max.y <= outer.max.y;
}
std::string describe(const Bounds& b) {
    std::string text = "[";
    text += std::to_string(b.min.x) + ", " + std::to_string(b.max.x) + "] x [";
    text += std::to_string(b.min.y) + ", " + std::to_string(b.max.y) + "]";
    return text;
}
Bounds viewAt(float cameraX, const Aspect& a) {
    Camera* cam = Camera::main();
    Vec3 p = cam->transform().position();
    cam->transform().setPosition({cameraX, p.y, p.z});
    Bounds v = cam->viewBounds(static_cast<float>(a.width), static_cast<float>(a.height));
    cam->transform().setPosition(p);
    return v;
}
float firstPast(float x, float limit, float step) {
    while (x <= limit) x = x + step;
    return x;
}

using TruckStationsLayoutTest = StationTest;

TEST_F(TruckStationsLayoutTest, StreetCollectionPoint) {
    Scene& scene = open("2.WastePlasticCollectionScene");
    auto* station = findInScene<WastePlasticCollectionScene>(scene);
    ASSERT_NE(station, nullptr);
    GameObject& truck = *station->truck;
    const Bounds street = spritesOf(*scene.find("Street"));
    const float cameraStart = Camera::main()->transform().position().x;

    // The street is there wherever the camera goes: the bottles, the loaded truck, the way out.
    for (const Aspect& a : kWide)
        for (float x = cameraStart; x <= 20.21f + 0.06f; x += 0.5f)
            EXPECT_TRUE(inside(viewAt(x, a), street)) << a.name << " at camera x " << x;

    for (const Aspect& a : kAll) {
        const Bounds view = viewAt(cameraStart, a);
        for (GameObject* b : station->arrayOfBottlesToDrag)
            EXPECT_TRUE(inside(b->getComponent<SpriteRenderer>()->bounds(), view))
                << a.name << ": " << b->name;
    }
    for (GameObject* b : station->arrayOfBottlesToDrag) {
        float bottom = b->getComponent<SpriteRenderer>()->bounds().min.y;
        EXPECT_LE(bottom, kPavementTop) << b->name << " stands on the pavement";
        EXPECT_GE(bottom, kPavementBottom) << b->name;
    }
    EXPECT_LT(spritesOf(truck).max.x, viewAt(cameraStart, kWide[1]).min.x) << "the truck starts out of sight";

    // Parked at the collection point.
    Transform& t = truck.transform();
    t.setPosition({firstPast(t.position().x, 3.18f, 0.1f), t.position().y, 0});
    const Bounds body = spritesOf(truck);
    const Bounds area = station->truckBack->getComponent<PolygonCollider2D>()->bounds();
    for (const Aspect& a : kAll) {
        EXPECT_TRUE(inside(body, viewAt(cameraStart, a)))
            << a.name << ": the parked truck " << describe(body);
        EXPECT_TRUE(inside(area, viewAt(cameraStart, a)))
            << a.name << ": the loading area " << describe(area);
    }
    // No lamp of the street stands behind the truck where it rests, its head topping the cab's roof:
    // parked for loading, and where it waits for the last firework (truck and camera move together
    // from the loaded view until the camera reaches the end of the street).
    Bounds waiting = body;
    {
        const Vec3 parkedAt = t.position();
        float x = parkedAt.x;
        for (float cam = 9.19f; cam < 20.21f; cam = cam + 0.06f) x = x + 0.1f;
        t.setPosition({x, parkedAt.y, 0});
        waiting = spritesOf(truck);
        t.setPosition(parkedAt);
    }
    int lamps = 0;
    for (SpriteRenderer* segment : scene.find("Street")->getComponentsInChildren<SpriteRenderer>())
        for (float x : lampsIn(*segment)) {
            ++lamps;
            for (const Bounds& rest : {body, waiting})
                EXPECT_TRUE(lampClearOf(x, rest)) << "a lamp of " << segment->sprite->name << " at x " << x
                                                  << " behind the truck " << describe(rest);
        }
    EXPECT_GE(lamps, 3) << "the street's lamps were not found in its art";
    for (const char* wheel : {"WheelBack", "WheelFront"}) {
        float tyre = truck.findChild(wheel)->getComponent<SpriteRenderer>()->bounds().min.y;
        EXPECT_LE(tyre, kRoadTop) << wheel << " on the road";
        EXPECT_GT(tyre, kCentreLine) << wheel << " in the far lane";
    }
    for (Vec3 hint : {Vec3{2.19f, -0.79f, 0}, Vec3{2.19f, -0.48f, 0}})
        EXPECT_TRUE(body.contains(hint)) << "the hint hand points at the truck";
    EXPECT_TRUE(area.contains(station->truckBack->transform().transformPoint({-0.813f, -0.094f, 0})));
    EXPECT_TRUE(area.contains(station->truckBack->transform().transformPoint({0.851f, -0.094f, 0})));

    // A bottle landing anywhere in its range sits in the bed: between the bed's back corner and the
    // cab, its bottom hidden by the front panel and its top showing over the rim.
    const Bounds bed = station->truckBack->findChild("Panel")->getComponent<SpriteRenderer>()->bounds();
    const float bedLeft = truck.findPath("Body/BedBack")->getComponent<SpriteRenderer>()->bounds().min.x;
    const float cabLeft = truck.findPath("Body/Cab")->getComponent<SpriteRenderer>()->bounds().min.x;
    for (GameObject* b : station->arrayOfBottlesToDrag) {
        Vec3 size = b->getComponent<SpriteRenderer>()->bounds().size() * (0.5f / b->transform().localScale.x);
        for (float r : {-0.813f, 0.851f}) {
            Vec3 c = station->truckBack->transform().transformPoint({r, -0.094f, 0});
            Bounds landed = Bounds::fromCenterSize(c, size);
            EXPECT_GT(landed.min.x, bedLeft) << b->name << " at " << r;
            EXPECT_LT(landed.max.x, cabLeft) << b->name << " at " << r;
            EXPECT_LT(landed.min.y, bed.max.y - 0.2f) << b->name << " sits in the bed";
            EXPECT_GT(landed.max.y, bed.max.y + 0.1f) << b->name << " shows over the rim";
        }
    }
}

TEST_F(TruckStationsLayoutTest, RoadToTheToyShop) {
    Scene& scene = open("13.DeliveryToShopScene");
    auto* station = findInScene<DeliveryToShopScene>(scene);
    ASSERT_NE(station, nullptr);
    GameObject& truck = *station->truck;
    const Bounds road = spritesOf(*scene.find("Road"));
    Transform& t = truck.transform();
    const float startX = t.position().x, cameraStart = Camera::main()->transform().position().x;

    int frames = 0;
    for (float x = startX; x <= 18.17f; x = x + 0.1f) ++frames;
    const float cameraAtArrival = cameraStart + 0.06f * frames;
    for (const Aspect& a : kWide) {
        for (float x = cameraStart; x <= 18.25f + 0.25f; x += 0.25f)
            EXPECT_TRUE(inside(viewAt(std::min(x, 18.25f), a), road)) << a.name << " at camera x " << x;
        EXPECT_TRUE(inside(spritesOf(truck), viewAt(cameraStart, a)))
            << a.name << ": the truck waits in sight";
    }

    t.setPosition({firstPast(startX, 18.17f, 0.1f), t.position().y, 0});
    const Bounds parked = spritesOf(truck);
    for (const Aspect& a : kAll) {
        EXPECT_TRUE(inside(parked, viewAt(cameraAtArrival, a))) << a.name << " at arrival";
        EXPECT_TRUE(inside(parked, viewAt(18.25f, a))) << a.name << " at the shop";
    }

    // The end panel leaves the truck at the shop in view above it.
    station->finalButtonPanel->setActive(true);
    Camera::main()->transform().setPosition({18.25f, 0, -10});
    for (const Aspect& a : kAll) {
        StationScreen size(a.width, a.height);
        Rect panel = station->finalButtonPanel->getComponent<UiRect>()->screenRect();
        float wheels = Camera::main()->worldToScreen(parked.min).y;
        EXPECT_LE(panel.y + panel.h, wheels + 2) << a.name << ": the panel covers the truck";
        EXPECT_GE(panel.x, 0) << a.name;
        EXPECT_LE(panel.x + panel.w, static_cast<float>(a.width)) << a.name;
    }
}

}  // namespace
}  // namespace pm::testing
