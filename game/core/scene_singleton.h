#pragma once

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/core/manager_copy.h"
#include "game/core/type_name.h"

// Settings shared by every SceneSingleton<T>.
class SceneSingletonSettings {
  public:
    // What strict mode does about an Instance access that finds no manager.
    enum class OnMissing {
        // Logs the error and creates the manager on demand, so a player's game goes on.
        LogAndCreate,
        // Logs the error and aborts: a run nobody watches (tests, automation) stops at the
        // fault instead of playing on with a manager whose start-up never ran in order.
        Abort,
    };

    // Strict mode: the managers were created up front (placed in the scene, so each one
    // registered itself when it woke), and an Instance access that finds none is an error: that
    // manager was missing from the scene, and the flow controller would run its Init a second
    // time. The app switches it on once the scene is built; it is off by default (tests that
    // build a few managers of their own reach the others on demand).
    static void SetStrict(bool strict, OnMissing onMissing = OnMissing::Abort) {
        onMissing_ = onMissing;
        strict_ = strict;
    }
    static bool Strict() { return strict_; }
    static OnMissing WhenMissing() { return onMissing_; }

  private:
    static inline std::atomic<bool> strict_{false};
    static inline std::atomic<OnMissing> onMissing_{OnMissing::Abort};
};

// Base of the scene managers: one component of type T, reached through Instance().
//
// A manager is registered by its creation step (Awake, when its object first is active) or by
// the first Instance() access, whichever comes first, and unregistered when it is destroyed.
// Instance() looks for a T among the scene's objects (inactive ones too, so a manager placed
// on a hidden object is never duplicated); with none it adds a T to the object "Main" and runs
// its Init once. A manager found in the scene is returned without running its Init: the flow
// controller runs the Init of the managers it starts, in its start-up order. Later components
// of the same type are neither registered nor destroyed, and destroying one of them leaves the
// registered manager in place.
//
// The lock is recursive: Awake and Init run inside Instance() and may reach Instance() again.
template <class T>
class SceneSingleton : public engine::Behaviour {
  public:
    static T* Instance() {
        std::lock_guard lock(s_lock_instance);
        if (instanceIsNull) {
            engine::Scene* scene = CurrentScene();
            if (scene == nullptr)
                return nullptr;
            T* manager = FindInScene(*scene);
            if (manager == nullptr)
                manager = CreateOnMain(*scene);
            manager->AppyInstance();
        }
        return s_Instance;
    }

    // The active scene object named `tname`, or a new empty one with that name under the root.
    // Null (with an error) when no scene is running.
    static engine::SceneObject* FindSceneObjectOrCreate(std::string_view tname) {
        engine::Scene* scene = CurrentScene();
        return scene == nullptr ? nullptr : &FindSceneObjectOrCreate(*scene, tname);
    }

    // The creation step; managers that extend it call this first.
    void Awake() override { AppyInstance(); }

    // Registers this component unless a manager of type T already is registered.
    void AppyInstance() {
        std::lock_guard lock(s_lock_instance);
        if (!instanceIsNull)
            return;
        s_Instance = static_cast<T*>(this);
        instanceIsNull = false;
        registered_ = true;
    }

    virtual void Init() {}

    // Unregisters this component when it is the registered manager.
    virtual void OnRelease() { Unregister(); }

    void OnDestroy() override { OnRelease(); }

    // A manager is never meant to be copied; a copied template gets an unregistered duplicate.
    std::unique_ptr<engine::Component> Copy() const override {
        return CopyManager(static_cast<const T&>(*this));
    }

  protected:
    SceneSingleton() = default;
    SceneSingleton(const SceneSingleton& other) : engine::Behaviour(other) {}
    // A manager freed without OnDestroy (never woken, or its whole scene torn down) must not
    // stay registered.
    ~SceneSingleton() override { Unregister(); }

    static inline bool instanceIsNull = true;
    static inline T* s_Instance = nullptr;
    static inline std::recursive_mutex s_lock_instance;

  private:
    static engine::Scene* CurrentScene() {
        if (!engine::HasCurrent() || engine::Current().scene == nullptr) {
            engine::log::Error(std::string(TypeName<T>()) + ".Instance: no scene is running");
            return nullptr;
        }
        return engine::Current().scene;
    }

    static engine::SceneObject& FindSceneObjectOrCreate(engine::Scene& scene,
                                                        std::string_view tname) {
        if (engine::SceneObject* found = scene.Find(tname))
            return *found;
        return scene.CreateObject(std::string(tname));
    }

    static T* FindInScene(engine::Scene& scene) {
        for (T* candidate : scene.FindComponents<T>(/*includeInactive=*/true)) {
            if (!candidate->Owner().IsDestroyed())
                return candidate;
        }
        return nullptr;
    }

    static T* CreateOnMain(engine::Scene& scene) {
        if (SceneSingletonSettings::Strict()) {
            const bool abort =
                SceneSingletonSettings::WhenMissing() == SceneSingletonSettings::OnMissing::Abort;
            engine::log::Error(std::string(TypeName<T>()) + ".Instance: not in the scene; " +
                               (abort ? "stopping" : "created on demand"));
            if (abort)
                std::abort();
        }
        T& manager = FindSceneObjectOrCreate(scene, "Main").template AddComponent<T>();
        manager.Init();
        return &manager;
    }

    void Unregister() {
        std::lock_guard lock(s_lock_instance);
        if (!registered_)
            return;
        registered_ = false;
        s_Instance = nullptr;
        instanceIsNull = true;
    }

    bool registered_ = false;  // this component is s_Instance
};
