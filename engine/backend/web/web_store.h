#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/web/page_storage.h"
#include "engine/store/settings_store.h"

namespace engine::web {

// The localStorage key of the settings record, the start of the keys that keep unreadable
// records aside, and the key that keeps unusable entries aside.
inline constexpr const char* kStoreRecordKey = "tumblorax:settings";
inline constexpr const char* kStoreAsidePrefix = "tumblorax:settings.unreadable";
inline constexpr const char* kStoreKeptKey = "tumblorax:settings.kept";

// The settings store of the browser: every value in one localStorage record (see
// store_record.h), so a batch is written atomically by one setItem.
//
// Storage that is missing or blocked at start gives one logged error and a store that keeps
// values for this session only. A write the browser refuses (storage full) keeps that write and
// the later ones in memory, with one logged error, and every later save tries again: once one
// is stored the record holds them all, and the trouble is gone. A record that cannot be read is
// copied aside under a key of its own, never overwritten, before the store starts empty; when
// it cannot be copied aside the record is left alone and the store keeps values in memory.
// Entries of a readable record that hold no usable value are copied to kStoreKeptKey before
// the record is next written; the other entries are read.
class WebStore final : public SettingsStore {
  public:
    // `storage` must outlive the store.
    static std::unique_ptr<WebStore> Open(PageStorage& storage);

    bool Persistent() const override { return available_ && !refused_; }
    std::optional<StoreTrouble> Trouble() const override;
    // The copy goes to kStoreKeptKey, as the unusable entries do.
    bool KeepAside(std::string_view key) const override;

  protected:
    bool Commit(std::span<const StoreChange> changes) override;

  private:
    WebStore(PageStorage& storage, StoreValues initial, std::optional<std::string> unavailable);

    PageStorage& storage_;
    StoreValues stored_;  // what the record in localStorage holds, or is to hold
    // Why the storage cannot be used at all this session, when it cannot.
    std::optional<std::string> unavailable_;
    bool available_;
    // Why the last write was refused, while writes are refused.
    std::optional<std::string> refused_;
    std::set<std::string> logged_;
};

}  // namespace engine::web
