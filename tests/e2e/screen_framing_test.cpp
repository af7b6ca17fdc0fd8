// Every shipped scene on the screens the game is laid out for: 4:3 tablets, 16:9 and 21:9 phones, and
// a portrait phone, which gets the 4:3 picture between bars. Nothing the child taps or drags may sit
// under the banner band; backdrops fill every view; the UI stays on screen; and the art the child
// must see (the recycling point, the menu's doll, the toy shop at the end) is in view and clear of the
// band.
//
// Panels and next buttons start hidden, so the checks lay every scene out with everything shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/screen_layout.h"
#include "platform/ads/banner_band.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/collider.h"
#include "platform/render/camera_framing.h"
#include "platform/render/recording_draw_context.h"
#include "platform/render/sprite_mesh_instance.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "stations/plastic/waste_plastic_collection_scene.h"
#include "stations/shipping/delivery_to_shop_scene.h"
#include "support/game_test.h"
#include "support/sprite_art.h"

namespace pm::testing {
namespace {

class ScreenFramingTest : public GameTest {
  protected:
    // setup() has to be static, because it runs before the base class is constructed.
    ScreenFramingTest() : GameTest(setup()) {}
    void TearDown() override {
        GameTest::TearDown();
        // The screen size is shared by the whole process, so the next test must not inherit the
        // last aspect tried here.
        Screen::setSize(1920, 1080);
    }

