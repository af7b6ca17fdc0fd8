#include "station/station_bench.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/app/front_end.h"
#include "shell/screen_fader.h"

namespace pm::bench {

namespace {

using Clock = std::chrono::steady_clock;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// SDL's video started as the game starts it (its hints and its choice of driver), once for the
// process; null when there is no display to open a window on.
FrontEnd* video() {
    static FrontEnd* started = [] {
        auto* f = new FrontEnd(true);  // kept to the process's end, as the game keeps its own
        return f->ok() ? f : nullptr;
    }();
    return started;
}

// A window of the game's kind, without vsync: the benchmark measures what a frame costs, not the
// wait for the screen. Null with the reason in `error`.
std::unique_ptr<RenderTarget> gameWindow(std::string& error) {
    if (!video()) {
        error = "no display to open a window on: run under xvfb-run (tools/bench.sh)";
        return nullptr;
    }
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    std::unique_ptr<RenderTarget> window = RenderTarget::window(options, error);
    if (!window) return nullptr;
    Vec2 size = window->outputSize();
    if (size.x != kWidth || size.y != kHeight) {
        error = "the window came out " + std::to_string(static_cast<int>(size.x)) + "x" +
                std::to_string(static_cast<int>(size.y)) +
                ", not 1920x1080: give the display a 1920x1080 screen";
        return nullptr;
    }
    return window;
}

}  // namespace

StationGame::StationGame(benchmark::State& state, bool drawn) : state_(state), drawn_(drawn) {
    static const bool registered = [] {
        registerAllComponents(ComponentRegistry::instance());
        return true;
    }();
    (void)registered;

    std::string error;
    target_ = drawn_ ? gameWindow(error) : RenderTarget::offscreen(kWidth, kHeight, error);
    if (!target_) {
        state.SkipWithError(error.c_str());
        return;
    }
    SdlRenderer::Options options;
    // As the windowed game: rasters on the workers, going up in bands. An undrawn case has them all
    // made as each scene loads, outside the timing, so no worker runs beside the step measured.
    options.raster.synchronous = !drawn_;
    options.raster.quickFirstFrame = drawn_;
    renderer_ = std::make_unique<SdlRenderer>(target_->renderer(), options);
    SDL_RendererInfo info;
    if (drawn_ && SDL_GetRendererInfo(target_->renderer(), &info) == 0) state.SetLabel(info.name);

    Screen::setSize(kWidth, kHeight);
    engine.scenes.setLoader(loadSceneFile);
    // As the game loop does on every switch: the new scene's art is queued, the last one's goes.
    engine.scenes.onSceneLoaded = [this](Scene& s) {
        renderer_->prepare(s);
        renderer_->rasters().sceneChanged();
    };
    UiPointer::install(engine);
}

StationGame::~StationGame() {
    report();
    screenshot();
    // Nothing a worker still makes is waited for by anyone once the cache goes.
    if (renderer_) renderer_->rasters().waitForWorkers();
}

void StationGame::frame() {
    const auto start = Clock::now();
    const double cpu = threadCpuMs();
    if (drawn_) {
        // The window's events are read every frame, as the game reads them (none reach the game here).
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    engine.step(kStep);
    if (drawn_) {
        renderer_->drawFrame(engine.scenes);
        target_->present();
        drawCalls_ += renderer_->drawCalls();
    }
    mainCpuMs_ += threadCpuMs() - cpu;
    frameMs_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
}

void StationGame::settle() {
    if (!drawn_) return;
    // A fader moves only as it is drawn, and a case steps to its moment undrawn: by a station's
    // busiest moment a player's fade-in is long over.
    if (ScreenFader* fader = ScreenFader::instance()) fader->a = 0;
    // A size is made once it has been drawn for a few frames in a row; ten seconds at most.
    for (int i = 0; i < 600; ++i) {
        renderer_->drawFrame(engine.scenes);
        target_->present();
        if (i > 2 * SpriteRasterCache::kSteadyFrames && !renderer_->preparing()) return;
    }
}

void StationGame::report() {
    if (frameMs_.empty()) return;
    const double frames = static_cast<double>(frameMs_.size());
    std::vector<double> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    state_.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(frames * 0.99))];
    const auto late = std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > 18; });
    state_.counters["late_pct"] = 100.0 * static_cast<double>(late) / frames;
    state_.counters["main_ms"] = mainCpuMs_ / frames;
    if (drawn_) state_.counters["calls"] = static_cast<double>(drawCalls_) / frames;
}

void StationGame::screenshot() {
    const char* folder = std::getenv("PLAYMILL_BENCH_SHOTS");
    Scene* scene = engine.scenes.activeScene();
    if (!folder || !*folder || !drawn_ || !renderer_ || !scene || frameMs_.empty()) return;
    renderer_->drawFrame(engine.scenes);
    std::string file = (fs::path(folder) / (scene->name() + "-" + shotKind_ + ".png")).string(), error;
    if (!renderer_->saveScreenshot(file, error)) std::fprintf(stderr, "bench: %s\n", error.c_str());
}

bool smokeRun() {
    static const bool smoke = [] {
        const char* v = std::getenv("PLAYMILL_BENCH_SMOKE");
        return v && *v && std::string(v) != "0";
    }();
    return smoke;
}

long framesOf(long frames) {
    return smokeRun() ? 2 : frames;
}

void drawnCase(benchmark::internal::Benchmark* b) {
    b->ArgName("draw")
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(framesOf(kDrawnFrames))
        ->UseRealTime();
    b->MeasureProcessCPUTime();
}

void undrawnCase(benchmark::internal::Benchmark* b) {
    b->ArgName("draw")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
    if (smokeRun())
        b->Iterations(2);
    else
        b->MinTime(1);
}

}  // namespace pm::bench
