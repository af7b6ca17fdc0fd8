// Loading a station-sized scene: about 500 objects, a third of them prefab instances with overrides,
// sprites, colliders, references by name and by path, and button events. The scene is generated into
// a temporary asset root when the benchmark starts.
//
//   Warm: prefab files and sprites already cached (every load after a scene's first).
//   Cold: caches emptied before each load (a scene's first load of the run).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/asset_paths.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/sprite.h"
#include "platform/core/asset_cache.h"
#include "platform/core/wiring.h"
#include "platform/render/sprite_renderer.h"

namespace {

using namespace pm;

// Times loadSceneFile as it turns a generated JSON scene into live objects. Art, Follow and
// Station are the components that scene is built from, and their wire methods tie JSON keys to
// fields. The first call to root() constructs GeneratedRoot, which writes the assets, registers
// the component types and points AssetPaths at the folder, all of which has to happen before a
// load. Both benchmarks then run load(), which keeps cache clearing and teardown outside the timed
// part.
struct Art : Cloneable<Art> {
    SpriteRef sprite;
    Color color;
    int order = 0;
    bool flipY = false;
    void wire(Wiring& w) override {
        w.asset("sprite", sprite);
        w.color("color", color);
        w.number("sortingOrder", order);
        w.flag("flipY", flipY);
    }
};

// Both references are written in the JSON as object paths: "./Cap" given to target means that
// child object, while the same path given to art means the Art component on it. The pointers are
// not owned.
struct Follow : Cloneable<Follow> {
    GameObject* target = nullptr;
    Art* art = nullptr;
    float speed = 1;
    void wire(Wiring& w) override {
        w.object("target", target);
        w.component("art", art);
        w.number("speed", speed);
    }
};

struct Station : Cloneable<Station> {
    std::vector<GameObject*> bottles;
    std::vector<Art*> arts;
    Event onClick;
    // -1 means nothing is picked; "reset" puts it back.
    int picked = -1;
    void wire(Wiring& w) override {
        w.objects("bottles", bottles);
        w.components("arts", arts);
        w.event("onClick", onClick);
        // These names must match the "method" strings in the generated onClick list. The lambdas
        // capture this, so they are valid only while the Station lives.
        w.method("pick", [this](int i) { picked = i; });
        w.method("reset", [this] { picked = -1; });
    }
};

// These set the scene's size: 1 camera + 100 bottles of 3 objects + 20 rows of 1 + 9 objects + 1
// controller = 502.
constexpr int kBottles = 100;
constexpr int kRows = 20, kPerRow = 9;

struct GeneratedRoot {
    std::filesystem::path dir;
    int objects = 0;

