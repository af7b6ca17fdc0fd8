/*
 * Runs the whole game loop through runGame without a window and judges it by what it leaves
 * behind: PNG files, run statistics, the return value and the log. moverHooks supplies a scene in
 * which a white square's place depends only on the frame number, so a picture shows which frame it
 * came from. The tests add afterFrame and onExit hooks to look inside a run or to end it early.
 * Screenshots go to a TempDir that is deleted when the test ends.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/app/game_loop.h"
#include "platform/core/log.h"
#include "platform/render/overlay.h"
#include "render_test_support.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test processes running side by side apart. Tests within one
// process reuse the same path, which works because each removes it before the next begins.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("playmill_render_" + std::to_string(getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// A black scene with a white square that the per-frame hook moves one unit right each frame, so each
// frame's picture differs: x = frame - 8 units, 18 px per unit on a 320 × 180 screen.
GameHooks moverHooks(SpriteRef white) {
    GameHooks h;
    h.onStart = [white](GameContext& g) {
        g.engine.scenes.setLoader([white](const std::string& name, std::string&) {
            auto s = std::make_unique<Scene>(name);
            s->root().addChild(std::make_unique<GameObject>("Camera")).addComponent<Camera>().background =
                Color::black();
            auto& mover = s->root().addChild(std::make_unique<GameObject>("Mover"));
            mover.addComponent<SpriteRenderer>().sprite = white;
            return s;
        });
        // This only asks for the scene. Until the load has happened there is no active scene,
        // hence the null checks in the hooks.
        g.engine.scenes.loadScene("Shot");
    };
    // The position is computed from the frame number instead of being added up, so it cannot drift
    // and does not depend on which frames were painted.
    h.beforeStep = [](GameContext& g, long frame) {
        if (Scene* s = g.engine.scenes.activeScene())
            if (GameObject* m = s->find("Mover"))
                m->transform().localPosition.x = static_cast<float>(frame) - 8;
    };
    return h;
}

// The column of the square's centre: 160 is the middle of a 320 px screen. Frame 3 gives 160 - 5 ×
// 18 = 70 and frame 6 gives 124.
float moverPixel(long frame) {
    return 160 + (static_cast<float>(frame) - 8) * 18;
}

// Reads one pixel of an RGB24 surface, three bytes each. Rows are stored from the top, so yUp 0 is
// the last row, and they are stepped by pitch because a row may be padded. The coordinates are not
// checked.
test::Rgb pixel(SDL_Surface* s, int x, int yUp) {
    auto* p = static_cast<Uint8*>(s->pixels) + (s->h - 1 - yUp) * s->pitch + x * 3;
    return {p[0], p[1], p[2]};
}

TEST(HeadlessRun, ScreenshotsShowExactlyTheRequestedFrames) {
    TempDir dir;
    SpriteRef white = test::fixtureSprite("white");
    ASSERT_TRUE(white);
    FrontEndOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 180;
    o.screenshots = {{(dir.path / "third.png").string(), 3}, {(dir.path / "sixth.png").string(), 6}};
    GameHooks hooks = moverHooks(white);
    RunStats stats;
    // runGame returns only a status code, so the statistics are copied out here.
    hooks.onExit = [&](const RunStats& s) { stats = s; };

    ASSERT_EQ(runGame(o, hooks), 0);
    EXPECT_EQ(stats.frames, 6);  // a headless run ends after its last screenshot
    EXPECT_EQ(stats.screenshots, 2);
    EXPECT_GT(stats.firstFrameMs, 0);

    // Each file is checked at two columns: white where its own frame puts the square and black
    // where the other frame would. A picture taken at the wrong frame fails both.
    for (auto [file, frame, other] : {std::tuple{"third.png", 3L, 6L}, std::tuple{"sixth.png", 6L, 3L}}) {
        SDL_Surface* loaded = IMG_Load((dir.path / file).string().c_str());
        ASSERT_TRUE(loaded) << file << ": " << IMG_GetError();
        // The loader picks the format from the PNG, while pixel expects exactly three bytes per
        // pixel.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        EXPECT_EQ(rgb->w, 320);
        EXPECT_EQ(rgb->h, 180);
        EXPECT_TRUE(test::near(pixel(rgb, static_cast<int>(moverPixel(frame)), 90), {255, 255, 255})) << file;
        EXPECT_TRUE(test::near(pixel(rgb, static_cast<int>(moverPixel(other)), 90), {0, 0, 0})) << file;
        SDL_FreeSurface(rgb);
    }
}

// Darkens the screen a little more each time it is asked, as the fader does.
struct Dimmer final : Cloneable<Dimmer>, OverlayDrawer {
    SpriteRef texture;
    // The opacity is a tenth of this count, so a frame in which the drawer was not asked would
    // leave a visibly lighter picture.
    int calls = 0;
    void onOverlay(OverlayContext& ctx) override {
        ++calls;
        ctx.drawTexture({0, 0, ctx.screenSize().x, ctx.screenSize().y}, *texture, {0, 0, 0, 0.1f * calls},
                        -1000);
    }
};

TEST(HeadlessRun, SkippingUnseenFramesChangesNothingThatIsSeen) {
    TempDir dir;
    SpriteRef white = test::fixtureSprite("white");
    ASSERT_TRUE(white);
    std::vector<std::vector<Uint8>> pictures;
    // The same run twice, first painting every frame and then only those somebody will see. Only
    // the pictures at frame 5 are compared.
    for (bool skip : {false, true}) {
        FrontEndOptions o;
        o.headless = true;
        o.width = 160;
        o.height = 90;
        o.skipUnseenFrames = skip;
        std::string file = (dir.path / (skip ? "skip.png" : "full.png")).string();
        o.screenshots = {{file, 5}};
        GameHooks hooks = moverHooks(white);
        int calls = 0;
        // Starts at -1 so that both checks on it fail if the hook never reaches frame 4.
        long rastersBeforeShot = -1;
        hooks.afterFrame = [&](GameContext& g, long frame) {
            if (frame == 4) rastersBeforeShot = g.renderer.rasters().stats().rasterised;
            Scene* s = g.engine.scenes.activeScene();
            if (!s) return;
            GameObject* m = s->find("Mover");
            if (!m) return;
            Dimmer* d = m->getComponent<Dimmer>();
            // Added after frame 1 has been drawn, so the frames up to the screenshot that ask it
            // are 2, 3, 4 and 5: four calls.
            if (!d) (d = &m->addComponent<Dimmer>())->texture = white;
            // Copied out on each frame, since the component cannot be reached from here once
            // runGame has returned.
            calls = d->calls;
        };
        ASSERT_EQ(runGame(o, hooks), 0);
        EXPECT_EQ(calls, 4) << "skip " << skip;  // asked every frame after it was added at frame 1
        // Art is made only for frames that are painted.
        if (skip)
            EXPECT_EQ(rastersBeforeShot, 0);
        else
            EXPECT_GT(rastersBeforeShot, 0);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_TRUE(loaded);
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        auto* bytes = static_cast<Uint8*>(rgb->pixels);
        // The bytes belong to the surface and have to be copied before it is freed.
        pictures.emplace_back(bytes, bytes + rgb->pitch * rgb->h);
        SDL_FreeSurface(rgb);
        SDL_FreeSurface(loaded);
    }
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST(HeadlessRun, QuittingEndsTheRunAndAMissedScreenshotIsAnError) {
    TempDir dir;
    SpriteRef white = test::fixtureSprite("white");
    ASSERT_TRUE(white);
    FrontEndOptions o;
    o.headless = true;
    o.width = 64;
    o.height = 64;
    // Neither this limit nor the screenshot at 8 is reached, because the quit after frame 4 comes
    // first.
    o.maxFrames = 10;
    std::string late = (dir.path / "late.png").string();
    o.screenshots = {{late, 8}};
    GameHooks hooks = moverHooks(white);
    hooks.afterFrame = [](GameContext&, long frame) {
        if (frame == 4) Application::quit();
    };
    RunStats stats;
    hooks.onExit = [&](const RunStats& s) { stats = s; };
    std::vector<std::string> lines;
    // The sink refers to lines on this stack frame, so the previous one must be put back before
    // the test returns.
    LogSink previous = setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    setLogToStderr(false);
    int result = runGame(o, hooks);
    setLogSink(previous);
    setLogToStderr(true);
    // The quit request is shared by the whole process. It is cleared so that a later run does not
    // begin with it still set.
    Application::clearQuit();

    EXPECT_EQ(result, 1);
    EXPECT_EQ(stats.frames, 4);
    EXPECT_FALSE(fs::exists(late));
    bool reported = false;
    // Looks only for the file name, so the wording of the message is free to change.
    for (auto& l : lines) reported |= l.find("late.png") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace pm
