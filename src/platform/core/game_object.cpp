/*
 * Builds and takes apart a tree in which each object owns its children and components, while links
 * to the parent are plain pointers. New and cloned objects start detached; addChild, release and
 * setParent move ownership and keep the parent link in step with it. The top of a tree may be a
 * hidden container, which parent() masks and container() finds. The destructor does not call
 * onDestroy itself, so shutDown has to run first where those calls are needed.
 */
#include "platform/core/game_object.h"

#include <algorithm>

namespace pm {

Transform& Component::transform() const {
    return owner_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    // components_ owns the transform and transform_ only points at it, which is why
    // removeComponent refuses to take it out.
    transform_ = &addComponent<Transform>();
}

GameObject::~GameObject() {
    // Children go first so that a child's onDestroy can still see its parent.
    children_.clear();
    components_.clear();
}

std::unique_ptr<GameObject> GameObject::makeContainer(std::string containerName) {
    auto c = std::make_unique<GameObject>(std::move(containerName));
    c->isContainer_ = true;
    return c;
}

bool GameObject::activeInHierarchy() const {
    // The walk includes the hidden container, so deactivating that switches off the whole tree.
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

GameObject* GameObject::parent() const {
    return parent_ && !parent_->isContainer_ ? parent_ : nullptr;
}

GameObject* GameObject::container() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    // A detached tree has an ordinary object at its top and gives null.
    return o->isContainer_ ? const_cast<GameObject*>(o) : nullptr;
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::findChild(std::string_view childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

GameObject* GameObject::findPath(std::string_view path) const {
    const GameObject* at = this;
    while (at && !path.empty()) {
        auto slash = path.find('/');
        // For "A/B" the first pass finds A and leaves "B" for the second. An empty path returns
        // this object, and a missing name ends the walk with null.
        at = at->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

std::size_t GameObject::siblingIndex() const {
    if (!parent_) return 0;
    auto& sibs = parent_->children_;
    for (std::size_t i = 0; i < sibs.size(); ++i)
        if (sibs[i].get() == this) return i;
    return 0;
}

GameObject& GameObject::addChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

std::unique_ptr<GameObject> GameObject::release(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::setParent(GameObject* newParent) {
    // In a detached tree there is no container, so a null parent leaves the object where it is.
    if (!newParent) newParent = container();
    if (!newParent || newParent == parent_) return;
    for (GameObject* o = newParent; o; o = o->parent_)
        if (o == this) return;  // never under one's own subtree
    // The world pose must be read before the move, because the same local values mean another pose
    // under the new parent.
    Vec3 pos = transform_->position();
    Vec3 rot = transform_->eulerAngles();
    Vec3 scale = transform_->lossyScale();
    std::unique_ptr<GameObject> self = parent_ ? parent_->release(*this) : nullptr;
    if (!self) return;  // a detached object is owned elsewhere; callers adopt it with addChild
    newParent->addChild(std::move(self));
    transform_->setPosition(pos);
    transform_->setEulerAngles(rot);
    transform_->setLossyScale(scale);
}

void GameObject::setSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& sibs = parent_->children_;
    std::size_t from = siblingIndex();
    // The index is the final position, after the removal. With three siblings, moving 0 to 2 first
    // leaves two, and inserting at 2 then appends.
    index = std::min(index, sibs.size() - 1);
    auto owned = std::move(sibs[from]);
    sibs.erase(sibs.begin() + static_cast<std::ptrdiff_t>(from));
    sibs.insert(sibs.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

Component& GameObject::attach(std::unique_ptr<Component> component) {
    // Owner and list entry are set before onAttach, so the hook can already reach its object and
    // transform.
    component->owner_ = this;
    components_.push_back(std::move(component));
    Component& ref = *components_.back();
    ref.onAttach();
    return ref;
}

void GameObject::removeComponent(Component& component) {
    if (&component == transform_) return;
    auto it =
        std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == &component; });
    if (it == components_.end()) return;
    // The component leaves the list before its onDestroy runs, so lookups from that hook no longer
    // find it; it is freed when owned goes out of scope.
    auto owned = std::move(*it);
    components_.erase(it);
    owned->onDestroy();
}

std::unique_ptr<GameObject> GameObject::clone() const {
    auto copy = std::make_unique<GameObject>(name);
    copy->active_ = active_;
    copy->transform_->localPosition = transform_->localPosition;
    copy->transform_->localEulerAngles = transform_->localEulerAngles;
    copy->transform_->localScale = transform_->localScale;
    for (auto& c : components_) {
        // The constructor already gave the copy a transform, and its pose was copied above.
        if (c.get() == transform_) continue;
        copy->attach(c->clone());
    }
    for (auto& ch : children_) copy->addChild(ch->clone());
    return copy;
}

void GameObject::shutDown() {
    if (shutDown_) return;
    // Set before any hook runs, so a repeated or nested call cannot run onDestroy twice.
    shutDown_ = true;
    for (auto& ch : children_) ch->shutDown();
    for (auto& c : components_) {
        c->onDestroy();
        // Handles to a component expire only after its own onDestroy has returned.
        c->life_.expire();
    }
    life_.expire();
}

}  // namespace pm
