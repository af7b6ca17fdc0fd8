// Every shipped scene on the screens the game is laid out for: 4:3 tablets, 16:9 and 21:9 phones, and
// a portrait phone, which gets the 4:3 picture between bars. Nothing the child taps or drags may sit
// under the banner band; backdrops fill every view; the UI stays on screen; and the art the child
// must see (the recycling point, the menu's doll) is in view and clear of the band.
//
// Panels and next buttons start hidden, so the checks lay every scene out with everything shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/screen_layout.h"
#include "platform/ads/banner_band.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/collider.h"
#include "platform/render/camera_framing.h"
#include "platform/render/recording_draw_context.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"
#include "stations/plastic/waste_plastic_collection_scene.h"
#include "support/game_test.h"

namespace pm::testing {
namespace {

// A box drawn in a sprite's SVG (its own user units, as in the file), in the world where the sprite
// stands now.
Bounds artBox(const SpriteRenderer& r, Vec2 from, Vec2 to) {
    std::ifstream file(AssetPaths::sprite(r.sprite->name));
    std::string svg, line;
    while (std::getline(file, line) && svg.find("viewBox") == std::string::npos) svg += line;
    std::smatch m;
    float vx = 0, vy = 0;
    if (std::regex_search(svg, m, std::regex(R"re(viewBox="\s*(-?[\d.]+)\s+(-?[\d.]+))re")))
        vx = std::stof(m[1]), vy = std::stof(m[2]);
    const Bounds b = r.bounds();
    const float kx = b.size().x / r.sprite->widthPx, ky = b.size().y / r.sprite->heightPx;
    // SVG rows run downwards from the canvas top.
    return {{b.min.x + (from.x - vx) * kx, b.max.y - (to.y - vy) * ky, 0},
            {b.min.x + (to.x - vx) * kx, b.max.y - (from.y - vy) * ky, 0}};
}

class ScreenFramingTest : public GameTest {
  protected:
    ScreenFramingTest() : GameTest(setup()) {}
    void TearDown() override {
        GameTest::TearDown();
        Screen::setSize(1920, 1080);
    }

    static void useScreen(const Aspect& a) {
        Vec2 p = pictureOf(a);
        Screen::setSize(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static Rect band(Vec2 screen) {
        float h = bannerBandHeight(screen);
        return {0, screen.y - h, screen.x, h};
    }

  private:
    static GameTestSetup setup() {
        GameTestSetup s;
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
const CameraPath kPaths[] = {{"2.WastePlasticCollectionScene", 20.27f}, {"13.DeliveryToShopScene", 18.25f}};

TEST_F(ScreenFramingTest, BackdropsFillEveryView) {
    for (const std::string& name : shippedScenes()) {
        Scene& scene = open(name);
        std::vector<Bounds> backdrops;
        for (SpriteRenderer* s : scene.root().getComponentsInChildren<SpriteRenderer>())
            if (s->sortingLayer == "Background" && s->sprite) backdrops.push_back(s->bounds());
        Transform& cam = Camera::main()->transform();
        const Vec3 opening = cam.position();
        float toX = opening.x;
        for (const CameraPath& p : kPaths)
            if (name == p.scene) toX = p.toX;
        for (const Aspect& a : kAspects) {
            const Vec2 screen = pictureOf(a);
            for (float x = opening.x;; x = std::min(x + 0.25f, toX)) {
                cam.setPosition({x, opening.y, opening.z});
                Bounds view = Camera::main()->viewBounds(screen.x, screen.y);
                std::string bare;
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
    float x = t.position().x;
    while (x <= 3.18f) x = x + 0.1f;
    t.setPosition({x, t.position().y, 0});  // where it stops for loading; the camera has not moved
    Bounds parked = truck.getComponentsInChildren<SpriteRenderer>().front()->bounds();
    for (SpriteRenderer* s : truck.getComponentsInChildren<SpriteRenderer>()) {
        parked.encapsulate(s->bounds().min);
        parked.encapsulate(s->bounds().max);
    }
    for (const Aspect& a : kAspects) {
        const Vec2 screen = pictureOf(a);
        const Rect whole{0, 0, screen.x, screen.y};
        for (GameObject* b : station->arrayOfBottlesToDrag)
            EXPECT_TRUE(inside(onScreen(b->getComponent<SpriteRenderer>()->bounds(), screen), whole))
                << a.name << ": " << b->name;
        EXPECT_TRUE(inside(onScreen(parked, screen), whole))
            << a.name << ": the parked truck " << describe(onScreen(parked, screen));
    }
}

}  // namespace
}  // namespace pm::testing