    GeneratedRoot() {
        // The process id keeps runs at the same time apart. The destructor removes the parent of
        // "assets", so nothing else may be put in that per-process folder.
        dir = std::filesystem::temp_directory_path() / ("playmill-bench-" + std::to_string(::getpid())) /
              "assets";
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "prefabs");
        std::filesystem::create_directories(dir / "sprites");
        for (const char* s : {"bottle", "cap", "label", "tile", "bottle_green", "bottle_blue"})
            put("sprites/" + std::string(s) + ".svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="128"><rect width="64" height="128"/></svg>)");
        put("prefabs/Bottle.json", R"({
  "name": "Bottle",
  "components": [
    {"type": "Art", "sprite": "bottle", "sortingOrder": 2},
    {"type": "BoxCollider2D", "size": [0.6, 1.3]},
    {"type": "Follow", "target": "./Cap", "art": "./Cap"}
  ],
  "children": [
    {"name": "Cap", "position": [0, 0.7], "components": [{"type": "Art", "sprite": "cap", "sortingOrder": 3}]},
    {"name": "Label", "components": [{"type": "Art", "sprite": "label", "sortingOrder": 3}, {"type": "Follow", "target": "."}]}
  ]
})");
        // The objects array is left open here. Each later entry brings its own leading comma, and
        // the array is closed after the controller.
        std::string s = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]})";
        objects = 1;
        for (int i = 0; i < kBottles; ++i) {
            // Overrides reach the instance's own component as "Art" and the child's as "Cap/Art".
            // Bottle 37 lands at (7, 3) and, being odd, gets the green sprite.
            s += ",\n  {\"prefab\": \"Bottle\", \"name\": \"Bottle" + std::to_string(i) +
                 "\", \"position\": [" + std::to_string(i % 10) + ", " + std::to_string(i / 10) +
                 "], \"set\": {\"Art\": {\"sprite\": \"" + (i % 2 ? "bottle_green" : "bottle_blue") +
                 "\"}, \"Cap/Art\": {\"color\": \"#FF6B6B\"}}}";
            // The bottle with its Cap and Label; keep this in step with the prefab above.
            objects += 3;
        }
        for (int r = 0; r < kRows; ++r) {
            s += ",\n  {\"name\": \"Row" + std::to_string(r) + "\", \"position\": [0, " + std::to_string(r) +
                 "], \"children\": [";
            for (int k = 0; k < kPerRow; ++k) {
                // The 180 tiles wrap round the 100 bottles: row 11, tile 1 gives 100 % 100, so it
                // refers to Bottle0 again.
                int b = (r * kPerRow + k) % kBottles;
                s += std::string(k ? ", " : "") + "{\"name\": \"Tile" + std::to_string(r) + "_" +
                     std::to_string(k) + "\", \"position\": [" + std::to_string(k) +
                     ", 0], \"components\": [{\"type\": \"Art\", \"sprite\": \"tile\", \"sortingOrder\": " +
                     std::to_string(k) +
                     "}, {\"type\": \"BoxCollider2D\", \"size\": [1, 1]}, {\"type\": \"Follow\", " +
                     "\"target\": \"Bottle" + std::to_string(b) + "/Cap\", \"art\": \"Bottle" +
                     std::to_string(b) + "\", \"speed\": 2.5}]}";
            }
            s += "]}";
            objects += 1 + kPerRow;
        }
        s += ",\n  {\"name\": \"Controller\", \"components\": [{\"type\": \"Station\", \"bottles\": [";
        for (int i = 0; i < kBottles; ++i)
            s += std::string(i ? ", " : "") + "\"Bottle" + std::to_string(i) + "\"";
        s += "], \"arts\": [";
        for (int i = 0; i < kBottles; ++i)
            s += std::string(i ? ", " : "") + "\"Bottle" + std::to_string(i) + "/Cap\"";
        s += "], \"onClick\": [{\"target\": \"Controller\", \"method\": \"reset\"}";
        for (int i = 0; i < 10; ++i)
            s += ", {\"target\": \"Controller\", \"method\": \"pick\", \"arg\": " + std::to_string(i) + "}";
        s += "]}]}\n]}\n";
        objects += 1;
        put("scenes/Station.json", s);

        // The names registered here are the "type" values used in the JSON, so a rename has to be
        // made in both places.
        auto& reg = ComponentRegistry::instance();
        registerPlatformComponents(reg);
        registerRenderComponents(reg);
        reg.add<Art>("Art");
        reg.add<Follow>("Follow");
        reg.add<Station>("Station");
        AssetPaths::setRoot(dir.string());
    }
    ~GeneratedRoot() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir.parent_path(), ec);
    }
    void put(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load reads it. The folder must already exist.
        std::ofstream(dir / rel, std::ios::binary) << text;
    }
};

GeneratedRoot& root() {
    static GeneratedRoot r;
    return r;
}

void load(benchmark::State& state, bool cold) {
    // Calling root() before the loop keeps generating the files out of the timings.
    int objects = root().objects;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            AssetCache::clear();
            clearSceneLoaderCache();
            state.ResumeTiming();
        }
        std::string errors;
        auto scene = loadSceneFile("Station", errors);
        if (!scene) {
            state.SkipWithError(errors.c_str());
            break;
        }
        benchmark::DoNotOptimize(scene.get());
        // Shutting down and freeing about 500 objects is not part of loading, so the clock stops
        // until both are done.
        state.PauseTiming();
        scene->root().shutDown();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}

void BM_LoadSceneWarm(benchmark::State& state) {
    load(state, false);
}
void BM_LoadSceneCold(benchmark::State& state) {
    load(state, true);
}
BENCHMARK(BM_LoadSceneWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSceneCold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
