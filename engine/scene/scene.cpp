/*
 * Owns a tree of objects under an unnamed root, together with an index from id to object. Objects
 * enter through CreateObject, directly or as part of a copy made by Instantiate. Removal takes two
 * steps: Destroy marks and queues an object, and FlushDestroyed later runs the callbacks and frees
 * it. UpdateBehaviours holds raw pointers during its pass, so FlushDestroyed must not be called
 * from a behaviour's callback there.
 */
#include "engine/scene/scene.h"

#include <algorithm>

namespace engine {

// The root does not come from CreateObject, so it has to be registered here.
Scene::Scene() : root_(new SceneObject(*this, "")) {
    Register(*root_);
}

Scene::~Scene() {
    // Free the tree while the id index still exists.
    root_.reset();
}

void Scene::Register(SceneObject& object) {
    byId_[object.Id()] = &object;
}

void Scene::Unregister(SceneObject& object) {
    byId_.erase(object.Id());
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    if (parent == nullptr)
        parent = root_.get();
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    // Taken before the unique_ptr is moved into the parent's list; the move leaves the object
    // itself where it is, so the reference stays good.
    SceneObject& ref = *object;
    Register(ref);
    ref.parent_ = parent;
    // An object created under a destroyed parent starts out destroyed, so lookups and updates pass
    // it over until it is freed with that parent.
    ref.destroyed_ = parent->destroyed_;
    parent->children_.push_back(std::move(object));
    return ref;
}

namespace {
// Tests each child before its descendants and finishes one branch before the next, so among
// duplicate names the first in that order wins. A skipped child hides its whole subtree, and the
// starting object itself is not tested.
SceneObject* FindIn(const SceneObject& object, std::string_view name, bool includeInactive) {
    for (const auto& child : object.Children()) {
        if (child->IsDestroyed() || (!includeInactive && !child->ActiveSelf()))
            continue;
        if (child->Name() == name)
            return child.get();
        if (auto* found = FindIn(*child, name, includeInactive))
            return found;
    }
    return nullptr;
}

// Copies the subtree (objects, transforms, activation and components) without waking anything.
void CopyTree(Scene& scene, const SceneObject& original, SceneObject& copy, CopyMap& map) {
    // Only objects are mapped here; Instantiate adds the components once the whole tree exists.
    map.Add(&original, &copy);
    copy.SetLocalPosition(original.LocalPosition());
    copy.SetLocalScale(original.LocalScale());
    copy.SetLocalRotation(original.LocalRotation());
    for (const auto& child : original.Children()) {
        if (child->IsDestroyed())
            continue;
        SceneObject& childCopy = scene.CreateObject(child->Name(), &copy);
        childCopy.SetActive(child->ActiveSelf());
        CopyTree(scene, *child, childCopy, map);
    }
}
}  // namespace

SceneObject* Scene::Find(std::string_view name) const {
    return FindIn(*root_, name, false);
}

SceneObject* Scene::FindIncludingInactive(std::string_view name) const {
    return FindIn(*root_, name, true);
}

// A destroyed object counts as missing even while it still awaits FlushDestroyed.
SceneObject* Scene::FindById(uint64_t id) const {
    auto it = byId_.find(id);
    if (it == byId_.end() || it->second->IsDestroyed())
        return nullptr;
    return it->second;
}

SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
    // Build the copy inactive so no behaviour wakes before every reference is remapped.
    SceneObject& copy = CreateObject(original.Name(), parent);
    // Written straight to the field, so no activation pass runs yet.
    copy.activeSelf_ = false;
    CopyMap map;
    CopyTree(*this, original, copy, map);

    // Components: copy every one, then let each fix its references into the template.
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
    // Walks template and copy in step to pair each object with its counterpart.
    std::vector<std::pair<const SceneObject*, SceneObject*>> stack{{&original, &copy}};
    while (!stack.empty()) {
        auto [from, to] = stack.back();
        stack.pop_back();
        pairs.push_back({from, to});
        // Counts only children that CopyTree copied. With children A, a destroyed B and C, the
        // copy holds two, and C pairs with index 1.
        size_t j = 0;
        for (const auto& child : from->Children()) {
            if (child->IsDestroyed())
                continue;
            stack.push_back({child.get(), to->children_[j++].get()});
        }
    }
    std::vector<Component*> copies;
    for (auto [from, to] : pairs) {
        for (const auto& c : from->Components()) {
            auto component = c->Copy();
            // Copying a component by default also copies the template's owner pointer, so it must
            // be redirected before OnCopied can use Owner().
            component->owner_ = to;
            map.Add(c.get(), component.get());
            copies.push_back(component.get());
            to->components_.push_back(std::move(component));
        }
    }
    // Runs after all copies are in the map, so a reference can be remapped whichever object or
    // component was copied first.
    for (Component* c : copies)
        c->OnCopied(map);

