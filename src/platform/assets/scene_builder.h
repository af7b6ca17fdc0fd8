// Internal to the scene loader: builds object trees from scene and prefab files in two passes. The
// first creates every object and component and writes their plain settings and assets; the second,
// once the whole tree exists, resolves references and binds events.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/assets/component_registry.h"
#include "platform/assets/json_source.h"
#include "platform/assets/scene_wiring.h"
#include "platform/core/scene.h"

namespace pm::loader {

// Hands out parsed prefab files by name; null (with the problem line) for a missing or broken one.
using PrefabSource =
    std::function<std::shared_ptr<const SourceFile>(const std::string& name, std::string& problem)>;

class Builder {
  public:
    Builder(Problems& problems, PrefabSource prefabs, const ComponentRegistry& registry);

    // Pass 1.
    void buildScene(const SourceFile& file, Scene& scene);
    std::unique_ptr<GameObject> buildPrefab(const std::string& name);

    // Pass 2. `tops` are the top-level objects references search. With `outer` false, only references
    // into the prefab itself ("./...") are resolved and the rest are left alone (checking a prefab on
    // its own, without a scene to place it in). With `outer` true and nothing wrong so far, every
    // component built then checks the content it relies on (Component::checkContent) into gaps().
    void resolve(const std::vector<GameObject*>& tops, const std::string& scopeName, bool outer = true);
    // What the content checks found: the scene still loads (its stations play around a gap), but
    // the load logs each line and `playmill --check` counts them as problems.
    const Problems& gaps() const { return gaps_; }

  private:
    // A `set` override of a prefab instance, addressed from the root of the prefab it applies to.
    struct Override {
        std::string path;  // object path from the prefab root, "" for the root
        std::string type;  // component type, or "GameObject" for the object's own fields
        std::size_t index = 0;
        const Layer* layer = nullptr;
        bool* used = nullptr;
    };
    // What one file being built shares: where its text comes from and what applies from outside.
    struct FileCtx {
        const SourceFile* file = nullptr;
        std::string prefabName;                  // empty in a scene file
        GameObject** root = nullptr;             // slot of the prefab root; holds null in a scene file
        const std::string* placement = nullptr;  // null in a scene file
        std::vector<const Override*> overrides;  // weakest first
    };
    // A prefab instance's own fields, applied to the root of the prefab it places. A prefab whose root
    // is itself an instance (a variant) makes a chain, innermost first.
    struct Instance {
        const json* node = nullptr;
        const FileCtx* ctx = nullptr;
        std::string pointer;
        std::string rel;  // the instance's path in ctx's file
        const Instance* outer = nullptr;
    };

    // `parentRel` is the path of the parent within ctx's file (objects of a scene file: ""), or null
    // for the root of a prefab file.
    std::unique_ptr<GameObject> buildNode(const json& node, const FileCtx& ctx, const std::string& ptr,
                                          const std::string* parentRel, int depth,
                                          const Instance* wrap = nullptr);
    std::unique_ptr<GameObject> buildObject(const json& node, const FileCtx& ctx, const std::string& ptr,
                                            const std::string* parentRel, int depth, const Instance* inst);
    std::unique_ptr<GameObject> buildInstance(const json& node, const FileCtx& ctx, const std::string& ptr,
                                              const std::string* parentRel, int depth, const Instance* wrap);
    void buildComponents(GameObject& obj, const json& list, const FileCtx& textCtx, const std::string& ptr,
                         const FileCtx& matchCtx, const std::string& rel,
                         std::map<std::string, std::size_t>& counts);
    void buildChildren(GameObject& obj, const json& list, const FileCtx& ctx, const std::string& ptr,
                       const std::string& rel, int depth);
    void applyFields(GameObject& obj, const json& node, const SourceFile& file, const std::string& ptr);
    void checkKeys(const json& node, const SourceFile& file, const std::string& ptr,
                   std::initializer_list<std::string_view> allowed, std::string_view what);
    std::vector<const Override*> readOverrides(const json& set, const FileCtx& ctx, const std::string& ptr,
                                               std::vector<const Override*>& declared);
    bool readName(const json& node, const SourceFile& file, const std::string& ptr, std::string& out);
    std::string rootNameOf(const SourceFile& file, const std::string& prefabName, int guard);
    std::string missingPrefab(const std::string& name);

    // Pass 2 helpers.
    GameObject* lookUp(const json& ref, const Pending& p, const std::string& pointer);
    void bindEvent(const Pending& p);
    const MethodTable& methodsOf(GameObject& obj);
    std::string pathOf(const GameObject& obj) const;
    void report(const Pending& p, const std::string& pointer, std::string message, bool dependsOnScene);
    void checkContent();

    Problems& problems_;
    Problems gaps_;
    PrefabSource prefabs_;
    const ComponentRegistry& registry_;
    std::vector<std::shared_ptr<const SourceFile>> heldFiles_;
    std::deque<Layer> layers_;
    std::deque<Override> overrides_;
    std::deque<GameObject*> rootSlots_;
    std::deque<std::string> placements_;
    std::deque<bool> usedFlags_;
    std::vector<Pending> pending_;
    // Every component built, with its own entry in the file, for the content checks.
    struct Built {
        const Component* component = nullptr;
        const Layer* layer = nullptr;
        std::string type;
    };
    std::vector<Built> components_;
    std::vector<std::string> prefabStack_;
    std::size_t objectCount_ = 0;
    bool tooMany_ = false;

    // Pass 2 state.
    std::vector<GameObject*> tops_;
    std::string scopeName_;
    bool outer_ = true;
    bool indexed_ = false;
    std::unordered_map<std::string, std::vector<GameObject*>> byName_, topsByName_;
    std::unordered_map<const GameObject*, MethodTable> methods_;  // filled while building
    std::unordered_set<const GameObject*> built_;
};

}  // namespace pm::loader
