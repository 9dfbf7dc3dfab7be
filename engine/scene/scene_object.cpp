/*
 * Keeps a tree of nodes in which parents own their children and components, derives world
 * transforms by walking the parent links, and tells behaviours when their effective activation
 * changes. Activation changes and reparenting go through RefreshActivation, new components through
 * Attach; both use a behaviour's awoken_ and enableNotified_ flags to run Awake once and to pair
 * OnEnable with OnDisable. World values are not cached, so a moved ancestor shows in the next
 * query. MarkDestroyed only sets a flag, which hides a subtree from the name searches while its
 * memory stays.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), id_(scene.NextId()), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children go first, then components in reverse order of addition.
    children_.clear();
    while (!components_.empty())
        components_.pop_back();
    // Comes last, so the object stays registered while its children and components are torn down.
    scene_->Unregister(*this);
}

// An inactive ancestor switches off the whole subtree without touching the descendants' own flags,
// so they get their former state back when it is reactivated.
bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_)
            return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    // Under an inactive ancestor this sends no callbacks, since the effective state has not
    // changed.
    RefreshActivation();
}

SceneObject& SceneObject::CreateChild(std::string name) {
    return scene_->CreateObject(std::move(name), this);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    if (newParent == nullptr)
        newParent = &scene_->Root();
    if (newParent == parent_ || newParent == this)
        return;
    // The root never gets past this check, being an ancestor of the objects in its tree; that is
    // why parent_ can be used below without a null test.
    for (const SceneObject* o = newParent; o != nullptr; o = o->parent_) {
        if (o == this)
            return;  // would make a cycle
    }
    // Must be read before the move, while the old parent chain still applies. Rotation and scale
    // are not compensated, only the position.
    const Vec3 world = WorldPosition();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase; erasing the slot while it still held the object
    // would delete it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    if (keepWorldPosition)
        SetWorldPosition(world);
    // The new ancestors may be active where the old ones were not, or the reverse.
    RefreshActivation();
}

int SceneObject::SiblingIndex() const {
    if (parent_ == nullptr)
        return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (parent_ == nullptr)
        return;
    auto& siblings = parent_->children_;
    const int from = SiblingIndex();
    // Clamped against the count before removal, which is also the last valid insert position after
    // it: with children a, b, c, moving a to index 5 gives 2, and inserting at 2 in b, c yields b,
    // c, a.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void SceneObject::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to turn the huge index into the last position.
    SetSiblingIndex(1 << 30);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->destroyed_ || child->name_ != head)
            continue;
        if (slash == std::string_view::npos)
            return child.get();
        // When this child lacks the rest of the path, the search goes on with later siblings of
        // the same name: for "a/b", a second "a" is tried if the first has no "b".
        if (auto* found = child->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) {
    // Skips the whole subtree, as MarkDestroyed flags the descendants too.
    if (destroyed_)
        return nullptr;
    if (name_ == name)
        return this;
    for (const auto& child : children_) {
        if (auto* found = child->FindDescendant(name))
            return found;
    }
    return nullptr;
}

Vec3 SceneObject::LocalToWorld(Vec3 p) const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        // Scale, then rotation, then translation, from this object outwards. With scale 2, no
        // rotation and position x = 10, a point at x = 3 goes to 6 and then 16.
        p = {p.x * o->localScale_.x, p.y * o->localScale_.y, p.z * o->localScale_.z};
        p = RotateZ(p, o->localRotation_) + o->localPosition_;
    }
    return p;
}

Vec3 SceneObject::WorldToLocal(Vec3 world) const {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
        chain.push_back(o);
    // Undoes LocalToWorld, so it runs from the root down and reverses the steps: x = 16 becomes 6
    // and then 3 in the same example.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const SceneObject* o = *it;
        world = RotateZ(world - o->localPosition_, -o->localRotation_);
        // An axis scaled to zero has no inverse; it maps to 0 instead of infinity or NaN.
        auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
        world = {safeDiv(world.x, o->localScale_.x), safeDiv(world.y, o->localScale_.y),
                 safeDiv(world.z, o->localScale_.z)};
    }
    return world;
}

Vec3 SceneObject::WorldPosition() const {
    // The local position is expressed in the parent's space, so the object's own scale and
    // rotation play no part.
    return parent_ == nullptr ? localPosition_ : parent_->LocalToWorld(localPosition_);
}

void SceneObject::SetWorldPosition(Vec3 world) {
    localPosition_ = parent_ == nullptr ? world : parent_->WorldToLocal(world);
}

Vec3 SceneObject::WorldScale() const {
    Vec3 s{1, 1, 1};
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
    }
    return s;
}

float SceneObject::WorldRotation() const {
    // The sum is not wrapped: 270 under 180 gives 450 degrees.
    float r = 0;
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
        r += o->localRotation_;
    return r;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // Set before any callback, so that Awake can already reach its object.
    component->owner_ = this;
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(components_.back().get())) {
        // On an inactive object Awake is put off until RefreshActivation finds it active. A
        // disabled behaviour is still awoken.
        if (ActiveInHierarchy() && !destroyed_) {
            b->awoken_ = true;
            b->Awake();
        }
        // Tested after Awake, which may have switched the object off, or toggled it so that
        // RefreshActivation already sent OnEnable.
        if (b->owner_ != nullptr && b->IsActiveAndEnabled() && !b->enableNotified_) {
            b->enableNotified_ = true;
            b->OnEnable();
        }
    }
}

void SceneObject::RefreshActivation() {
    const bool active = ActiveInHierarchy() && !destroyed_;
    // Index loops: a callback may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (b == nullptr)
            continue;
        if (active && !b->awoken_) {
            // Flagged before the call, so a nested refresh from inside Awake does not run it
            // again.
            b->awoken_ = true;
            b->Awake();
        }
        // Read after Awake, which may change enabled_.
        const bool shouldBeEnabled = active && b->enabled_;
        if (shouldBeEnabled && !b->enableNotified_) {
            b->enableNotified_ = true;
            b->OnEnable();
        } else if (!shouldBeEnabled && b->enableNotified_) {
            b->enableNotified_ = false;
            b->OnDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->RefreshActivation();
}

void SceneObject::MarkDestroyed() {
    destroyed_ = true;
    for (auto& child : children_)
        child->MarkDestroyed();
}

// Sends OnDisable without looking at the activation flags; behaviours that never had OnEnable are
// passed over, and a second call finds nothing left to notify.
void SceneObject::NotifyDisable() {
    for (auto& c : components_) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (b != nullptr && b->enableNotified_) {
            b->enableNotified_ = false;
            b->OnDisable();
        }
    }
    for (auto& child : children_)
        child->NotifyDisable();
}

}  // namespace engine