    static void useScreen(const Aspect& a) {
        Vec2 p = pictureOf(a);
        Screen::setSize(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static Rect band(Vec2 screen) {
        // The strip along the top: with y growing upwards it starts at the screen height less the
        // band's own height.
        float h = bannerBandHeight(screen);
        return {0, screen.y - h, screen.x, h};
    }

  private:
    static GameTestSetup setup() {
        GameTestSetup s;
        // The real asset folder and the file loader, so the tests measure the scenes as they ship.
        s.assetRoot = PLAYMILL_ASSET_DIR;
        s.prefsTag = "framing";
        s.loader = loadSceneFile;
        return s;
    }
};

TEST_F(ScreenFramingTest, NothingTheChildTouchesSitsUnderTheBannerBand) {
    for (const std::string& name : shippedScenes()) {
        Scene& scene = open(name);
        AllShown shown(scene.root());
        for (const Aspect& a : kAspects) {
            useScreen(a);
            const Vec2 screen = pictureOf(a);
            const Rect top = band(screen);
            for (const Placed& p : laidOut(scene, screen)) {
                if (!p.object->getComponent<Button>()) continue;
                EXPECT_FALSE(overlaps(p.screen, top))
                    << name << " at " << a.name << ": button " << pathOf(*p.object) << " "
                    << describe(p.screen) << " reaches into the band below y " << top.y;
            }
            // Colliders belong to no canvas, so they are checked apart from the buttons, through
            // the camera where the scene opens.
            for (Collider2D* c : scene.root().getComponentsInChildren<Collider2D>(true)) {
                Rect r = onScreen(c->bounds(), screen);
                EXPECT_FALSE(overlaps(r, top))
                    << name << " at " << a.name << ": collider of " << pathOf(c->gameObject()) << " "
                    << describe(r) << " reaches into the band below y " << top.y;
            }
        }
    }
}

TEST_F(ScreenFramingTest, TheSimulatedBannerIsExactlyTheBandHigh) {
    for (const Aspect& a : kAspects) {
        // Set up anew for each aspect, so that every banner is drawn at the size of its own
        // screen. This test ties bannerBandHeight, on which the other checks rely, to what is
        // really drawn.
        SimulatedAds& ads = installAds({});
        auto banner = ads.createBanner("unit", BannerPosition::Top);
        banner->load({});
        ads.update(10, engine().input);
        banner->show();
        RecordingDrawContext ctx;
        ctx.size = pictureOf(a);
        ads.draw(ctx);
        ASSERT_FALSE(ctx.calls.empty()) << a.name;
        const Rect drawn = ctx.calls.front().px;  // the banner's own background
        EXPECT_FLOAT_EQ(drawn.h, bannerBandHeight(ctx.size)) << a.name;
        // The top edge of the screen is at y = height, so the banner's upper side must come out
        // there.
        EXPECT_FLOAT_EQ(drawn.y + drawn.h, ctx.size.y) << a.name << ": along the top";
        EXPECT_FLOAT_EQ(drawn.w, ctx.size.x) << a.name;
        // Measured like the UI: the same 100 reference pixels whatever the screen's shape.
        EXPECT_FLOAT_EQ(drawn.h / Canvas::scaleFor(ctx.size, Canvas::ScaleMode::Expand, 0),
                        kBannerBandReference)
            << a.name;
        banner.reset();
    }
}

// The cameras that move: from where the scene opens to the furthest their stations take them.
struct CameraPath {
    const char* scene;
    float toX;
};
// Scenes not listed are checked only where their camera opens. The numbers are written out here,
// not read from the stations, so they must follow any change to how far a station moves its
// camera.
const CameraPath kPaths[] = {{"2.WastePlasticCollectionScene", 20.27f}, {"13.DeliveryToShopScene", 18.25f}};

TEST_F(ScreenFramingTest, BackdropsFillEveryView) {
    for (const std::string& name : shippedScenes()) {
        Scene& scene = open(name);
        std::vector<Bounds> backdrops;
        // Only sprites with art on the Background layer count as backdrop; a gap hidden by some
        // other layer still fails.
        for (SpriteRenderer* s : scene.root().getComponentsInChildren<SpriteRenderer>())
            if (s->sortingLayer == "Background" && s->sprite) backdrops.push_back(s->bounds());
        Transform& cam = Camera::main()->transform();
        const Vec3 opening = cam.position();
        float toX = opening.x;
        for (const CameraPath& p : kPaths)
            if (name == p.scene) toX = p.toX;
        for (const Aspect& a : kAspects) {
            const Vec2 screen = pictureOf(a);
            // Steps the camera by a quarter unit, and std::min makes the last step land exactly on
            // toX: from 0 to 0.6 it checks 0, 0.25, 0.5 and 0.6. The exit comes after the check at
            // the bottom, so toX itself is tested, and a camera that stays put is tested once.
            for (float x = opening.x;; x = std::min(x + 0.25f, toX)) {
                cam.setPosition({x, opening.y, opening.z});
                Bounds view = Camera::main()->viewBounds(screen.x, screen.y);
                std::string bare;
                // Samples the view on a grid of 33 by 17 points, its edges included, and stops at
                // the first one no backdrop covers. Asking for any backdrop at each point lets
                // several of them tile the view side by side.
                for (int i = 0; i <= 32 && bare.empty(); ++i)
                    for (int j = 0; j <= 16 && bare.empty(); ++j) {
                        Vec3 p{view.min.x + view.size().x * static_cast<float>(i) / 32,
                               view.min.y + view.size().y * static_cast<float>(j) / 16, 0};
                        if (std::none_of(backdrops.begin(), backdrops.end(),
                                         [&](const Bounds& b) { return b.contains(p); }))
                            bare.append("(")
                                .append(std::to_string(p.x))
                                .append(", ")
                                .append(std::to_string(p.y))
                                .append(")");
                    }
                EXPECT_EQ(bare, "") << name << " at " << a.name << ", camera x " << x << ": no backdrop";
                if (x >= toX) break;
            }
        }
        cam.setPosition(opening);
    }
}

TEST_F(ScreenFramingTest, ScreenSpaceUiStaysOnScreen) {
    for (const std::string& name : shippedScenes()) {
        Scene& scene = open(name);
        AllShown shown(scene.root());
        for (const Aspect& a : kAspects) {
            const Vec2 screen = pictureOf(a);
            const Rect whole{0, 0, screen.x, screen.y};
            for (const Placed& p : laidOut(scene, screen)) {
                const GameObject& o = *p.object;
                // Plain containers may reach past the screen without the player noticing, so only
                // objects that draw or can be tapped are held to it. World canvases are left out
                // too, since they move out of view with the camera.
                bool seen = o.getComponent<Image>() || o.getComponent<Text>() || o.getComponent<Button>();
                if (!p.screenSpace || !seen) continue;
                EXPECT_TRUE(inside(p.screen, whole))
                    << name << " at " << a.name << ": " << pathOf(o) << " " << describe(p.screen);
            }
        }
    }
}

// Art the child must see: a box of a sprite's SVG, in the file's own coordinates.
struct KeyArt {
    const char* scene;
    // The path below the scene root, in the form pathOf prints.
    const char* object;  // carries the sprite
    const char* what;
    Vec2 from, to;
};
const KeyArt kKeyArt[] = {
    {"1.MainScene", "Backdrop", "the doll on the gate", {1125, 76}, {1275, 285}},
    {"1.MainScene", "Backdrop", "the sun", {1322, 112}, {1468, 258}},
    {"2.WastePlasticCollectionScene", "Street/Street0", "the recycling point", {111, 211}, {589, 667}},
    {"11.PackingDollScene", "PackingMachine", "the packing machine", {0, 0}, {410, 540}},
    {"12.LoadingDollToTruckScene", "BoxToPutIn", "the shipping carton", {0, 0}, {360, 320}},
    {"12.LoadingDollToTruckScene", "Truck/Body/Cab", "the truck", {0, 0}, {260, 260}},
};

TEST_F(ScreenFramingTest, KeyArtIsInViewClearOfTheBandAndUnderNoButton) {
    for (const KeyArt& art : kKeyArt) {
        open(art.scene);
        const SpriteRenderer* sprite = object(art.object).getComponent<SpriteRenderer>();
        ASSERT_TRUE(sprite && sprite->sprite) << art.scene << ": " << art.object;
        const Bounds box = artBox(*sprite, art.from, art.to);
        for (const Aspect& a : kAspects) {
            const Vec2 screen = pictureOf(a);
            const Rect r = onScreen(box, screen);
            EXPECT_TRUE(inside(r, {0, 0, screen.x, screen.y}))
                << art.scene << " at " << a.name << ": " << art.what << " " << describe(r);
            EXPECT_FALSE(overlaps(r, band(screen)))
                << art.scene << " at " << a.name << ": " << art.what << " under the banner";
            Screen::setSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
            for (const Placed& p : laidOut(*engine().scenes.activeScene(), screen)) {
                if (!p.screenSpace || !p.object->getComponent<Button>() || !p.object->activeInHierarchy())
                    continue;
                EXPECT_FALSE(overlaps(r, p.screen))
                    << art.scene << " at " << a.name << ": " << art.what << " under " << pathOf(*p.object);
            }
        }
        Screen::setSize(1920, 1080);
    }
}

TEST_F(ScreenFramingTest, StationOneShowsItsBottlesAndTheParkedTruckFromTheStart) {
    open("2.WastePlasticCollectionScene");
    auto* station = object("Controller").getComponent<WastePlasticCollectionScene>();
    ASSERT_NE(station, nullptr);
    GameObject& truck = *station->truck;
    Transform& t = truck.transform();
    // Moves on in steps of 0.1 until x is past 3.18, so the stop is the first step beyond that
    // mark and not the mark itself: from 3.0 it goes through 3.1 and ends at about 3.2.
    float x = t.position().x;
    while (x <= 3.18f) x = x + 0.1f;
    t.setPosition({x, t.position().y, 0});  // where it stops for loading; the camera has not moved
    // The box starts from a real sprite, so the truck needs at least one, and then grows over all
    // its parts; the parked truck is judged as a whole.
    Bounds parked = truck.getComponentsInChildren<SpriteRenderer>().front()->bounds();
    for (SpriteRenderer* s : truck.getComponentsInChildren<SpriteRenderer>()) {
        parked.encapsulate(s->bounds().min);
        parked.encapsulate(s->bounds().max);
    }
    for (const Aspect& a : kAspects) {
        const Vec2 screen = pictureOf(a);
        const Rect whole{0, 0, screen.x, screen.y};
        // Each bottle must carry its own SpriteRenderer, whose bounds are read without a check.
        for (GameObject* b : station->arrayOfBottlesToDrag)
            EXPECT_TRUE(inside(onScreen(b->getComponent<SpriteRenderer>()->bounds(), screen), whole))
                << a.name << ": " << b->name;
        EXPECT_TRUE(inside(onScreen(parked, screen), whole))
            << a.name << ": the parked truck " << describe(onScreen(parked, screen));
    }
}

// The toy shop at the end of the road, as painted in its backdrop segment: what the child must see
// once the truck has parked and the end panel is up.
struct ShopArt {
    const char* what;
    Vec2 from, to;
};
const ShopArt kShopArt[] = {
    {"the teddy sign", {535, 115}, {665, 245}},
    {"the shop window", {77, 417}, {287, 587}},
    {"the shop door", {1002, 491}, {1126, 596}},
};

// Everything drawn under an object, sprites and meshes alike.
Bounds spritesUnder(GameObject& root) {
    std::vector<Bounds> boxes;
    for (SpriteRenderer* s : root.getComponentsInChildren<SpriteRenderer>()) boxes.push_back(s->bounds());
    for (SpriteMeshInstance* m : root.getComponentsInChildren<SpriteMeshInstance>())
        boxes.push_back(m->bounds());
    Bounds b = boxes.at(0);
    for (const Bounds& box : boxes) {
        b.encapsulate(box.min);
        b.encapsulate(box.max);
    }
    return b;
}

TEST_F(ScreenFramingTest, TheToyShopShowsBesideTheTruckAndAboveTheEndPanel) {
    Scene& scene = open("13.DeliveryToShopScene");
    auto* station = object("Controller").getComponent<DeliveryToShopScene>();
    ASSERT_NE(station, nullptr);
    Transform& truck = station->truck->transform();
    const Bounds waiting = spritesUnder(*station->truck);
    float x = truck.position().x;
    while (x <= DeliveryToShopScene::kArrivalX) x = x + DeliveryToShopScene::kTruckStep;
    truck.setPosition({x, truck.position().y, 0});
    const Bounds parked = spritesUnder(*station->truck);

    // No lamp of the road stands behind the truck, its head over the cab or the bed, where it waits
    // for the first press or where it parks at the shop.
    int lamps = 0;
    for (SpriteRenderer* segment : object("Road").getComponentsInChildren<SpriteRenderer>())
        for (float lamp : lampsIn(*segment)) {
            ++lamps;
            for (const Bounds& rest : {waiting, parked})
                EXPECT_TRUE(lampClearOf(lamp, rest))
                    << "a lamp of " << segment->sprite->name << " at x " << lamp
                    << " behind the truck from x " << rest.min.x << " to " << rest.max.x;
        }
    EXPECT_GE(lamps, 3) << "the road's lamps were not found in its art";

    // The truck drives past the shop window: it draws over the dolls standing in it.
    auto key = [](const Drawable& d) { return std::pair{d.sortingLayerIndex(), d.sortingOrder}; };
    auto truckBody = station->truck->getComponentsInChildren<SpriteRenderer>();
    const auto lowest = key(**std::min_element(truckBody.begin(), truckBody.end(),
                                               [&](auto* a, auto* b) { return key(*a) < key(*b); }));
    for (GameObject* doll : station->shopWindowDolls)
        for (SpriteMeshInstance* part : doll->getComponentsInChildren<SpriteMeshInstance>())
            EXPECT_LT(key(*part), lowest) << pathOf(part->gameObject()) << " draws over the truck";

    // At the shop: its sign, window, door and the dolls in the window in view, clear of the banner
    // band, the parked truck and the end panel with its buttons.
    const Vec3 opening = Camera::main()->transform().position();
    Camera::main()->transform().setPosition({DeliveryToShopScene::kShopCameraX, opening.y, opening.z});
    station->finalButtonPanel->setActive(true);
    const SpriteRenderer& shop = *object("Road/Road2").getComponent<SpriteRenderer>();
    std::vector<std::pair<std::string, Bounds>> mustSee;
    for (const ShopArt& art : kShopArt) mustSee.emplace_back(art.what, artBox(shop, art.from, art.to));
    for (GameObject* doll : station->shopWindowDolls) mustSee.emplace_back(doll->name, spritesUnder(*doll));
    for (const Aspect& a : kAspects) {
        useScreen(a);
        const Vec2 screen = pictureOf(a);
        const Rect truckOnScreen = onScreen(parked, screen);
        std::vector<Placed> panel;
        for (const Placed& p : laidOut(scene, screen))
            if (pathOf(*p.object).rfind("FinalPanel", 0) == 0 && p.object->activeInHierarchy())
                panel.push_back(p);
        ASSERT_FALSE(panel.empty()) << a.name << ": no end panel laid out";
        for (const auto& [what, box] : mustSee) {
            const Rect r = onScreen(box, screen);
            EXPECT_TRUE(inside(r, {0, 0, screen.x, screen.y}))
                << a.name << ": " << what << " " << describe(r);
            EXPECT_FALSE(overlaps(r, band(screen))) << a.name << ": " << what << " under the banner";
            EXPECT_FALSE(overlaps(r, truckOnScreen)) << a.name << ": " << what << " behind the parked truck";
            for (const Placed& p : panel)
                EXPECT_FALSE(overlaps(r, p.screen))
                    << a.name << ": " << what << " under " << pathOf(*p.object);
        }
    }
    Camera::main()->transform().setPosition(opening);
}

}  // namespace
}  // namespace pm::testing
