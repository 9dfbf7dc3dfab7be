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
    // The stand-in for a store that could not be used, saying why (Trouble).
    MemoryStore(StoreValues values, StoreTrouble trouble)
        : SettingsStore(std::move(values)), trouble_(std::move(trouble)) {}
    bool Persistent() const override { return false; }
    std::optional<StoreTrouble> Trouble() const override { return trouble_; }

  protected:
    bool Commit(std::span<const StoreChange>) override { return true; }

  private:
    std::optional<StoreTrouble> trouble_;
};

}  // namespace engine
