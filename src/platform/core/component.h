// The base of everything an object carries: transforms, renderers, colliders, behaviours.
#pragma once

#include <memory>

#include "platform/core/weak.h"

namespace pm {

class GameObject;
class Transform;
class Wiring;
class ContentGaps;

class Component {
  public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const Lifetime& lifetime() const { return life_; }

    // Enabled components take part in updates, drawing and pointer hits; only an active object's
    // enabled components do.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // A copy for a cloned object, without owner. Derive from Cloneable<> to get it.
    virtual std::unique_ptr<Component> clone() const = 0;

    // Settings and references that a scene file writes into this component (see assets/wiring.h).
    virtual void wire(Wiring& /*w*/) {}
    // What the scene must hold beyond the settings themselves (a referenced object's children, an
    // animation's states), checked by the loader once the scene loaded without a problem: every
    // required reference is set. See content_gaps.h.
    virtual void checkContent(ContentGaps& /*report*/) const {}

    // Called once right after the component is attached to its object.
    virtual void onAttach() {}
    // Called once before the component is freed (its object is destroyed, or it is removed).
    virtual void onDestroy() {}
    // Per-frame advance for animators, particles and trails, after tweens and sequences.
    virtual bool advances() const { return false; }
    virtual void advance(float /*gameDelta*/, float /*realDelta*/) {}

    // Draw order of the thing this component draws, if it draws; used to find the topmost pointer
    // target. Returns false when the component does not draw.
    struct SortKey {
        int layer = 0;
        int order = 0;
    };
    virtual bool sortKey(SortKey& /*out*/) const { return false; }

  protected:
    Component() = default;
    Component(const Component& other) : enabled_(other.enabled_) {}

  private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    Lifetime life_;
    bool enabled_ = true;
};

// CRTP helper that gives a component its clone() from its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace pm
