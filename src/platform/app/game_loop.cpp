#include "platform/app/game_loop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/app/application.h"
#include "platform/app/browser_loop.h"
#include "platform/app/engine.h"
#include "platform/app/front_end.h"
#include "platform/app/window.h"
#include "platform/assets/asset_paths.h"
#include "platform/core/log.h"
#include "platform/core/threads.h"
#include "platform/render/camera.h"
#include "platform/render/render_passes.h"
#include "platform/render/sdl_renderer.h"

namespace pm {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Puts the renderer's warm-up (and the raster cache's clear-out) on every scene switch, and takes it
// off again when the run ends.
class ScenePreparation {
  public:
    ScenePreparation(SceneManager& scenes, SdlRenderer& renderer)
        : scenes_(scenes), previous_(scenes.onSceneLoaded) {
        scenes.onSceneLoaded = [previous = previous_, &renderer](Scene& s) {
            if (previous) previous(s);
            renderer.prepare(s);
            renderer.rasters().sceneChanged();  // the art of the scene that went goes after this frame
        };
    }
    ~ScenePreparation() { scenes_.onSceneLoaded = previous_; }
    ScenePreparation(const ScenePreparation&) = delete;
    ScenePreparation& operator=(const ScenePreparation&) = delete;

  private:
    SceneManager& scenes_;
    std::function<void(Scene&)> previous_;
};

// What unseen headless frames draw into.
class NothingDrawn final : public DrawContext {
  public:
    explicit NothingDrawn(Vec2 size) : size_(size) {}
    void sprite(const Sprite&, const Affine2&, Color, bool, bool) override {}
    void triangles(const Sprite*, std::span<const Vertex>, std::span<const int>) override {}
    void text(std::string_view, const Affine2&, float, Color, TextAlign) override {}
    void screenSprite(const Sprite&, const Rect&, Color, const Rect&) override {}
    void screenRect(const Rect&, Color) override {}
    void screenText(std::string_view, const Rect&, float, Color, TextAlign) override {}
    Vec2 screenSize() const override { return size_; }
    const Camera* camera() const override { return Camera::main(); }

  private:
    Vec2 size_;
};

// What a run leaves for the process's end: reachable from here, so it is kept, not leaked.
struct LeftToProcessEnd {
    std::unique_ptr<FrontEnd> frontEnd;
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<SdlRenderer> renderer;
};

void leaveToProcessEnd(LeftToProcessEnd left) {
    static auto* kept = new std::vector<LeftToProcessEnd>();
    kept->push_back(std::move(left));
}

}  // namespace

