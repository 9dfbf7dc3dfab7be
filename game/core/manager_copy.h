#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/component.h"

// The copy of a manager component for a copied template: a member-wise copy when the manager
// can be copied, else a fresh one. Either way the copy is not registered as the instance.
template <class T>
std::unique_ptr<engine::Component> CopyManager(const T& manager) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(manager);
    } else {
        return std::make_unique<T>();
    }
}
