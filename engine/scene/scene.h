#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene_object.h"

namespace engine {

// The tree of scene objects under an invisible root, plus the deferred destroy list.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject& Root() { return *root_; }
    const SceneObject& Root() const { return *root_; }
    // A new object under `parent` (the root when null).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

    // The first object with the name that is active in the hierarchy (depth first), or null.
    SceneObject* Find(std::string_view name) const;
    // As Find, but inactive objects count too.
    SceneObject* FindIncludingInactive(std::string_view name) const;
    // The first component of type T on an object active in the hierarchy, or null.
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        return root_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        root_->GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // The live object with the id, or null once it is destroyed (or marked for destruction).
    SceneObject* FindById(uint64_t id) const;

    // Copies `original` with its children and components under `parent` (the root when null).
    // The copy keeps the original's local transform and activation; its behaviours wake up
    // if it is active in the hierarchy.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    // Marks the object (and its subtree) for destruction at the end of the frame: it stops being
    // found and updated at once and is freed in FlushDestroyed. Destroying twice is harmless.
    void Destroy(SceneObject& object);
    // Frees every object marked for destruction, running OnDestroy of their behaviours first.
    void FlushDestroyed();

    // Runs Start (once) and Update of every active and enabled behaviour, in scene order.
    // Objects created during the pass are updated from the next pass on.
    void UpdateBehaviours(float deltaTime);

    // Called with the id of every object freed by FlushDestroyed (tweens and routines use it).
    using DestroyListener = std::function<void(uint64_t id)>;
    void AddDestroyListener(DestroyListener listener);

    // Number of live objects, the root excluded (the soak test watches it).
    size_t ObjectCount() const;

  private:
    friend class SceneObject;
    uint64_t NextId() { return nextId_++; }
    void Register(SceneObject& object);
    void Unregister(SceneObject& object);

    uint64_t nextId_ = 1;
    std::unique_ptr<SceneObject> root_;
    std::vector<SceneObject*> pendingDestroy_;
    std::vector<DestroyListener> destroyListeners_;
    std::unordered_map<uint64_t, SceneObject*> byId_;
};

}  // namespace engine