int runGame(const FrontEndOptions& o, const GameHooks& hooks) {
    const auto started = Clock::now();
#ifdef __GLIBC__
    // Rasters are large surfaces that live until their upload. glibc's threshold for giving such
    // blocks their own mapping rises with every one freed, after which they stay in the heap: the
    // game's memory would only grow, scene after scene.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::optional<Engine> ownEngine;
    Engine* engine = Engine::current();
    if (!engine) engine = &ownEngine.emplace(o.seed);
    Application::clearQuit();

    auto frontEndOwned = std::make_unique<FrontEnd>(!o.headless);
    FrontEnd& frontEnd = *frontEndOwned;
    if (!frontEnd.ok()) return 1;
    IMG_Init(IMG_INIT_PNG);
    if (hooks.beforeWindow) hooks.beforeWindow();

    std::string error;
    std::unique_ptr<RenderTarget> target;
    if (o.headless) {
        target = RenderTarget::offscreen(std::max(o.width, 1), std::max(o.height, 1), error);
    } else {
        WindowOptions w;
        w.width = o.width;
        w.height = o.height;
        w.vsync = o.vsync;
        w.fullscreen = o.fullscreen;
        w.iconPath = AssetPaths::sprite("studio_logo");
        target = RenderTarget::window(w, error);
    }
    if (!target) {
        logLine(error);
        return 1;
    }

    SdlRenderer::Options ro;
    // Headless runs make every raster on the spot, so frame N always looks the same; so does a build
    // without the workers that would make them later.
    ro.raster.synchronous = o.headless || !kThreadsAvailable;
    ro.raster.quickFirstFrame = !o.headless;
    auto rendererOwned = std::make_unique<SdlRenderer>(target->renderer(), ro);
    SdlRenderer& renderer = *rendererOwned;
    // When unseen headless frames paint nothing, a scene's art is made only for a frame that is drawn:
    // just before a screenshot, everything the scene shows is rasterised on the workers in parallel.
    const bool paintsEveryFrame = !(o.skipUnseenFrames && target->headless());
    std::optional<ScenePreparation> preparation;
    if (paintsEveryFrame) preparation.emplace(engine->scenes, renderer);
    frontEnd.onPause = hooks.onPause;
    GameContext context{*engine, renderer, *target, frontEnd};
    if (hooks.onStart) hooks.onStart(context);

    long lastShot = 0;
    for (auto& s : o.screenshots) lastShot = std::max(lastShot, std::max(s.frame, 1L));
    long limit = o.maxFrames > 0 ? o.maxFrames : (o.headless ? lastShot : 0);
    double fixed = o.fixedStep > 0 ? o.fixedStep : (o.headless ? 1.0 / 60.0 : 0.0);

    RunStats stats;
    int result = 0;
    auto previous = Clock::now();
    for (long frame = 1;; ++frame) {
        const auto frameStart = Clock::now();
        frontEnd.pumpEvents(*engine, *target);
        if (frontEnd.quitRequested()) break;
        if (hooks.beforeStep) hooks.beforeStep(context, frame);
        double real = std::chrono::duration<double>(frameStart - previous).count();
        previous = frameStart;
        // A long stall (a debugger, a dragged window) must not throw the game a huge step.
        float dt = static_cast<float>(fixed > 0 ? fixed : std::clamp(real, 0.0, 0.1));
        engine->step(dt);

        std::vector<const ScreenshotAt*> due;
        for (auto& s : o.screenshots)
            if (std::max(s.frame, 1L) == frame) due.push_back(&s);
        // A windowed screenshot waits for every raster, as a headless run always does.
        bool wasSynchronous = renderer.rasters().synchronous();
        if (!due.empty()) renderer.rasters().setSynchronous(true);
        if (!paintsEveryFrame && !due.empty() && engine->scenes.activeScene())
            renderer.prepare(*engine->scenes.activeScene());
        if (!paintsEveryFrame && due.empty()) {
            NothingDrawn nothing(renderer.screenSize());
            RenderPasses::drawFrame(nothing, engine->scenes);
        } else {
            renderer.drawFrame(engine->scenes);
        }
        renderer.rasters().setSynchronous(wasSynchronous);
        for (const ScreenshotAt* s : due) {
            if (renderer.saveScreenshot(s->file, error)) {
                ++stats.screenshots;
            } else {
                logLine(error);
                result = 1;
            }
        }
        target->present();

        double took = msSince(frameStart);
        if (frame == 1) {
            stats.firstFrameMs = msSince(started);
        } else if (took > stats.longestFrameMs) {
            stats.longestFrameMs = took;
            stats.longestFrame = frame;
        }
        stats.frames = frame;
        if (hooks.afterFrame) hooks.afterFrame(context, frame);

        if (limit > 0 && frame >= limit) break;
        if (Application::quitRequested() || frontEnd.quitRequested() ||
            (hooks.shouldQuit && hooks.shouldQuit()))
            break;
        if (BrowserLoop::kActive) {
            BrowserLoop::waitForNextFrame();
        } else if (!target->headless()) {
            if (frontEnd.paused()) {
                SDL_WaitEventTimeout(nullptr, 100);  // nothing moves while in the background
            } else if (!target->vsynced()) {
                double left = 1000.0 / 60.0 - msSince(frameStart);
                if (left > 1) SDL_Delay(static_cast<Uint32>(left));
            }
        }
    }
    for (auto& s : o.screenshots)
        if (std::max(s.frame, 1L) > stats.frames) {
            logLine(s.file + ": no screenshot, the run ended at frame " + std::to_string(stats.frames) +
                    " before frame " + std::to_string(s.frame));
            result = 1;
        }
    if (hooks.onExit) hooks.onExit(stats);
    if (o.leaveWindowToProcessEnd && !target->headless())
        leaveToProcessEnd({std::move(frontEndOwned), std::move(target), std::move(rendererOwned)});
    return result;
}

}  // namespace pm
