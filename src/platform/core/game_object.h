// A named object in a scene tree: a transform, components and child objects that it owns.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/core/weak.h"

namespace pm {

class GameObject {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    const Lifetime& lifetime() const { return life_; }

    // Activation: an inactive object hides its whole subtree from updates, drawing, pointer hits and
    // searches for active descendants.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on) { active_ = on; }

    // The parent object, or null for a top-level object of a scene (or of the keep-alive set).
    GameObject* parent() const;
    // The hidden container a top-level object hangs under (a scene's root or the keep-alive set).
    GameObject* container() const;
    bool isContainer() const { return isContainer_; }

    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    // The direct child with exactly this name, or null.
    GameObject* findChild(std::string_view childName) const;
    // Follows a "A/B/C" path of direct-child names from this object.
    GameObject* findPath(std::string_view path) const;
    std::size_t siblingIndex() const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // Adopts a child at the end of the children (its local pose is kept as it is).
    GameObject& addChild(std::unique_ptr<GameObject> child);
    // Re-parents this object, keeping its world position, rotation and scale. A null parent moves it
    // to the top level of the container it is in now.
    void setParent(GameObject* newParent);
    void setSiblingIndex(std::size_t index);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    Component& attach(std::unique_ptr<Component> component);
    // Frees a component at once (after its onDestroy). The transform cannot be removed.
    void removeComponent(Component& component);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object's and its descendants' components of type T, in hierarchy order; inactive objects
    // (and their subtrees) are skipped unless includeInactive is set.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) {
        auto all = getComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // A deep copy with components and children, not yet in any tree.
    std::unique_ptr<GameObject> clone() const;

    // Removes a child from this object and hands it over (its components are left untouched).
    std::unique_ptr<GameObject> release(GameObject& child);

    // Deferred destruction at the end of the frame; the object stays usable until then.
    bool destroyRequested() const { return destroyRequested_; }
    void markDestroyRequested() { destroyRequested_ = true; }

    // Used by scenes and the keep-alive set for their hidden root.
    static std::unique_ptr<GameObject> makeContainer(std::string name);

    // Runs onDestroy on every component of the subtree (children first) and expires every handle.
    void shutDown();

  private:
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !active_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->collect<T>(out, includeInactive);
    }

    Lifetime life_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool active_ = true;
    bool isContainer_ = false;
    bool destroyRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace pm
