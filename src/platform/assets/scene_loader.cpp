/*
 * Turns scene and prefab JSON into object trees. Text from disk or memory becomes a parsed
 * SourceFile, a Builder makes the objects from it, and only then does resolve link them, since a
 * reference may name an object built later. Problems collect in one list per load; if that list is
 * not empty at the end, the tree is shut down and the caller gets null. Prefab files pass through
 * two caches, one for the current load and one kept for the whole process and keyed by path.
 */
#include "platform/assets/scene_loader.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "platform/assets/asset_paths.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/scene_builder.h"
#include "platform/core/log.h"

namespace pm {

namespace fs = std::filesystem;
using loader::Problems;
using loader::SourceFile;

namespace {

// Parsed prefab files, kept across loads so that placing a prefab many times, or in many scenes,
// parses it once. An entry is re-read when the file's time or size changes.
struct CachedFile {
    std::shared_ptr<const SourceFile> file;
    std::string problem;
    fs::file_time_type time;
    std::uintmax_t size = 0;
};

std::map<std::string, CachedFile>& prefabCache() {
    static std::map<std::string, CachedFile> cache;
    return cache;
}

// Scene and prefab names are plain file names: no folders, nothing hidden.
bool plainName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// One load's view of the prefab folder: each file is looked at once per load.
class PrefabFiles {
  public:
    // Null with an empty `problem` means there is no such prefab file or the name is not a plain
    // one; null with text means the file exists but could not be read. `problem` is overwritten on
    // each call, also with an empty string.
    std::shared_ptr<const SourceFile> get(const std::string& name, std::string& problem) {
        // Failures are remembered like successes, so a prefab missing on the first look stays
        // missing for the rest of this load, even if the file appears meanwhile.
        auto [it, fresh] = seen_.try_emplace(name);
        if (fresh) it->second = fetch(name);
        problem = it->second.second;
        return it->second.first;
    }

  private:
    using Result = std::pair<std::shared_ptr<const SourceFile>, std::string>;
    static Result fetch(const std::string& name) {
        if (!plainName(name)) return {};
        std::string path = AssetPaths::prefab(name);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return {};
        auto time = fs::last_write_time(path, ec);
        auto size = fs::file_size(path, ec);
        auto& entry = prefabCache()[path];
        // A blank entry, just made by operator[], has neither file nor problem, which is how a
        // first visit is told apart. A file that failed with a message is therefore cached too,
        // and is not parsed again until its time or size changes.
        if ((!entry.file && entry.problem.empty()) || entry.time != time || entry.size != size) {
            SourceFile parsed;
            entry.problem.clear();
            entry.file = loader::readJsonFile(path, parsed, entry.problem)
                             ? std::make_shared<const SourceFile>(std::move(parsed))
                             : nullptr;
            entry.time = time;
            entry.size = size;
        }
        return {entry.file, entry.problem};
    }
    std::unordered_map<std::string, Result> seen_;
};

// A load's content gaps go to the log as the load ends, or to `into` (the content check) instead.
void passOnGaps(const Problems& gaps, Problems* into) {
    for (const std::string& line : gaps.lines()) into ? into->addLine(line) : logLine(line);
}

// The pointers are borrowed: the scene's root still owns the objects, so the list must not outlive
// them.
std::vector<GameObject*> topsOf(Scene& scene) {
    std::vector<GameObject*> tops;
    for (auto& c : scene.root().children()) tops.push_back(c.get());
    return tops;
}

// A folder that cannot be opened gives an empty list, not an error. Sorting makes the order of
// reports stable, because directory iteration promises none.
std::vector<std::string> jsonStems(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Builds prefab `name`; `text`, when given, stands in for its file (the other prefabs come from disk).
std::unique_ptr<GameObject> buildPrefab(const std::string& name, Problems& problems, Scene* scope, bool outer,
                                        const std::shared_ptr<const SourceFile>& text = nullptr,
                                        Problems* gaps = nullptr) {
    PrefabFiles files;
    loader::Builder builder(
        problems,
        [&files, &name, &text](const std::string& n, std::string& p) {
            // The name is compared on each request, so a prefab placed inside this one that asks
            // for `name` again also gets the text, not the file on disk.
            return text && n == name ? text : files.get(n, p);
        },
        ComponentRegistry::instance());
    std::unique_ptr<GameObject> root;
    try {
        root = builder.buildPrefab(name);
        if (root) {
            // The new root is not part of the scene yet, so it is added to the scene's top-level
            // objects for the lookup. With scene tops A and B the scope is A, B and the new root;
            // without a scene it is the new root alone.
            std::vector<GameObject*> tops = scope ? topsOf(*scope) : std::vector<GameObject*>{};
            tops.push_back(root.get());
            builder.resolve(tops, scope ? "the scene" : "prefab '" + name + "'", outer);
        }
    } catch (const std::exception& e) {
        problems.addLine(loader::displayPath(AssetPaths::prefab(name)) + ": loading failed: " + e.what());
    }
    // Any problem discards the whole tree, including one that was built and only failed to link.
    // shutDown has to come before reset, while the objects still exist.
    if (!problems.empty() && root) {
        root->shutDown();
        root.reset();
    }
    // Gaps are passed on only for a tree that is returned; a failed load reports its problems
    // alone.
    if (root) passOnGaps(builder.gaps(), gaps);
    return root;
}

std::unique_ptr<Scene> buildScene(const std::string& sceneName, const SourceFile& file, std::string& errors,
                                  Problems* gaps = nullptr) {
    Problems problems;
    PrefabFiles files;
    loader::Builder builder(
        problems, [&files](const std::string& n, std::string& p) { return files.get(n, p); },
        ComponentRegistry::instance());
    // Made outside the try block, so that after an exception the objects built so far can still be
    // shut down below.
    auto scene = std::make_unique<Scene>(sceneName);
    try {
        builder.buildScene(file, *scene);
        builder.resolve(topsOf(*scene), "the scene");
    } catch (const std::exception& e) {
        // An exception becomes one more problem line, so it takes the same way out as any content
        // error.
        problems.addLine(file.display + ": loading failed: " + e.what());
    }
    if (!problems.empty()) {
        errors = problems.joined();
        scene->root().shutDown();
        return nullptr;
    }
    passOnGaps(builder.gaps(), gaps);
    return scene;
}

// Splits joined messages back into lines and drops empty ones: "a\n\nb" adds "a" and "b".
void addLines(Problems& to, const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) to.addLine(text.substr(start, end - start));
        start = end + 1;
    }
}

// The scene file's scene; its content gaps go to `gaps` when given, else to the log.
std::unique_ptr<Scene> loadScene(const std::string& sceneName, std::string& errors, Problems* gaps) {
    errors.clear();
    std::string path = AssetPaths::scene(sceneName);
    // Checked before the disk is touched, so a name such as "../Main" is refused and never looked
    // up.
    if (!plainName(sceneName)) {
        errors = "'" + sceneName + "' is not a scene name";
        return nullptr;
    }
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        errors = loader::displayPath(path) + ": no such scene file";
        return nullptr;
    }
    SourceFile file;
    if (!loader::readJsonFile(path, file, errors)) return nullptr;
    return buildScene(sceneName, file, errors, gaps);
}

}  // namespace

