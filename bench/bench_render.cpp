// Rendering costs: a headless 1080p frame of a full-screen backdrop and ~50 sprites, rasterising that
// backdrop cold, a scene switch's frame when large rasters go to the workers, and the cold start from
// renderer creation to the first presented frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/assets/asset_paths.h"
#include "platform/assets/sprite.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/render_passes.h"
#include "platform/render/sdl_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

SpriteRef loadFrom(const std::string& root, const std::string& name) {
    std::string real = AssetPaths::root(), error;
    AssetPaths::setRoot(root);
    SpriteRef s = Sprite::load(name, error);
    AssetPaths::setRoot(real);
    return s;
}

// The game's art when it is there, else the render tests' own backdrop.
SpriteRef backdrop() {
    if (SpriteRef s = loadFrom(AssetPaths::root(), "menu_bg")) return s;
    return loadFrom(AssetPaths::root() + "/../tests/fixtures/render", "backdrop");
}

std::vector<SpriteRef> props() {
    std::vector<SpriteRef> out;
    for (auto& entry : fs::directory_iterator(AssetPaths::root() + "/sprites")) {
        std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".svg" || name.find("_bg") != std::string::npos) continue;
        if (SpriteRef s = loadFrom(AssetPaths::root(), name)) out.push_back(s);
    }
    if (out.empty()) out.push_back(loadFrom(AssetPaths::root() + "/../tests/fixtures/render", "quadrants"));
    return out;
}

std::unique_ptr<Scene> benchScene(bool turned = true) {
    auto scene = std::make_unique<Scene>("Bench");
    scene->root().addChild(std::make_unique<GameObject>("Camera")).addComponent<Camera>();
    auto& bg = scene->root().addChild(std::make_unique<GameObject>("Backdrop"));
    auto& bgr = bg.addComponent<SpriteRenderer>();
    bgr.sprite = backdrop();
    bgr.sortingLayer = "Background";
    auto all = props();
    for (int i = 0; i < 50; ++i) {
        auto& o = scene->root().addChild(std::make_unique<GameObject>("Prop" + std::to_string(i)));
        o.transform().localPosition = {-8.0f + static_cast<float>(i % 10) * 1.8f,
                                       -4.0f + static_cast<float>(i / 10) * 2.0f, 0};
        if (turned) o.transform().localEulerAngles = {0, 0, static_cast<float>((i * 37) % 360)};
        float s = 0.6f + static_cast<float>(i % 4) * 0.2f;
        o.transform().localScale = {s, s, 1};
        auto& r = o.addComponent<SpriteRenderer>();
        r.sprite = all[static_cast<std::size_t>(i) % all.size()];
        r.sortingOrder = i;
    }
    return scene;
}

// A 1080p software target, as headless runs draw on.
struct Headless {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Headless() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Loaded as the game loads scenes: the renderer warms each new scene before its first frame.
struct LiveScene {
    SceneManager scenes;
    explicit LiveScene(SdlRenderer& renderer, bool turned = true) {
        scenes.setLoader([turned](const std::string&, std::string&) { return benchScene(turned); });
        scenes.onSceneLoaded = [&renderer](Scene& s) { renderer.prepare(s); };
        scenes.loadScene("Bench");
        scenes.finishPendingLoad();
    }
};

SdlRenderer::Options synchronous() {
    SdlRenderer::Options o;
    o.raster.synchronous = true;
    return o;
}

int labelPass() {
    return RenderPasses::addUiPass([](DrawContext& ctx) {
        ctx.screenText("Loading: 35%", {660, 80, 600, 80}, 64, Color::white(), TextAlign::Center);
    });
}

void BM_HeadlessFrame1080p(benchmark::State& state) {
    Headless target;
    SdlRenderer renderer(target.renderer, synchronous());
    LiveScene live(renderer, state.range(0) != 0);
    int label = labelPass();
    renderer.drawFrame(live.scenes);  // warm: every raster made once
    for (auto _ : state) {
        renderer.drawFrame(live.scenes);
        SDL_RenderPresent(target.renderer);
    }
    RenderPasses::remove(label);
    state.counters["textures"] = static_cast<double>(renderer.rasters().stats().textures);
}
BENCHMARK(BM_HeadlessFrame1080p)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RasteriseBackdrop1080pCold(benchmark::State& state) {
    Headless target;
    SpriteRasterCache::Options o;
    o.synchronous = true;
    SpriteRasterCache cache(target.renderer, o);
    SpriteRef bg = backdrop();
    // The backdrop as the default camera shows it on a 1080-pixel-high screen: 108 px per unit.
    float longSide = SpriteRasterCache::longSideFor(*bg, bg->sizeUnits().x * 108, bg->sizeUnits().y * 108);
    for (auto _ : state) {
        cache.clear();
        benchmark::DoNotOptimize(cache.get(*bg, longSide));
    }
    auto r = cache.get(*bg, longSide);
    state.counters["raster_w"] = r.width;
    state.counters["raster_h"] = r.height;
}
BENCHMARK(BM_RasteriseBackdrop1080pCold)->Unit(benchmark::kMillisecond);

// The frame a windowed game draws right after a scene switch: small rasters on the spot, large ones
// queued (a quick stand-in shows meanwhile).
void BM_SceneSwitchFrameWithWorkers(benchmark::State& state) {
    Headless target;
    SdlRenderer renderer(target.renderer);
    LiveScene live(renderer);
    for (auto _ : state) {
        renderer.rasters().clear();
        renderer.prepare(*live.scenes.activeScene());
        renderer.drawFrame(live.scenes);
        SDL_RenderPresent(target.renderer);
        state.PauseTiming();
        renderer.prepareNow();  // the workers finish before the next switch
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneSwitchFrameWithWorkers)->Unit(benchmark::kMillisecond);

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Headless target;
        SdlRenderer renderer(target.renderer, synchronous());
        LiveScene live(renderer);
        int label = labelPass();
        renderer.drawFrame(live.scenes);
        SDL_RenderPresent(target.renderer);
        RenderPasses::remove(label);
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace pm

BENCHMARK_MAIN();
