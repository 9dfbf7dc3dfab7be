#pragma once

#include <memory>
#include <string>

#include "engine/backend/web/page_storage.h"
#include "engine/store/settings_store.h"

namespace engine::web {

// The localStorage key of the settings record, and the start of the keys that keep unreadable
// records aside.
inline constexpr const char* kStoreRecordKey = "tumblorax:settings";
inline constexpr const char* kStoreAsidePrefix = "tumblorax:settings.unreadable";

// The settings store of the browser: every value in one localStorage record (see
// store_record.h), so a batch is written atomically by one setItem.
//
// Storage that is missing or blocked at start gives one logged error and a store that keeps
// values for this session only; so does storage that turns out full on a write (that write and
// later ones are kept in memory). A record that cannot be read is copied aside under a key of
// its own, never overwritten, before the store starts empty; when it cannot be copied aside
// the record is left alone and the store keeps values in memory.
class WebStore final : public SettingsStore {
  public:
    // `storage` must outlive the store.
    static std::unique_ptr<WebStore> Open(PageStorage& storage);

    bool Persistent() const override { return persistent_; }

  protected:
    bool Commit(std::span<const StoreChange> changes) override;

  private:
    WebStore(PageStorage& storage, StoreValues initial, bool persistent);
    void FallBackToMemory(const std::string& why);

    PageStorage& storage_;
    StoreValues stored_;  // what the record in localStorage holds
    bool persistent_;
};

}  // namespace engine::web
