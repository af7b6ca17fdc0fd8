/*
 * Maps component names to factories and component types back to names. addFactory updates both
 * maps together; create and contains look up by name, while nameOf looks up by type and falls back
 * to a shortened C++ name. instance hands out one shared registry, and registerPlatformComponents
 * adds the built-in colliders to whichever registry it is given.
 */
#include "platform/assets/component_registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/collider.h"

namespace pm {

namespace {

// "pm::stations::TruckDriver" → "TruckDriver": errors speak the scene author's language, not C++'s.
std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drop the namespace qualifiers in front of the outermost name.
    std::size_t cut = 0;
    int angle = 0;
    // Only a :: outside angle brackets moves the cut, so template arguments keep their qualifiers:
    // pm::Box<a::B> gives cut 4 and the result Box<a::B>.
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++angle;
        if (full[i] == '>') --angle;
        if (angle == 0 && full[i] == ':' && full[i + 1] == ':') cut = i + 2;
    }
    std::string out = full.substr(cut);
    return out.empty() ? full : out;
}

}  // namespace

void ComponentRegistry::addFactory(std::string name, const std::type_info& type, Factory factory) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        auto old = byType_.find(it->second.type);
        // A name registered again replaces its old entry. The old type loses its reverse entry
        // only if that entry holds this very name; one under an alias stays.
        if (old != byType_.end() && old->second == name) byType_.erase(old);
        byName_.erase(it);
    }
    byType_.emplace(std::type_index(type), name);  // the first name of a type stays its readable one
    // The name is moved only here, after the line above has copied it.
    byName_.emplace(std::move(name), Entry{factory, std::type_index(type)});
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.factory();
}

bool ComponentRegistry::contains(std::string_view name) const {
    return byName_.find(name) != byName_.end();
}

std::string ComponentRegistry::nameOf(const std::type_info& type) const {
    if (auto it = byType_.find(std::type_index(type)); it != byType_.end()) return it->second;
    return readableTypeName(type);
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(byName_.size());
    for (auto& [name, entry] : byName_) out.push_back(name);
    return out;
}

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

void registerPlatformComponents(ComponentRegistry& registry) {
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<PolygonCollider2D>("PolygonCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
}

}  // namespace pm
