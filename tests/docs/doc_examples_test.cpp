// The JSON examples in docs/ are content a reader copies: each scene, prefab, object and component
// example loads as the game would load it, with no problem and no content gap. Prefab and object
// examples become prefab files, instances and components are placed in a scene of their own; the
// examples' prefabs stand in for shipped ones of the same name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/component_types.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_loader.h"
#include "platform/core/asset_cache.h"
#include "platform/core/log.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Example {
    std::string where;  // "docs/scene-format.md, example 2"
    json value;
};

// Every ```json block of every page in docs/ that holds scene content (effect and animation files,
// which the loader reads by their own rules, are left to those loaders' tests).
std::vector<Example> docExamples() {
    std::vector<Example> out;
    const fs::path docs = fs::path(PLAYMILL_TEST_DIR).parent_path() / "docs";
    const std::regex block("```json\n([\\s\\S]*?)```");
    for (const auto& page : fs::directory_iterator(docs)) {
        if (page.path().extension() != ".md") continue;
        std::ifstream in(page.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        int n = 0;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), block); it != std::sregex_iterator(); ++it) {
            ++n;
            json value = json::parse((*it)[1].str(), nullptr, false);
            const bool content =
                value.is_object() && (value.contains("objects") || value.contains("prefab") ||
                                      value.contains("name") || value.contains("type"));
            if (content)
                out.push_back({"docs/" + page.path().filename().string() + ", example " + std::to_string(n),
                               std::move(value)});
        }
    }
    return out;
}

class DocExamples : public ::testing::Test {
  protected:
    void SetUp() override {
        previousRoot_ = AssetPaths::root();
        registerAllComponents(ComponentRegistry::instance());
        root_ = fs::temp_directory_path() / ("playmill-docs-" + std::to_string(::getpid())) / "assets";
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        fs::create_directories(root_ / "prefabs");
        const fs::path shipped(PLAYMILL_ASSET_DIR);
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.is_directory() && entry.path().filename() != "scenes" &&
                entry.path().filename() != "prefabs")
                fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
        for (const auto& prefab : fs::directory_iterator(shipped / "prefabs"))
            fs::create_symlink(prefab.path(), root_ / "prefabs" / prefab.path().filename());
        use(root_.string());
        previousSink_ = setLogSink([this](std::string_view line) { logged_.emplace_back(line); });
        setLogToStderr(false);
    }
    void TearDown() override {
        setLogSink(previousSink_);
        setLogToStderr(true);
        use(previousRoot_);
        fs::remove_all(root_.parent_path());
    }
    static void use(const std::string& root) {
        AssetPaths::setRoot(root);
        AssetCache::clear();
        clearSceneLoaderCache();
    }
    void write(const fs::path& file, const json& value) {
        fs::remove(file);
        std::ofstream(file) << value.dump(2);
    }

    fs::path root_;
    std::vector<std::string> logged_;

  private:
    std::string previousRoot_;
    LogSink previousSink_;
};

TEST_F(DocExamples, EverySceneExampleLoadsWithoutAProblem) {
    const std::vector<Example> examples = docExamples();
    // Prefab files first: the instance examples place them.
    std::vector<std::pair<std::string, std::string>> scenes, prefabs;  // name, where
    for (std::size_t i = 0; i < examples.size(); ++i) {
        const json& v = examples[i].value;
        const std::string name = "DocExample" + std::to_string(i);
        if (v.contains("objects")) {
            write(root_ / "scenes" / (name + ".json"), v);
            scenes.push_back({name, examples[i].where});
        } else if (v.contains("prefab")) {
            write(root_ / "scenes" / (name + ".json"), json{{"objects", json::array({v})}});
            scenes.push_back({name, examples[i].where});
        } else if (v.contains("type")) {
            write(root_ / "scenes" / (name + ".json"),
                  json{{"objects",
                        json::array({json{{"name", "Example"}, {"components", json::array({v})}}})}});
            scenes.push_back({name, examples[i].where});
        } else {
            const std::string prefab = v.value("name", name);
            write(root_ / "prefabs" / (prefab + ".json"), v);
            prefabs.push_back({prefab, examples[i].where});
        }
    }
    ASSERT_FALSE(scenes.empty()) << "no scene example found in docs/";

    for (const auto& [name, where] : prefabs) {
        std::string errors;
        auto object = loadPrefab(name, errors);
        EXPECT_TRUE(object && errors.empty()) << where << ":\n" << errors;
        if (object) object->shutDown();
    }
    for (const auto& [name, where] : scenes) {
        std::string errors;
        auto scene = loadSceneFile(name, errors);
        EXPECT_TRUE(scene && errors.empty()) << where << ":\n" << errors;
        if (scene) scene->root().shutDown();
    }
    EXPECT_EQ(logged_, std::vector<std::string>{}) << "content gaps in the examples";
}

}  // namespace
}  // namespace pm
