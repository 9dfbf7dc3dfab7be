#pragma once

#include <memory>

// Lazily created single instance of a plain class, without a lock: for objects used only from
// the game thread. It is separate from any SingleInstance<T> of the same class.
template <class T>
class Singleton {
  public:
    static T* instance() {
        if (_instance == nullptr)
            _instance = std::make_unique<T>();
        return _instance.get();
    }

  protected:
    Singleton() = default;

    static inline std::unique_ptr<T> _instance;
};
