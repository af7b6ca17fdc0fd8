// Rendering costs: a headless 1080p frame of a full-screen backdrop and ~50 sprites, rasterising that
// backdrop cold, a scene switch's frame when large rasters go to the workers, the raster cache's peak
// along a road of many scenes and over a camera zoom, and the cold start from renderer creation to the first
// presented frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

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

// A road of many scenes as the game switches them (prepared, then drawn for a few frames), each with
// eight props of its own and the backdrop they all share. Every scene's props are copies of the same
// eight files under their own names, so each scene costs the same and shares nothing but the
// backdrop. With the switch's clear-out (arg 1) the cache's peak stays flat however long
// the road; without it (arg 0) it grows with every scene.
void BM_RoadOfScenesPeakCache(benchmark::State& state) {
    const bool clearOut = state.range(0) != 0;
    const int sceneCount = static_cast<int>(state.range(1));
    auto all = props();
    fs::path root = fs::temp_directory_path() / ("playmill_bench_road_" + std::to_string(::getpid()));
    fs::create_directories(root / "sprites");
    std::vector<std::vector<SpriteRef>> own(static_cast<std::size_t>(sceneCount));
    for (int k = 0; k < sceneCount; ++k)
        for (std::size_t i = 0; i < 8; ++i) {
            std::string name = "road_" + std::to_string(k) + "_" + std::to_string(i);
            fs::copy_file(all[i % all.size()]->path, root / "sprites" / (name + ".svg"),
                          fs::copy_options::overwrite_existing);
            own[static_cast<std::size_t>(k)].push_back(loadFrom(root.string(), name));
        }
    std::size_t peak = 0, last = 0;
    for (auto _ : state) {
        Headless target;
        SdlRenderer renderer(target.renderer);
        SceneManager scenes;
        scenes.setLoader([&](const std::string& name, std::string&) {
            auto scene = std::make_unique<Scene>(name);
            scene->root().addChild(std::make_unique<GameObject>("Camera")).addComponent<Camera>();
            auto& bg = scene->root().addChild(std::make_unique<GameObject>("Backdrop"));
            bg.addComponent<SpriteRenderer>().sprite = backdrop();
            auto& mine = own[static_cast<std::size_t>(std::stoi(name))];
            for (std::size_t i = 0; i < mine.size(); ++i) {
                auto& o = scene->root().addChild(std::make_unique<GameObject>("Prop" + std::to_string(i)));
                o.transform().localPosition = {-7.0f + static_cast<float>(i) * 2, 0, 0};
                o.addComponent<SpriteRenderer>().sprite = mine[i];
            }
            return scene;
        });
        scenes.onSceneLoaded = [&](Scene& s) {
            renderer.prepare(s);
            if (clearOut) renderer.rasters().sceneChanged();
        };
        peak = 0;
        for (int k = 0; k < sceneCount; ++k) {
            scenes.loadScene(std::to_string(k));
            scenes.finishPendingLoad();
            for (int f = 0; f < 3; ++f) {
                renderer.drawFrame(scenes);
                renderer.prepareNow();
                peak = std::max(peak, renderer.rasters().stats().bytes);
            }
        }
        last = renderer.rasters().stats().bytes;
    }
    fs::remove_all(root);
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["last_MiB"] = static_cast<double>(last) / (1 << 20);
}
BENCHMARK(BM_RoadOfScenesPeakCache)
    ->ArgNames({"clear_out", "scenes"})
    ->ArgsProduct({{0, 1}, {4, 13, 26}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A camera zoom as the mould selection ends on: five times closer over 60 frames of a 1080p screen,
// on a scene of the backdrop and a few props. Every frame asks for larger rasters; the caps (1.5
// screen long sides, two screens' worth of pixels) and the budget keep the cache's peak bounded.
void BM_CameraZoomPeakCache(benchmark::State& state) {
    std::size_t peak = 0;
    long made = 0;
    for (auto _ : state) {
        Headless target;
        SdlRenderer renderer(target.renderer);
        SceneManager scenes;
        scenes.setLoader([](const std::string&, std::string&) {
            auto scene = std::make_unique<Scene>("Zoom");
            scene->root().addChild(std::make_unique<GameObject>("Camera")).addComponent<Camera>();
            scene->root()
                .addChild(std::make_unique<GameObject>("Backdrop"))
                .addComponent<SpriteRenderer>()
                .sprite = backdrop();
            auto all = props();
            for (std::size_t i = 0; i < 4; ++i) {
                auto& o = scene->root().addChild(std::make_unique<GameObject>("Prop" + std::to_string(i)));
                o.transform().localPosition = {-1.5f + static_cast<float>(i), 0, 0};
                o.addComponent<SpriteRenderer>().sprite = all[i % all.size()];
            }
            return scene;
        });
        scenes.onSceneLoaded = [&](Scene& s) {
            renderer.prepare(s);
            renderer.rasters().sceneChanged();
        };
        scenes.loadScene("Zoom");
        scenes.finishPendingLoad();
        Camera* camera = scenes.activeScene()->root().getComponentInChildren<Camera>();
        peak = 0;
        for (int f = 0; f <= 60; ++f) {
            camera->orthographicSize = 5.0f - 4.0f * static_cast<float>(f) / 60.0f;
            renderer.drawFrame(scenes);
            peak = std::max(peak, renderer.rasters().stats().bytes);
        }
        renderer.prepareNow();
        made = renderer.rasters().stats().rasterised;
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["rasters"] = static_cast<double>(made);
}
BENCHMARK(BM_CameraZoomPeakCache)->Unit(benchmark::kMillisecond)->Iterations(1);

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
