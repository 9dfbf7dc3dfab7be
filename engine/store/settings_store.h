#pragma once

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/store_value.h"

namespace engine {

// One stored entry, for inspection: the value in its text form (see ValueText).
struct StoreEntry {
    std::string key;
    ValueType type;
    std::string value;

    bool operator==(const StoreEntry&) const = default;
};

// One write as handed to a backend.
struct StoreChange {
    enum class Kind { Put, Erase, EraseAll };
    Kind kind;
    std::string key;  // empty for EraseAll
    Value value{};    // used by Put
};

// Why the saves of this run are not being stored, or what of the last ones was lost: what a
// game tells its player. The kind picks the player's words; the detail is for the log.
struct StoreTrouble {
    enum class Kind {
        NoAccess,        // the save belongs to another user, or this user may not write it
        ReadOnly,        // the save is on a read-only disk or medium
        DiskFull,        // no room left for the save
        OtherGame,       // another copy of the game took the save over
        StorageRefused,  // the browser's storage is missing, blocked or refused the write
        Unavailable,     // any other reason (no data directory, an I/O error)
        RecentLost,      // saving works, but the latest saves were found damaged (kept aside)
    };
    Kind kind = Kind::Unavailable;
    std::string detail;

    // True for every kind but RecentLost.
    bool NotSaving() const { return kind != Kind::RecentLost; }
    bool operator==(const StoreTrouble&) const = default;
};

// A key-value settings store of ints, floats and strings under text keys.
//
// Every value is held in memory; a write reaches the backend first and changes memory only once
// the backend has stored it, so what a get returns is what is stored. Outside a batch each write
// commits on its own; inside Batch the writes commit together, all or nothing. A write of the
// value a key already holds (same type, same bits) is not handed to the backend. A get of a missing
// key, or of a key stored with another type, returns the default. Writes that fail are logged by
// the backend and reported by their return value. Used from one thread.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;
    // The value under `key` whatever its type, or nullopt when missing.
    std::optional<Value> GetValue(std::string_view key) const;
    // Every entry, ordered by key.
    std::vector<StoreEntry> Entries() const;

    // Each returns false when the write could not be stored; the previous state then stays.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool SetValue(std::string_view key, Value value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Runs `writes` and commits everything they wrote as one transaction. Inside, gets see the
    // pending writes and every write returns true. Returns false when the commit failed: then
    // none of the writes is kept. If `writes` throws, nothing is kept and the exception goes
    // on. A batch inside a batch joins the outer one.
    bool Batch(const std::function<void(SettingsStore&)>& writes);

    // False for a store that keeps its values for this run only.
    virtual bool Persistent() const = 0;

    // What keeps saves from being stored now, or the note that recent ones were lost; nullopt
    // while everything is stored (and for a store that is in memory by design, as in tests).
    // It goes away once a save is stored again.
    virtual std::optional<StoreTrouble> Trouble() const { return std::nullopt; }

    // Makes every commit so far durable in the store's main file (for a log-based store, copies
    // the log into it), so that damage to the log can lose only what is committed after this.
    // Called where a player would least like to lose progress: at the end of a round.
    virtual void Checkpoint() {}

    // Keeps a copy of the entry under `key` where no later write reaches it, for a value its
    // reader cannot use and is about to replace with a default. True the first time this
    // entry (key, type and value) is kept, so that the caller logs it once; false for a missing
    // key. A store that keeps its values for this run only keeps nothing but the note that it
    // was reported.
    virtual bool KeepAside(std::string_view key) const;

  protected:
    explicit SettingsStore(StoreValues initial = {}) : values_(std::move(initial)) {}
    // What the backend holds as far as this store knows: every committed write.
    const StoreValues& Committed() const { return values_; }
    // Stores `changes`, in order, as one transaction. On failure stores none of them, logs why
    // and returns false.
    virtual bool Commit(std::span<const StoreChange> changes) = 0;

  private:
    struct PendingBatch {
        StoreValues values;
        std::vector<StoreChange> changes;
        std::set<std::string, std::less<>> touched;  // keys the changes wrote or erased
        bool erasedAll = false;
    };

    template <typename T>
    const T* Find(std::string_view key) const;
    const StoreValues& Visible() const { return batch_ ? batch_->values : values_; }
    bool Unchanged(const StoreChange& change) const;
    bool Write(StoreChange change);

    StoreValues values_;
    std::optional<PendingBatch> batch_;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
