#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;

// A node of the scene tree: a name, an activation flag, a local transform, child objects and
// components. It owns its children and components. Objects are created through a Scene (or a
// parent's CreateChild) and removed with Scene::Destroy, which takes effect at the end of the
// frame.
class SceneObject {
  public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    Scene& GetScene() const { return *scene_; }
    // Unique within a run; never reused, so it can be kept to check an object is still alive.
    uint64_t Id() const { return id_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    // True once Scene::Destroy was asked for this object or an ancestor.
    bool IsDestroyed() const { return destroyed_; }

    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    SceneObject& CreateChild(std::string name);
    // Moves this object under `newParent` (the scene root when null), at the end of its children.
    // With keepWorldPosition the world position is kept, else the local one.
    void SetParent(SceneObject* newParent, bool keepWorldPosition = false);
    // Position among the parent's children (drawing follows this order).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    // A direct child by name, or a path of names separated by '/'; active or not.
    SceneObject* FindChild(std::string_view path) const;
    // The first descendant (depth first, this object included) with the name; active or not.
    SceneObject* FindDescendant(std::string_view name);

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    // Degrees, counter-clockwise about the axis facing the viewer.
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    // Maps a point of this object's local space to world space (through every ancestor) and back.
    Vec3 LocalToWorld(Vec3 local) const;
    Vec3 WorldToLocal(Vec3 world) const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);
    // Product of the scales and sum of the rotations down from the root, this object included.
    Vec3 WorldScale() const;
    float WorldRotation() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    // The first component of type T on this object or a descendant, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (const auto& child : children_) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        for (const auto& child : children_)
            child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  private:
    friend class Scene;
    friend class Behaviour;
    SceneObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Runs Awake / OnEnable / OnDisable on this subtree to match its activation.
    void RefreshActivation();
    void NotifyDisable();
    void MarkDestroyed();

    Scene* scene_;
    uint64_t id_;
    std::string name_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
};

}  // namespace engine