std::unique_ptr<Scene> loadSceneFile(const std::string& sceneName, std::string& errors) {
    return loadScene(sceneName, errors, nullptr);
}

std::unique_ptr<Scene> loadSceneText(const std::string& sceneName, std::string_view text,
                                     std::string& errors) {
    errors.clear();
    SourceFile file;
    // The path only labels the messages here; the scene's own file is not opened.
    file.display = loader::displayPath(AssetPaths::scene(sceneName));
    if (!loader::parseJsonText(text, file, errors)) return nullptr;
    return buildScene(sceneName, file, errors);
}

std::unique_ptr<GameObject> loadPrefabText(const std::string& name, std::string_view text,
                                           std::string& errors) {
    errors.clear();
    auto file = std::make_shared<SourceFile>();
    file->display = loader::displayPath(AssetPaths::prefab(name));
    if (!loader::parseJsonText(text, *file, errors)) return nullptr;
    Problems problems;
    // With `outer` false, references that leave the prefab are skipped without a report, as there
    // is no scene to search.
    auto root = buildPrefab(name, problems, nullptr, false, file);
    errors = problems.joined();
    return root;
}

std::unique_ptr<GameObject> loadPrefab(const std::string& name, std::string& errors, Scene* scope) {
    Problems problems;
    // `outer` stays true even without a scope: bare names are then searched among the prefab's own
    // objects, and those not found there are errors.
    auto root = buildPrefab(name, problems, scope, true);
    errors = problems.joined();
    return root;
}

std::vector<std::string> checkScenesAndPrefabs(std::size_t& scenes, std::size_t& prefabs) {
    Problems all;  // a prefab broken in every scene that places it is still one problem
    for (auto& name : jsonStems(AssetPaths::root() + "/scenes")) {
        // Adds to the caller's count, which is not reset here.
        ++scenes;
        std::string errors;
        // The scene is built only to be checked, so it is shut down at once and freed when the if
        // statement ends.
        if (auto scene = loadScene(name, errors, &all))
            scene->root().shutDown();
        else
            addLines(all, errors);
    }
    for (auto& name : jsonStems(AssetPaths::root() + "/prefabs")) {
        ++prefabs;
        // Each prefab needs its own list, because buildPrefab takes a non-empty list as failure:
        // with `all` passed in, one earlier problem would make every later prefab fail.
        Problems own;
        buildPrefab(name, own, nullptr, false);
        for (auto& line : own.lines()) all.addLine(line);
    }
    return all.lines();
}

void clearSceneLoaderCache() {
    // Files are shared pointers, so one that is still held elsewhere outlives the clearing.
    prefabCache().clear();
}

}  // namespace pm
