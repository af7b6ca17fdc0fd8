// Component types by the names that scene files use for them. Every module registers its components
// in a register function of its own; the game calls them all in one place before the first scene loads.
//
//     ComponentRegistry& r = ComponentRegistry::instance();
//     r.add<SpriteRenderer>("SpriteRenderer");
//     std::unique_ptr<Component> c = r.create("SpriteRenderer");
//     r.nameOf(typeid(ParticleEffect));  // "ParticleEffect", used in load errors
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"

namespace pm {

class ComponentRegistry {
  public:
    using Factory = std::unique_ptr<Component> (*)();

    // Registers T under `name`. Registering a name again replaces it (tests re-register freely).
    template <class T>
    void add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "scene files create components with no arguments");
        addFactory(std::move(name), typeid(T),
                   [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    void addFactory(std::string name, const std::type_info& type, Factory factory);

    // A new component of the named type, or null for a name that is not registered.
    std::unique_ptr<Component> create(std::string_view name) const;
    bool contains(std::string_view name) const;
    // The registered name of a type; for a type registered under no name (a base class such as
    // Collider2D), its C++ name without namespaces.
    std::string nameOf(const std::type_info& type) const;
    // Every registered name, sorted.
    std::vector<std::string> names() const;

    // The registry that scene loading uses.
    static ComponentRegistry& instance();

  private:
    struct Entry {
        Factory factory;
        std::type_index type;
    };
    std::map<std::string, Entry, std::less<>> byName_;
    std::map<std::type_index, std::string> byType_;
};

// The components of the platform layer that scenes place directly: Camera and the 2D colliders.
void registerPlatformComponents(ComponentRegistry& registry);

}  // namespace pm
