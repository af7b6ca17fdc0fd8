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
#include "platform/render/text_worker.h"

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
            renderer.texts().sceneChanged();
            renderer.prepare(s);                // its pop-ups too, before they open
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

// The window, or the headless surface; null (with the reason logged) when neither can be made.
std::unique_ptr<RenderTarget> makeTarget(const FrontEndOptions& o) {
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
    if (!target) logLine(error);
    return target;
}

std::unique_ptr<SdlRenderer> makeRenderer(const FrontEndOptions& o, RenderTarget& target) {
    SdlRenderer::Options ro;
    // Headless runs make every raster on the spot, so frame N always looks the same; so does a build
    // without the workers that would make them later.
    ro.raster.synchronous = o.headless || !kThreadsAvailable;
    ro.raster.quickFirstFrame = !o.headless;
    return std::make_unique<SdlRenderer>(target.renderer(), ro);
}

// The frames of one run, from the first to the one that ends it.
class FrameLoop {
  public:
    FrameLoop(const FrontEndOptions& o, const GameHooks& hooks, GameContext& context,
              Clock::time_point started)
        : o_(o), hooks_(hooks), g_(context), started_(started) {
        long lastShot = 0;
        for (auto& s : o.screenshots) lastShot = std::max(lastShot, std::max(s.frame, 1L));
        limit_ = o.maxFrames > 0 ? o.maxFrames : (o.headless ? lastShot : 0);
        fixed_ = o.fixedStep > 0 ? o.fixedStep : (o.headless ? 1.0 / 60.0 : 0.0);
        // When unseen headless frames paint nothing, a scene's art is made only for a frame that is
        // drawn: just before a screenshot, everything the scene shows is rasterised on the workers.
        paintsEveryFrame_ = !(o.skipUnseenFrames && context.target.headless());
    }

    bool paintsEveryFrame() const { return paintsEveryFrame_; }

    // Returns 0, or 1 when a screenshot could not be written.
    int run(RunStats& stats) {
        previous_ = Clock::now();
        for (long frame = 1;; ++frame) {
            const auto frameStart = Clock::now();
            g_.frontEnd.pumpEvents(g_.engine, g_.target);
            if (g_.frontEnd.quitRequested()) break;
            if (hooks_.beforeStep) hooks_.beforeStep(g_, frame);
            step(frameStart);
            draw(frame, stats);
            g_.target.present();
            // What the first picture does not show waits for it: the font (opened on the text
            // thread) and the window's icon.
            if (frame == 1) {
                g_.renderer.texts().warmUp();
                g_.target.showIcon();
            }
            measure(frame, frameStart, stats);
            if (hooks_.afterFrame) hooks_.afterFrame(g_, frame);
            if (over(frame)) break;
            pace(frameStart);
        }
        return result_;
    }

  private:
    void step(Clock::time_point frameStart) {
        double real = std::chrono::duration<double>(frameStart - previous_).count();
        previous_ = frameStart;
        // A long stall (a debugger, a dragged window) must not throw the game a huge step.
        float dt = static_cast<float>(fixed_ > 0 ? fixed_ : std::clamp(real, 0.0, 0.1));
        g_.engine.step(dt);
    }

    void draw(long frame, RunStats& stats) {
        SdlRenderer& renderer = g_.renderer;
        SceneManager& scenes = g_.engine.scenes;
        std::vector<const ScreenshotAt*> due;
        for (auto& s : o_.screenshots)
            if (std::max(s.frame, 1L) == frame) due.push_back(&s);
        // A windowed screenshot waits for every raster, as a headless run always does.
        bool wasSynchronous = renderer.rasters().synchronous();
        bool textsWereSynchronous = renderer.texts().synchronous();
        if (!due.empty()) {
            renderer.rasters().setSynchronous(true);
            renderer.texts().setSynchronous(true);
        }
        if (!paintsEveryFrame_ && !due.empty() && scenes.activeScene())
            renderer.prepare(*scenes.activeScene());
        if (!paintsEveryFrame_ && due.empty()) {
            NothingDrawn nothing(renderer.screenSize());
            RenderPasses::drawFrame(nothing, scenes);
        } else {
            renderer.drawFrame(scenes);
        }
        renderer.rasters().setSynchronous(wasSynchronous);
        renderer.texts().setSynchronous(textsWereSynchronous);
        std::string error;
        for (const ScreenshotAt* s : due) {
            if (renderer.saveScreenshot(s->file, error)) {
                ++stats.screenshots;
            } else {
                logLine(error);
                result_ = 1;
            }
        }
    }

    void measure(long frame, Clock::time_point frameStart, RunStats& stats) const {
        double took = msSince(frameStart);
        if (frame == 1) {
            stats.firstFrameMs = msSince(started_);
        } else if (took > stats.longestFrameMs) {
            stats.longestFrameMs = took;
            stats.longestFrame = frame;
        }
        stats.frames = frame;
    }

    bool over(long frame) const {
        if (limit_ > 0 && frame >= limit_) return true;
        return Application::quitRequested() || g_.frontEnd.quitRequested() ||
               (hooks_.shouldQuit && hooks_.shouldQuit());
    }

    void pace(Clock::time_point frameStart) const {
        if (BrowserLoop::kActive) return BrowserLoop::waitForNextFrame();
        if (g_.target.headless()) return;
        if (g_.frontEnd.paused()) {
            SDL_WaitEventTimeout(nullptr, 100);  // nothing moves while in the background
        } else if (!g_.target.vsynced()) {
            double left = 1000.0 / 60.0 - msSince(frameStart);
            if (left > 1) SDL_Delay(static_cast<Uint32>(left));
        }
    }

    const FrontEndOptions& o_;
    const GameHooks& hooks_;
    GameContext& g_;
    Clock::time_point started_;
    Clock::time_point previous_;
    long limit_ = 0;
    double fixed_ = 0;
    bool paintsEveryFrame_ = true;
    int result_ = 0;
};

// A screenshot asked for a frame the run never reached is a failed screenshot.
int reportMissedScreenshots(const FrontEndOptions& o, const RunStats& stats) {
    int result = 0;
    for (auto& s : o.screenshots)
        if (std::max(s.frame, 1L) > stats.frames) {
            logLine(s.file + ": no screenshot, the run ended at frame " + std::to_string(stats.frames) +
                    " before frame " + std::to_string(s.frame));
            result = 1;
        }
    return result;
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

    auto frontEnd = std::make_unique<FrontEnd>(!o.headless);
    if (!frontEnd->ok()) return 1;
    IMG_Init(IMG_INIT_PNG);
    if (hooks.beforeWindow) hooks.beforeWindow();
    std::unique_ptr<RenderTarget> target = makeTarget(o);
    if (!target) return 1;
    std::unique_ptr<SdlRenderer> renderer = makeRenderer(o, *target);

    frontEnd->onPause = hooks.onPause;
    GameContext context{*engine, *renderer, *target, *frontEnd};
    FrameLoop loop(o, hooks, context, started);
    std::optional<ScenePreparation> preparation;
    if (loop.paintsEveryFrame()) preparation.emplace(engine->scenes, *renderer);
    if (hooks.onStart) hooks.onStart(context);

    RunStats stats;
    int result = loop.run(stats);
    result |= reportMissedScreenshots(o, stats);
    if (hooks.onExit) hooks.onExit(stats);
    if (o.leaveWindowToProcessEnd && !target->headless())
        leaveToProcessEnd({std::move(frontEnd), std::move(target), std::move(renderer)});
    stopTextThread();
    return result;
}

}  // namespace pm
