#pragma once

#include "engine/store/settings_store.h"

namespace engine {

// A settings store that keeps its values for this run only: for tests, and the fallback when no
// settings file can be created.
class MemoryStore final : public SettingsStore {
  public:
    MemoryStore() = default;
    // Starts with `values` (a copy of a store read for this run).
    explicit MemoryStore(StoreValues values) : SettingsStore(std::move(values)) {}
    bool Persistent() const override { return false; }

  protected:
    bool Commit(std::span<const StoreChange>) override { return true; }
};

}  // namespace engine
