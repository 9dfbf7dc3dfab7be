#pragma once

#include <memory>
#include <unordered_map>

namespace engine {

class SceneObject;
class Component;

// Maps the objects and components of a copied template to their copies, so a component that
// refers to something inside the template can point at the matching copy (see OnCopied).
class CopyMap {
  public:
    void Add(const void* original, void* copy) { map_[original] = copy; }
    // The copy of `original`, or `original` itself when it lies outside the copied template.
    template <class T>
    T* Remap(T* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }

  private:
    std::unordered_map<const void*, void*> map_;
};

// Something attached to a scene object. The object owns its components.
class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;

    SceneObject& Owner() const { return *owner_; }
    bool HasOwner() const { return owner_ != nullptr; }

    // A copy of this component for a copied template (not yet attached to an object).
    virtual std::unique_ptr<Component> Copy() const = 0;
    // Called on the copy once the whole template is copied; fix references into the template.
    virtual void OnCopied(const CopyMap&) {}

  protected:
    Component() = default;

  private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner_ = nullptr;
};

// Gives a component class its Copy() by copy construction.
template <class Derived, class Base = Component>
class Copyable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Copy() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// A component with lifecycle steps, run by the scene:
//  Awake     once, when the component first is in an active hierarchy (at once if it already is);
//  OnEnable  after Awake and whenever it becomes active and enabled again;
//  Start     once, before its first Update;
//  Update    every frame while active and enabled;
//  OnDisable when it stops being active and enabled;
//  OnDestroy when it is destroyed, if it was awoken.
class Behaviour : public Component {
  public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

  protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

  private:
    friend class SceneObject;
    friend class Scene;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace engine
