/*
 * Keeps the settings as one record in the page's storage. Open probes the storage, then reads and
 * decodes the record to get the starting values. Commit applies changes to a copy of stored_,
 * writes the whole record and then adopts the copy. Once persistent_ is false it stays so, and the
 * store goes on in memory for the session.
 */
#include "engine/backend/web/web_store.h"

#include <optional>

#include "engine/backend/web/store_record.h"
#include "engine/base/log.h"

namespace engine::web {
namespace {

constexpr const char* kSessionOnly = "progress is kept for this session only";

std::string Describe(const PageStorage::Failure& failure) {
    return (failure.full ? "the browser's storage is full (" : "the browser refused the write (") +
           failure.why + ")";
}

// Copies an unreadable record to the first free aside key; false when it could not be copied.
bool KeepRecordAside(PageStorage& storage, const std::string& record) {
    // The first record takes the bare prefix, the next ones the prefix with "-2" up to "-999"; a
    // key in use is not overwritten.
    for (int n = 1; n < 1000; ++n) {
        const std::string key =
            std::string(kStoreAsidePrefix) + (n == 1 ? "" : "-" + std::to_string(n));
        if (storage.Get(key))
            continue;  // taken by an earlier one
        if (auto failed = storage.Set(key, record)) {
            log::Error("Settings store: cannot keep the unreadable settings aside: " +
                       Describe(*failed));
            return false;
        }
        log::Error(std::string("Settings store: the stored settings could not be read; they are "
                               "kept under '") +
                   key + "' and the game starts with fresh settings");
        return true;
    }
    log::Error("Settings store: too many unreadable settings records are kept aside already");
    return false;
}

}  // namespace

// The store keeps a reference to `storage`, which must therefore outlive it.
std::unique_ptr<WebStore> WebStore::Open(PageStorage& storage) {
    const auto make = [&storage](StoreValues values, bool persistent) {
        return std::unique_ptr<WebStore>(new WebStore(storage, std::move(values), persistent));
    };
    if (auto failed = storage.Probe()) {
        log::Error(std::string("Settings store: the browser's storage ") +
                   (failed->full ? "is full" : "is missing or blocked") + " (" + failed->why +
                   "); " + kSessionOnly);
        return make({}, false);
    }
    const auto record = storage.Get(kStoreRecordKey);
    // No record is an ordinary first start: empty values, with saving on.
    if (!record)
        return make({}, true);
    if (auto values = DecodeStoreRecord(*record))
        return make(std::move(*values), true);
    // Saving stays on only if a copy was made, because the next Commit overwrites the record under
    // its own key.
    const bool keptAside = KeepRecordAside(storage, *record);
    if (!keptAside)
        log::Error(std::string("Settings store: the unreadable record is left as it is; ") +
                   kSessionOnly);
    return make({}, keptAside);
}

// The base class is initialised first and gets its values before `initial` is moved into stored_.
WebStore::WebStore(PageStorage& storage, StoreValues initial, bool persistent)
    : SettingsStore(initial),
      storage_(storage),
      stored_(std::move(initial)),
      persistent_(persistent) {}

void WebStore::FallBackToMemory(const std::string& why) {
    persistent_ = false;
    log::Error("Settings store: " + why + "; " + kSessionOnly);
}

bool WebStore::Commit(std::span<const StoreChange> changes) {
    // Changes apply in order: with a stored, EraseAll followed by a Put of b leaves only b.
    StoreValues next = stored_;
    for (const StoreChange& change : changes) {
        switch (change.kind) {
            case StoreChange::Kind::Put:
                next.insert_or_assign(change.key, change.value);
                break;
            case StoreChange::Kind::Erase:
                if (auto it = next.find(change.key); it != next.end())
                    next.erase(it);
                break;
            case StoreChange::Kind::EraseAll:
                next.clear();
                break;
        }
    }
    if (persistent_) {
        if (auto failed = storage_.Set(kStoreRecordKey, EncodeStoreRecord(next)))
            FallBackToMemory("cannot save the settings: " + Describe(*failed));
    }
    // The new values are adopted even after a failed write, so the session carries on with them
    // and later commits build on them.
    stored_ = std::move(next);
    return true;
}

}  // namespace engine::web
