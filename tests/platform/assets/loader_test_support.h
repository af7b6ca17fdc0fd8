// Small components and an asset-root fixture shared by the scene loader's tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/asset_paths.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/assets/sprite.h"
#include "platform/core/asset_cache.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/wiring.h"
#include "platform/render/sprite_renderer.h"

namespace pm::testing {

// Every kind of plain setting, and a check of its own reported through the wiring.
struct Marker : Cloneable<Marker> {
    float speed = 1;
    int count = 0;
    bool flipY = false;
    std::string label = "none";
    std::vector<std::string> tags;
    Vec2 offset;
    Vec3 target;
    Color tint;
    std::vector<Vec2> path;
    void wire(Wiring& w) override {
        w.number("speed", speed);
        w.number("count", count);
        if (count < 0) w.error("count", "a count cannot be negative");
        w.flag("flipY", flipY);
        w.text("label", label);
        w.texts("tags", tags);
        w.vec2("offset", offset);
        w.vec3("target", target);
        w.color("tint", tint);
        w.points("path", path);
    }
};

// Sprites by name.
struct Look : Cloneable<Look> {
    SpriteRef sprite;
    std::vector<SpriteRef> frames;
    void wire(Wiring& w) override {
        w.asset("sprite", sprite);
        w.assets("frames", frames);
    }
};

// References to objects and to components.
struct Link : Cloneable<Link> {
    GameObject* target = nullptr;
    std::vector<GameObject*> targets;
    Look* look = nullptr;
    std::vector<Look*> looks;
    void wire(Wiring& w) override {
        w.object("target", target);
        w.objects("targets", targets);
        w.component("look", look);
        w.components("looks", looks);
    }
};

// A button-like component: an event to fill, and methods that events may call.
struct Clicker : Cloneable<Clicker> {
    Event onClick;
    int okCount = 0;
    std::vector<int> selected;
    int wired = 0;  // wire() may have side effects, so loading runs it once
    void wire(Wiring& w) override {
        ++wired;
        w.event("onClick", onClick);
        w.method("okBtn", [this] { ++okCount; });
        w.method("selectItemAt", [this](int i) { selected.push_back(i); });
    }
};

inline void registerTestComponents() {
    auto& r = ComponentRegistry::instance();
    registerPlatformComponents(r);
    registerRenderComponents(r);
    r.add<Marker>("Marker");
    r.add<Look>("Look");
    r.add<Link>("Link");
    r.add<Clicker>("Clicker");
}

inline const char* kDotSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50"><circle cx="25" cy="25" r="20"/></svg>)";

// Points the asset root at a folder for one test and puts everything back afterwards.
class AssetRootTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousRoot_ = AssetPaths::root();
        registerTestComponents();
        forget();
    }
    void TearDown() override {
        AssetPaths::setRoot(previousRoot_);
        forget();
        if (!temp_.empty()) std::filesystem::remove_all(temp_.parent_path());
    }
    static void forget() {
        AssetCache::clear();
        clearSceneLoaderCache();
    }
    void useFixtures() { AssetPaths::setRoot(std::string(PLAYMILL_TEST_DIR) + "/fixtures/assets"); }
    // A fresh, empty asset root named "assets" in a temporary folder.
    void useTempRoot() {
        static int serial = 0;
        auto base = std::filesystem::temp_directory_path() /
                    ("playmill-loader-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        temp_ = base / "assets";
        std::filesystem::create_directories(temp_);
        AssetPaths::setRoot(temp_.string());
    }
    void write(const std::string& relPath, const std::string& text) {
        auto path = temp_ / relPath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

  private:
    std::string previousRoot_;
    std::filesystem::path temp_;
};

}  // namespace pm::testing
