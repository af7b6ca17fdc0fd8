// Scenery that moves by itself (IdleMotion) is decoration only. The shipped scenes keep it to sprites
// behind the play, and the game plays exactly the same with it as without it: the same presses land
// on the same things on the same frames, with the same sounds, scenes and saved preferences.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "e2e/game_run.h"
#include "shell/scene_table.h"

namespace pm::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path shippedAssets() {
    const char* fromEnv = std::getenv("PLAYMILL_ASSETS");
    return fromEnv && *fromEnv ? fs::path(fromEnv) : fs::path(PLAYMILL_ASSET_DIR);
}

json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

bool isDecoration(const json& object) {
    for (const json& c : object.value("components", json::array()))
        if (c.value("type", "") == "IdleMotion") return true;
    return false;
}

// Calls `visit(object, parentLayer)` for every decoration of a list of objects (and of their
// children); parentLayer is the sorting layer of the nearest sprite above it that is not decoration.
template <class Visit>
void forEachDecoration(const json& objects, const std::string& parentLayer, const std::string& path,
                       Visit visit) {
    for (const json& o : objects) {
        std::string here = path + "/" + o.value("name", o.value("prefab", "?"));
        if (isDecoration(o)) {
            visit(o, parentLayer, here);
            continue;
        }
        std::string layer = parentLayer;
        for (const json& c : o.value("components", json::array()))
            if (c.value("type", "") == "SpriteRenderer") layer = c.value("sortingLayer", "Default");
        forEachDecoration(o.value("children", json::array()), layer, here, visit);
    }
}

// Removes every decoration (with its children) from a list of objects; returns how many went.
int stripDecorations(json& objects) {
    int removed = 0;
    json kept = json::array();
    for (json& o : objects) {
        if (isDecoration(o)) {
            ++removed;
            continue;
        }
        if (o.contains("children")) removed += stripDecorations(o["children"]);
        kept.push_back(std::move(o));
    }
    objects = std::move(kept);
    return removed;
}

// The game's assets with every decoration taken out of the scenes (the rest is linked, not copied).
class UndecoratedAssets {
  public:
    UndecoratedAssets() {
        root_ = fs::temp_directory_path() / ("playmill-undecorated-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        for (const auto& entry : fs::directory_iterator(shippedAssets()))
            if (entry.path().filename() != "scenes")
                fs::create_directory_symlink(fs::canonical(entry.path()), root_ / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(shippedAssets() / "scenes")) {
            json scene = readJson(entry.path());
            removed_ += stripDecorations(scene["objects"]);
            std::ofstream(root_ / "scenes" / entry.path().filename()) << scene.dump(1);
        }
    }
    ~UndecoratedAssets() { fs::remove_all(root_); }
    UndecoratedAssets(const UndecoratedAssets&) = delete;
    UndecoratedAssets& operator=(const UndecoratedAssets&) = delete;

    std::string root() const { return root_.string(); }
    int removed() const { return removed_; }

  private:
    fs::path root_;
    int removed_ = 0;
};

TEST(Decorations, AreSpritesBehindThePlayWithNothingToPress) {
    // A decoration is a sprite and its motion, nothing a press or a drop test could reach; it draws on
    // the Background layer, or rides on a sprite of the scene on that sprite's own layer.
    const std::set<std::string> allowed = {"SpriteRenderer", "IdleMotion"};
    std::set<std::string> livelyScenes;
    for (const auto& entry : fs::directory_iterator(fs::path(PLAYMILL_ASSET_DIR) / "scenes")) {
        std::string scene = entry.path().stem().string();
        json file = readJson(entry.path());
        forEachDecoration(
            file["objects"], "Background", scene,
            [&](const json& decoration, const std::string& parentLayer, const std::string& path) {
                livelyScenes.insert(scene);
                std::vector<std::pair<const json*, std::string>> todo{{&decoration, path}};
                while (!todo.empty()) {
                    auto [o, where] = todo.back();
                    todo.pop_back();
                    EXPECT_FALSE(o->contains("prefab")) << where << ": a prefab may bring colliders";
                    for (const json& c : o->value("components", json::array())) {
                        std::string type = c.value("type", "");
                        EXPECT_TRUE(allowed.count(type)) << where << " carries a " << type;
                        if (type == "SpriteRenderer") {
                            std::string layer = c.value("sortingLayer", "Default");
                            EXPECT_TRUE(layer == "Background" || layer == parentLayer)
                                << where << " draws on " << layer << ", over the play";
                        }
                    }
                    for (const json& child : o->value("children", json::array()))
                        todo.push_back({&child, where + "/" + child.value("name", "?")});
                }
            });
    }
    // The world is alive everywhere the child goes: the splash, the menu, the loading screen and
    // every station.
    std::vector<std::string> expected = {"0.SplashScene", "LoadingScene"};
    for (int n = 0; n <= 13; ++n)
        if (auto name = sceneNameForNumber(n); name && sceneBuilt(*name)) expected.push_back(*name);
    for (const std::string& scene : expected)
        EXPECT_TRUE(livelyScenes.count(scene)) << scene << " never moves";
}

// Everything a run did, but what measures the machine rather than the game: wall-clock times ("...Ms",
// the exit line's longest frame) and memory ("...KiB").
std::vector<Record> withoutMeasurements(std::vector<Record> trace) {
    auto measured = [](const std::string& key) {
        auto endsWith = [&](std::string_view tail) {
            return key.size() >= tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0;
        };
        return endsWith("Ms") || endsWith("KiB") || key == "longestFrame";
    };
    for (Record& r : trace) {
        std::vector<std::string> drop;
        for (const auto& [key, value] : r.items())
            if (measured(key)) drop.push_back(key);
        for (const std::string& key : drop) r.erase(key);
    }
    return trace;
}

void expectSameRun(const GameRun& decorated, const GameRun& plain) {
    ASSERT_TRUE(decorated.exitedNormally()) << decorated.describe();
    ASSERT_TRUE(plain.exitedNormally()) << plain.describe();
    auto a = withoutMeasurements(decorated.trace);
    auto b = withoutMeasurements(plain.trace);
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_EQ(a[i], b[i]) << "line " << i << " of the trace differs with the decorations in";
    EXPECT_EQ(a.size(), b.size());
}

TEST(Decorations, TheGamePlaysTheSameWithAndWithoutThem) {
    UndecoratedAssets plainAssets;
    ASSERT_GT(plainAssets.removed(), 0) << "the shipped scenes have decorations to take out";
    RunOptions plain;
    plain.environment = {{"PLAYMILL_ASSETS", plainAssets.root()}};

    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"the autoplay from the splash to the end", {"--autoplay"}},
        {"the monkey on the menu", {"--scene", "1.MainScene", "--monkey", "7", "--frames", "1500"}},
        {"the monkey, then the autoplay, in the packing station",
         {"--scene", "11.PackingDollScene", "--monkey", "3", "--monkey-frames", "900", "--autoplay"}},
        {"the monkey, then the autoplay, in the mould filling station",
         {"--scene", "5.MoldFillingScene", "--monkey", "11", "--monkey-frames", "900", "--autoplay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectSameRun(runGame(c.args), runGame(c.args, plain));
    }
}

}  // namespace
}  // namespace pm::e2e
