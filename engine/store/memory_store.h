#pragma once

#include "engine/store/settings_store.h"

namespace engine {

// A settings store that keeps its values for this run only: for tests, and the fallback when no
// settings file can be created.
class MemoryStore final : public SettingsStore {
  public:
    MemoryStore() = default;
    bool Persistent() const override { return false; }

  protected:
    bool Commit(std::span<const StoreChange>) override { return true; }
};

}  // namespace engine
