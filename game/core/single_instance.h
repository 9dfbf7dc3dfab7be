#pragma once

#include <memory>
#include <mutex>

// Lazily created single instance of a plain class, created under a lock so two threads asking
// at once get the same object. Release() frees it (the next access creates a new one): nobody
// may keep the pointer across a Release.
template <class T>
class SingleInstance {
  public:
    static T* Instance() { return GetInstance(); }

    static T* GetInstance() {
        std::lock_guard lock(m_lockObj);
        if (m_Instance == nullptr)
            m_Instance = std::make_unique<T>();
        return m_Instance.get();
    }

    static void Release() {
        std::lock_guard lock(m_lockObj);
        m_Instance.reset();
    }

  protected:
    SingleInstance() = default;

    static inline std::unique_ptr<T> m_Instance;
    static inline std::mutex m_lockObj;
};
