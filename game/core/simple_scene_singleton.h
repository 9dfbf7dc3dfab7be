#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/core/manager_copy.h"
#include "game/core/type_name.h"

// A scene component of which the first one found in the scene is the instance; no lock, no
// creation on demand. A later component of the same type switches itself off when it wakes
// (the scene cannot remove a single component, so it stays on its object, disabled).
template <class T>
class SimpleSceneSingleton : public engine::Behaviour {
  public:
    // The instance: the first active T in the scene, remembered. Logs "<T>is nothing" when
    // there is none.
    static T* Instance() {
        if (instance == nullptr && engine::HasCurrent() && engine::Current().scene != nullptr) {
            instance = engine::Current().scene->FindComponent<T>();
            if (instance != nullptr)
                static_cast<SimpleSceneSingleton*>(instance)->isInstance_ = true;
        }
        if (instance == nullptr)
            engine::log::Error(std::string(TypeName<T>()) + "is nothing");
        return instance;
    }

    // The creation step.
    void Awake() override { CheckInstance(); }

    // True when this component is the instance; otherwise switches it off and returns false.
    bool CheckInstance() {
        if (Instance() == this)
            return true;
        SetEnabled(false);
        return false;
    }

    void OnDestroy() override { Forget(); }

    std::unique_ptr<engine::Component> Copy() const override {
        return CopyManager(static_cast<const T&>(*this));
    }

  protected:
    SimpleSceneSingleton() = default;
    SimpleSceneSingleton(const SimpleSceneSingleton& other) : engine::Behaviour(other) {}
    ~SimpleSceneSingleton() override { Forget(); }

    static inline T* instance = nullptr;

  private:
    // A destroyed instance is never handed out again.
    void Forget() {
        if (!isInstance_)
            return;
        isInstance_ = false;
        instance = nullptr;
    }

    bool isInstance_ = false;  // this component is `instance`
};
