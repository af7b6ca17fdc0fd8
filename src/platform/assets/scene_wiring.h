// Internal to the scene loader: the Wiring that writes a component's settings from its JSON, and the
// one that only collects the methods a component offers to events.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/assets/json_source.h"
#include "platform/core/wiring.h"

namespace pm::loader {

// One JSON object of settings for a component, and where it was written. A component's settings are
// its own entry in the file, then the `set` overrides of the prefab instances around it, the last
// (outermost) one winning key by key.
struct Layer {
    const json* settings = nullptr;
    const SourceFile* file = nullptr;
    std::string pointer;
    // The root of the prefab that `file` is, once built: where "./" references start. Holds null in a
    // scene file.
    GameObject* const* localRoot = nullptr;
    // Where the prefab that `file` is was placed ("prefab 'Bottle' at assets/scenes/S.json: /objects/3"),
    // added to problems that depend on the scene around it; null in a scene file.
    const std::string* placement = nullptr;
    bool base = false;  // the component's own entry, which also names its "type"
};

// A reference or an event binding; resolved once the whole tree exists.
struct Pending {
    enum class Kind { Object, Objects, Component, Components, Event };
    Kind kind = Kind::Object;
    const json* value = nullptr;
    const Layer* layer = nullptr;
    std::string pointer;  // of `value`
    GameObject** object = nullptr;
    std::vector<GameObject*>* objects = nullptr;
    const std::type_info* type = nullptr;
    std::function<bool(GameObject&)> setOne;
    std::function<void(std::size_t)> resize;
    std::function<bool(std::size_t, GameObject&)> setAt;
    Event* event = nullptr;
};

// The methods that the components of one object offer to events, by name.
struct MethodTable {
    struct Entry {
        std::string name;
        std::function<void()> plain;
        std::function<void(int)> withInt;
    };
    std::vector<Entry> entries;
    const Entry* find(std::string_view name) const;
    // The first component that offers a name keeps it.
    void add(std::string_view name, std::function<void()> fn);
    void add(std::string_view name, std::function<void(int)> fn);
    std::string list() const;  // "okBtn, selectItemAt(int)"

  private:
    Entry& entry(std::string_view name);
};

class SettingsWiring final : public Wiring {
  public:
    // The methods that the component offers go into `methods`, so events find them without running
    // its wire() again.
    SettingsWiring(std::vector<const Layer*> layers, std::string componentType, Problems& problems,
                   std::vector<Pending>& pending, MethodTable& methods);

    void number(std::string_view key, float& v) override;
    void number(std::string_view key, int& v) override;
    void flag(std::string_view key, bool& v) override;
    void text(std::string_view key, std::string& v) override;
    void texts(std::string_view key, std::vector<std::string>& v) override;
    void vec2(std::string_view key, Vec2& v) override;
    void vec3(std::string_view key, Vec3& v) override;
    void color(std::string_view key, Color& v) override;
    void points(std::string_view key, std::vector<Vec2>& v) override;
    void error(std::string_view key, std::string message) override;
    bool has(std::string_view key) override;
    std::size_t listSize(std::string_view key) override;
    void object(std::string_view key, GameObject*& v) override;
    void objects(std::string_view key, std::vector<GameObject*>& v) override;
    void method(std::string_view name, std::function<void()> fn) override;
    void method(std::string_view name, std::function<void(int)> fn) override;
    void event(std::string_view key, Event& e) override;

    // Reports every key of the settings that wire() never asked for, with the keys it did ask for.
    void reportUnknownKeys();

  protected:
    void componentRef(std::string_view key, const std::type_info& type, ComponentSetter set) override;
    void componentList(std::string_view key, const std::type_info& type,
                       std::function<void(std::size_t)> resize,
                       std::function<bool(std::size_t, GameObject&)> set) override;
    void assetRef(std::string_view key, AssetSetter set) override;
    void assetList(std::string_view key, std::function<void(std::size_t)> resize,
                   std::function<bool(std::size_t, const std::string&, std::string&)> set) override;

  private:
    struct Found {
        const json* value = nullptr;  // null when absent or written as null
        const Layer* layer = nullptr;
        std::string pointer;
    };
    Found find(std::string_view key);
    void fail(const Found& at, std::string_view message);
    void expected(const Found& at, std::string_view what);
    Pending& defer(Pending::Kind kind, const Found& at);
    bool readNumber(const Found& at, const json& v, std::string_view pointer, float& out);

    std::vector<const Layer*> layers_;
    std::string type_;
    Problems& problems_;
    std::vector<Pending>& pending_;
    MethodTable& methods_;
    std::vector<std::string> asked_;
};

class MethodCollector final : public Wiring {
  public:
    explicit MethodCollector(MethodTable& out) : out_(out) {}
    void number(std::string_view, float&) override {}
    void number(std::string_view, int&) override {}
    void flag(std::string_view, bool&) override {}
    void text(std::string_view, std::string&) override {}
    void texts(std::string_view, std::vector<std::string>&) override {}
    void vec2(std::string_view, Vec2&) override {}
    void vec3(std::string_view, Vec3&) override {}
    void color(std::string_view, Color&) override {}
    void points(std::string_view, std::vector<Vec2>&) override {}
    void error(std::string_view, std::string) override {}
    bool has(std::string_view) override { return false; }
    std::size_t listSize(std::string_view) override { return 0; }
    void object(std::string_view, GameObject*&) override {}
    void objects(std::string_view, std::vector<GameObject*>&) override {}
    void method(std::string_view name, std::function<void()> fn) override { out_.add(name, std::move(fn)); }
    void method(std::string_view name, std::function<void(int)> fn) override {
        out_.add(name, std::move(fn));
    }
    void event(std::string_view, Event&) override {}

  protected:
    void componentRef(std::string_view, const std::type_info&, ComponentSetter) override {}
    void componentList(std::string_view, const std::type_info&, std::function<void(std::size_t)>,
                       std::function<bool(std::size_t, GameObject&)>) override {}
    void assetRef(std::string_view, AssetSetter) override {}
    void assetList(std::string_view, std::function<void(std::size_t)>,
                   std::function<bool(std::size_t, const std::string&, std::string&)>) override {}

  private:
    MethodTable& out_;
};

}  // namespace pm::loader
