/*
 * Checks the order in which things reach the screen: world sprites by layer, order and hierarchy,
 * then UI, overlay and advertising. Scenes are built in code and go through a real SceneManager
 * load before anything is drawn. Two tests draw into a RecordingDrawContext and compare the sprite
 * names in call order; the other renders with SdlRenderer into a software target and reads pixels
 * back. UI and advertising passes are registered with RenderPasses itself rather than with a
 * scene, so the test that adds them also has to remove them.
 */
#include <gtest/gtest.h>

#include "platform/core/scene_manager.h"
#include "platform/render/overlay.h"
#include "platform/render/recording_draw_context.h"
#include "platform/render/render_passes.h"
#include "platform/render/sprite_mesh_instance.h"
#include "render_test_support.h"

namespace pm {
namespace {

using test::fixtureSprite;

// A scene built in code, loaded the way the game loads scenes.
struct LiveScenes {
    SceneManager scenes;
    // The loader has to be in place before loadScene asks for a scene, and finishPendingLoad
    // completes that request. A test can therefore use activeScene() as soon as the constructor
    // returns.
    explicit LiveScenes(std::function<void(Scene&)> build) {
        scenes.setLoader([build](const std::string& name, std::string&) {
            auto s = std::make_unique<Scene>(name);
            build(*s);
            return s;
        });
        scenes.loadScene("Test");
        scenes.finishPendingLoad();
    }
};

// A sprite with only a name and a size of 100 × 100 px. That is enough for a recording context,
// where the name identifies the call.
SpriteRef named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->widthPx = s->heightPx = 100;
    return s;
}

// Adds a named child with a sprite renderer and returns it, so further children can be hung below
// it. The sprite carries the object's name, which is how a recorded call is traced back to its
// object.
GameObject& drawn(GameObject& parent, const std::string& name, const std::string& layer, int order) {
    auto& o = parent.addChild(std::make_unique<GameObject>(name));
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = named(name);
    r.sortingLayer = layer;
    r.sortingOrder = order;
    return o;
}

std::vector<std::string> spriteNames(const RecordingDrawContext& ctx) {
    std::vector<std::string> out;
    for (auto& c : ctx.calls) out.push_back(c.sprite);
    return out;
}

TEST(DrawOrder, LayerThenOrderThenHierarchyWithTheKeepAliveSetFirst) {
    LiveScenes live([](Scene& s) {
        GameObject& root = s.root();
        // Layer is compared before order: this one has the lowest order of all but is expected
        // last, while bg with order 99 is expected first.
        drawn(root, "fg", "Foreground", -50);
        GameObject& a = drawn(root, "a", "Default", 0);
        drawn(a, "a.child", "Default", 0);  // after its parent: pre-order
        drawn(root, "behind", "Default", -1);
        drawn(root, "bg", "Background", 99);
        drawn(root, "lower", "default", 0);  // the game's lowercase name is Default
        drawn(root, "kept", "Default", 0);
        GameObject& off = drawn(root, "inactive", "Effects", 0);
        drawn(off, "under.inactive", "Effects", 0);
        // Only the parent is switched off. The child stays active itself and must still not be
        // drawn.
        off.setActive(false);
        // The last component is the SpriteRenderer that drawn has just added. Here the object
        // stays active and only its renderer is off.
        drawn(root, "disabled", "Effects", 0).components().back()->setEnabled(false);
        // Sprite meshes are sorted in one list with the sprite renderers, so this must land
        // between the Default and Foreground sprites.
        GameObject& mesh = root.addChild(std::make_unique<GameObject>("mesh"));
        auto& m = mesh.addComponent<SpriteMeshInstance>();
        m.spriteMesh = named("mesh");
        m.sortingLayer = "Character_Layer";
    });
    // Possible only after the load, since it needs the live object. It is the last of the Default
    // sprites at order 0 in the hierarchy, yet must come out before a; behind still precedes it,
    // because order -1 outranks being kept alive.
    live.scenes.keepAlive(*live.scenes.activeScene()->find("kept"));

    RecordingDrawContext ctx;
    RenderPasses::drawWorld(ctx, live.scenes);
    EXPECT_EQ(spriteNames(ctx),
              (std::vector<std::string>{"bg", "behind", "kept", "a", "a.child", "lower", "mesh", "fg"}));
}

TEST(DrawOrder, LaterLayersCoverEarlierOnesInPixels) {
    test::SoftwareTarget target(200, 100);
    SdlRenderer renderer(target.renderer(), test::synchronousRendering());
    SpriteRef white = fixtureSprite("white");  // 0.64 units square
    ASSERT_TRUE(white);
    LiveScenes live([&](Scene& s) {
        auto& cam = s.root().addChild(std::make_unique<GameObject>("Camera"));
        // The view is twice the size in height: 2 units over 100 rows gives 50 px per unit, and x
        // 0 falls on column 100.
        cam.addComponent<Camera>().orthographicSize = 1;  // 50 px per unit
        auto add = [&](const char* name, Color c, const char* layer, int order, float x) {
            auto& o = s.root().addChild(std::make_unique<GameObject>(name));
            o.transform().localPosition = {x, 0, 0};
            auto& r = o.addComponent<SpriteRenderer>();
            r.sprite = white;
            r.color = c;
            r.sortingLayer = layer;
            r.sortingOrder = order;
        };
        // First in the hierarchy but on the top layer; low has the highest order on the lowest layer.
        add("top", {1, 0, 0, 1}, "Foreground", 0, 0.3f);
        add("low", {0, 0, 1, 1}, "Background", 10, -0.3f);
        add("mid", {0, 1, 0, 1}, "Default", -10, -0.1f);
    });
    renderer.drawFrame(live.scenes);
    // 50 px per unit, sprites 32 px wide: low covers x 69..101, mid 79..111, top 99..131.
    EXPECT_TRUE(test::near(target.at(75, 50), {0, 0, 255}));
    EXPECT_TRUE(test::near(target.at(90, 50), {0, 255, 0}));  // mid's layer beats low's order
    // Column 105 lies in both mid (79..111) and top (99..131), so red here shows Foreground
    // covering Default.
    EXPECT_TRUE(test::near(target.at(105, 50), {255, 0, 0}));
    EXPECT_TRUE(test::near(target.at(125, 50), {255, 0, 0}));
    EXPECT_TRUE(test::near(target.at(40, 50), {128, 212, 247}));  // the camera's background
}

// An overlay drawer that can place its texture in two ways: through the context's colour and
// depth, or through arguments to drawTexture. The call is recorded under the name in sprite.
struct Drawer final : Cloneable<Drawer>, OverlayDrawer {
    std::string sprite;
    int depth = 0;
    bool setState = false;  // sets colour and depth the old-GUI way instead of passing them
    int calls = 0;
    SpriteRef texture;
    void onOverlay(OverlayContext& ctx) override {
        ++calls;
        // Created on the first call and kept in the component for later frames.
        if (!texture) texture = named(sprite);
        if (setState) {
            ctx.color = {0, 1, 0, 1};
            ctx.depth = depth;
            ctx.drawTexture({0, 0, 10, 10}, *texture);
        } else {
            // Starts from the default state whatever the drawer before it left behind.
            EXPECT_EQ(ctx.depth, 0);
            // Drawers are asked in hierarchy order, so hud has already set green and depth 5 when
            // tie.first gets here. These checks fail if that state is carried over.
            EXPECT_EQ(ctx.color, Color::white());
            ctx.drawTexture({0, 0, ctx.screenSize().x, ctx.screenSize().y}, *texture, {0, 0, 0, 0.5f}, depth);
        }
    }
};

// Overlay calls are collected and then sorted with the highest depth first: hud at 5, the two ties
// at 0 in the order they were asked, fader at -1000.
TEST(DrawOrder, FrameRunsWorldThenUiThenOverlayByDepthThenAdvertising) {
    LiveScenes live([](Scene& s) {
        drawn(s.root(), "world", "Default", 0);
        auto add = [&](const char* sprite, int depth, bool setState) {
            auto& o = s.root().addChild(std::make_unique<GameObject>(sprite));
            auto& d = o.addComponent<Drawer>();
            d.sprite = sprite;
            d.depth = depth;
            d.setState = setState;
        };
        add("fader", -1000, false);  // first asked, but lowest depth: drawn on top of the rest
        add("hud", 5, true);
        add("tie.first", 0, false);
        add("tie.second", 0, false);
        // An active-looking drawer on an inactive object; its name must be absent from the list
        // below.
        auto& hidden = s.root().addChild(std::make_unique<GameObject>("hidden"));
        hidden.addComponent<Drawer>().sprite = "hidden";
        hidden.setActive(false);
    });
    // The returned handle is needed for removal. A pass left registered would also run for frames
    // drawn by later tests in this process.
    auto ui = RenderPasses::addUiPass([](DrawContext& ctx) {
        ctx.screenSprite(*named("ui"), {0, 0, 1, 1}, Color::white());
    });
    auto ads = RenderPasses::addAdvertisingPass([](DrawContext& ctx) {
        ctx.screenSprite(*named("ad"), {0, 0, 1, 1}, Color::white());
    });

    RecordingDrawContext ctx;
    RenderPasses::drawFrame(ctx, live.scenes);
    RenderPasses::remove(ui);
    RenderPasses::remove(ads);

    EXPECT_EQ(spriteNames(ctx),
              (std::vector<std::string>{"world", "ui", "hud", "tie.first", "tie.second", "fader", "ad"}));
    // Stops the test here if the count is wrong, because the lines below index into the calls.
    ASSERT_EQ(ctx.calls.size(), 7u);
    EXPECT_EQ(ctx.calls[2].color, (Color{0, 1, 0, 1}));  // the state the drawer set
    const DrawCall& fader = ctx.calls[5];
    EXPECT_EQ(fader.kind, DrawCall::Kind::ScreenSprite);
    // The drawer asked for the full screenSize(), which is 1920 × 1080 for a recording context
    // made without arguments.
    EXPECT_EQ(fader.px.w, 1920);
    EXPECT_EQ(fader.px.h, 1080);
    EXPECT_EQ(fader.color.a, 0.5f);

    // Removed passes are gone from the next frame.
    RecordingDrawContext again;
    RenderPasses::drawFrame(again, live.scenes);
    EXPECT_EQ(spriteNames(again).front(), "world");
    // With the advertising pass still registered, ad would be last instead.
    EXPECT_EQ(spriteNames(again).back(), "fader");
}

}  // namespace
}  // namespace pm
