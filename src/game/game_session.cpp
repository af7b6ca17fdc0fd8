#include "game/game_session.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "game/autoplay/autoplay_driver.h"
#include "game/autoplay/monkey.h"
#include "game/component_types.h"
#include "platform/ads/ads_sdk.h"
#include "platform/app/application.h"
#include "platform/app/command_line.h"
#include "platform/app/engine.h"
#include "platform/app/game_loop.h"
#include "platform/app/session_prefs.h"
#include "platform/app/trace.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/audio/mixer.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_passes.h"
#include "platform/render/sdl_renderer.h"
#include "platform/ui/ui_system.h"
#include "shell/loading_screen_ahead.h"
#include "shell/scene_load_failed.h"
#include "shell/scene_table.h"
#include "shell/scenes_in_progress.h"
#include "stations/common/idle_hints.h"
#include "stations/common/touch_answers.h"

namespace pm {

namespace {

// --seed replays a game; headless runs are the same on every run; windowed play is a new game each
// time (the same cheer-ups in the same order would soon bore a child).
std::uint64_t randomSeed(const CommandLine& cl) {
    if (cl.seed) return *cl.seed;
    if (cl.headless) return 1;
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

FrontEndOptions frontEndOptions(const CommandLine& cl, std::uint64_t seed) {
    FrontEndOptions o;
    o.headless = cl.headless;
    WindowSize size = cl.windowSize();
    o.width = size.width;
    o.height = size.height;
    if (cl.fixedStep) o.fixedStep = *cl.fixedStep;
    if (cl.frames) o.maxFrames = *cl.frames;
    for (auto& s : cl.screenshots) o.screenshots.push_back({s.file, s.frame});
    o.seed = seed;
    // Frames nobody looks at still run every drawing callback (the fader keeps its pace), unpainted.
    o.skipUnseenFrames = cl.headless;
    // The session is the process's last work: quitting need not take the window apart first.
    o.leaveWindowToProcessEnd = true;
    return o;
}

}  // namespace

int runSession(const CommandLine& cl) {
    registerAllComponents(ComponentRegistry::instance());
    if (cl.check) return runContentCheck({buildOrder(), scenesNotBuiltYet(), {AssetPaths::kTextFont}});

    if (!cl.scene.empty() && !std::filesystem::exists(AssetPaths::scene(cl.scene))) {
        std::fprintf(stderr, "playmill: there is no scene named %s (%s)\n", cl.scene.c_str(),
                     AssetPaths::scene(cl.scene).c_str());
        return 2;
    }
    if (!cl.tracePath.empty() && !Trace::open(cl.tracePath)) {
        std::fprintf(stderr, "playmill: cannot write the trace to %s\n", cl.tracePath.c_str());
        return 2;
    }
    const std::uint64_t seed = randomSeed(cl);
    Engine engine(seed);
    // The seed a windowed game drew, so that --seed can play it again.
    Trace::write("start", {{"seed", seed}});
    std::unique_ptr<Prefs> prefs = openSessionPrefs(cl);
    Prefs::setCurrent(prefs.get());

    if (cl.headless) {
        // A headless run opens no browser, plays silently and gets the same answers on every machine.
        Application::setUrlOpener(UrlOpener::offline());
        Application::setNetworkReachableOverride(true);
    }
    // Without a device (or headless) the simulated mixer keeps sounds' timing, silently.
    auto silentMixer = [&engine] { Mixer::openSimulated([&engine] { return engine.time.realtime; }); };
    if (cl.headless) silentMixer();

    engine.scenes.setLoader(showingLoadFailures(loadSceneFile));
    engine.scenes.setBuildList(buildOrder());
    engine.inputPhase.push_back([&engine] {
        engine.input.setCaptured(AdsSdk::current().update(engine.time.realtime, engine.input));
    });
    UiPointer::install(engine);
    IdleHints::install(engine);
    TouchAnswers::install(engine);
    int uiPass = addUiRenderPass();
    int hintPass = addIdleHintPass();
    int adsPass = RenderPasses::addAdvertisingPass([](DrawContext& ctx) { AdsSdk::current().draw(ctx); });

    std::unique_ptr<AutoplayDriver> autoplay;
    std::unique_ptr<Monkey> monkey;
    if (cl.autoplay) {
        autoplay = std::make_unique<AutoplayDriver>(cl.loops);
    }
    if (cl.monkeySeed) monkey = std::make_unique<Monkey>(*cl.monkeySeed, !cl.autoplay);
    long monkeyFrames = cl.monkeyFrames.value_or(0);

    if (!cl.headless) {
        // The loading screen's time reads the next scene's art on the renderer's workers.
        setScenePrewarmer([](const std::string& name) {
            SdlRenderer* renderer = SdlRenderer::current();
            if (!renderer) return;
            std::string errors;
            if (std::unique_ptr<Scene> next = loadSceneFile(name, errors)) renderer->prepare(*next);
        });
    }

    GameHooks hooks;
    // The sound device opens on a thread of its own from before the window is made; nothing waits for
    // it (without one the mixer goes silent by itself).
    if (!cl.headless) hooks.beforeWindow = [] { Mixer::startOpeningDevice(); };
    hooks.onStart = [&cl](GameContext& g) {
        if (!cl.scene.empty())
            g.engine.scenes.loadScene(cl.scene);
        else
            g.engine.scenes.loadScene(0);
    };
    hooks.beforeStep = [&](GameContext& g, long frame) {
        if (monkey && (!autoplay || frame <= monkeyFrames)) {
            monkey->beforeStep(g.engine, frame);
            if (autoplay && frame == monkeyFrames) monkey->letGo(g.engine);
            return;
        }
        if (autoplay) autoplay->beforeStep(g.engine, frame);
    };
    LoadingScreenAhead loadingScreenAhead;
    if (!cl.headless)
        hooks.afterFrame = [&](GameContext& g, long) {
            loadingScreenAhead.afterFrame(g.renderer, g.engine.scenes);
        };
    hooks.onPause = [](bool paused) { paused ? Mixer::pauseAll() : Mixer::resumeAll(); };
    hooks.shouldQuit = [&] { return autoplay && autoplay->finished(); };
    hooks.onExit = [&](const RunStats& stats) {
        if (autoplay) autoplay->report();
        Trace::write("exit", {{"frames", stats.frames},
                              {"firstFrameMs", stats.firstFrameMs},
                              {"longestFrameMs", stats.longestFrameMs},
                              {"longestFrame", stats.longestFrame}});
    };

    int code = runGame(frontEndOptions(cl, seed), hooks);
    if (autoplay && !autoplay->succeeded()) code = code ? code : 3;
    RenderPasses::remove(adsPass);
    RenderPasses::remove(hintPass);
    RenderPasses::remove(uiPass);
    setScenePrewarmer(nullptr);
    Mixer::close();
    Prefs::setCurrent(nullptr);
    Trace::close();
    return code;
}

}  // namespace pm