    // Wakes the copy if it is active in its new place.
    copy.activeSelf_ = original.ActiveSelf();
    // Needed because the flag above was set without SetActive.
    copy.RefreshActivation();
    return copy;
}

void Scene::Destroy(SceneObject& object) {
    // The root has no parent list to be removed from, and the second test keeps an object from
    // being queued twice.
    if (&object == root_.get() || object.IsDestroyed())
        return;
    object.MarkDestroyed();
    pendingDestroy_.push_back(&object);
}

void Scene::FlushDestroyed() {
    while (!pendingDestroy_.empty()) {
        std::vector<SceneObject*> batch;
        // Callbacks below may destroy more objects. Swapping the queue out keeps the batch
        // unchanged while it is iterated; new entries wait for the next round of the outer loop.
        batch.swap(pendingDestroy_);
        for (SceneObject* object : batch) {
            // A parent destroyed in the same batch frees this one with it.
            bool ancestorPending = false;
            // For a batch of child then parent, the child is skipped and goes when the parent's
            // turn comes.
            for (SceneObject* p = object->parent_; p != nullptr; p = p->parent_) {
                if (std::find(batch.begin(), batch.end(), p) != batch.end())
                    ancestorPending = true;
            }
            if (ancestorPending)
                continue;

            // Ids are gathered while the subtree still exists, because the listeners are told
            // after it has been freed.
            std::vector<uint64_t> ids;
            std::vector<Behaviour*> awoken;
            std::vector<SceneObject*> stack{object};
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                ids.push_back(o->Id());
                for (auto& c : o->components_) {
                    auto* b = dynamic_cast<Behaviour*>(c.get());
                    if (b != nullptr && b->awoken_)
                        awoken.push_back(b);
                }
                for (auto& child : o->children_)
                    stack.push_back(child.get());
            }
            // OnDestroy comes after the disable step, and goes only to behaviours whose Awake has
            // run.
            object->NotifyDisable();
            for (Behaviour* b : awoken)
                b->OnDestroy();

            auto& siblings = object->parent_->children_;
            auto it = std::find_if(siblings.begin(), siblings.end(),
                                   [object](const auto& c) { return c.get() == object; });
            // Ownership leaves the sibling list before the object is freed, so the parent no
            // longer lists it while destructors run.
            std::unique_ptr<SceneObject> doomed = std::move(*it);
            siblings.erase(it);
            doomed.reset();
            for (uint64_t id : ids) {
                for (auto& listener : destroyListeners_)
                    listener(id);
            }
        }
    }
}

void Scene::UpdateBehaviours(float deltaTime) {
    // Snapshot first: behaviours added during the pass wait for the next one.
    std::vector<uint64_t> ids;
    std::vector<Behaviour*> behaviours;
    std::vector<SceneObject*> stack{root_.get()};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Leaves out the object and everything below it.
        if (!o->ActiveSelf() || o->IsDestroyed())
            continue;
        for (auto& c : o->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                behaviours.push_back(b);
                ids.push_back(o->Id());
            }
        }
        // Pushed in reverse because the stack pops the last entry first; children are thus updated
        // in their own order, after their parent.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    for (size_t i = 0; i < behaviours.size(); ++i) {
        // Objects are freed only at FlushDestroyed, so the pointer is valid; skip what a
        // callback earlier in this pass destroyed or switched off.
        if (FindById(ids[i]) == nullptr)
            continue;
        Behaviour* b = behaviours[i];
        if (!b->IsActiveAndEnabled())
            continue;
        if (!b->started_) {
            // Set before the call, so Start is not repeated even if it switches the behaviour off.
            // In that case the check below also skips this frame's Update.
            b->started_ = true;
            b->Start();
            if (!b->IsActiveAndEnabled())
                continue;
        }
        b->Update(deltaTime);
    }
}

void Scene::AddDestroyListener(DestroyListener listener) {
    // Listeners run in the order they were added, once for each freed object's id.
    destroyListeners_.push_back(std::move(listener));
}

size_t Scene::ObjectCount() const {
    // The root is in the index too but is not counted, so a new scene reports 0.
    return byId_.size() - 1;
}

}  // namespace engine
