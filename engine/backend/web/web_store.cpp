/*
 * Keeps the settings as a single encoded record in the page's storage. Open probes the storage,
 * decodes the record and copies what it cannot use to other keys; if that fails it still returns a
 * store, marked unavailable, whose commits stay in memory. Commit applies its changes to a copy of
 * the values, tries to write the whole record and then adopts the copy. Trouble reports what went
 * wrong at either stage.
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
    // Tries the bare prefix first, then the prefix with -2, -3 and so on up to -999, so records
    // kept aside earlier are not overwritten.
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

// Adds the entry lines not kept yet to kStoreKeptKey; false when they could not be stored.
bool KeepEntriesAside(PageStorage& storage, const std::vector<std::string>& lines,
                      bool* added = nullptr) {
    std::string kept = storage.Get(kStoreKeptKey).value_or("");
    std::string addedLines;
    for (const std::string& line : lines) {
        // The newlines around both texts make whole lines match: with "ab" kept, a new line "b"
        // still counts as new. The second test drops repeats within the same batch.
        if (("\n" + kept).find("\n" + line + "\n") == std::string::npos &&
            ("\n" + addedLines).find("\n" + line + "\n") == std::string::npos)
            addedLines += line + "\n";
    }
    if (added != nullptr)
        *added = false;
    // Nothing new to keep is a success, so a record whose unusable entries were kept at an earlier
    // start opens normally.
    if (addedLines.empty())
        return true;
    if (auto failed = storage.Set(kStoreKeptKey, kept + addedLines)) {
        log::Error("Settings store: cannot keep the unusable stored entries aside: " +
                   Describe(*failed) + "; the record is left as it is and " + kSessionOnly);
        return false;
    }
    log::Error("Settings store: " + std::to_string(lines.size()) +
               " stored entries hold no usable value (the first: '" + LoggedText(lines.front()) +
               "'); they are ignored and kept under '" + kStoreKeptKey + "'");
    if (added != nullptr)
        *added = true;
    return true;
}

}  // namespace

std::unique_ptr<WebStore> WebStore::Open(PageStorage& storage) {
    const auto make = [&storage](StoreValues values, std::optional<std::string> unavailable) {
        return std::unique_ptr<WebStore>(
            new WebStore(storage, std::move(values), std::move(unavailable)));
    };
    if (auto failed = storage.Probe()) {
        const std::string why = std::string("the browser's storage ") +
                                (failed->full ? "is full" : "is missing or blocked") + " (" +
                                failed->why + ")";
        log::Error("Settings store: " + why + "; " + kSessionOnly);
        return make({}, why);
    }
    const auto record = storage.Get(kStoreRecordKey);
    // No record yet, as on a first start: the store begins empty and may write.
    if (!record)
        return make({}, std::nullopt);
    if (auto decoded = DecodeStoreRecord(*record)) {
        // The usable values still load, but the store is unavailable: a commit would otherwise
        // replace the record, which holds the only copy of the entries that could not be kept.
        if (!decoded->unusable.empty() && !KeepEntriesAside(storage, decoded->unusable))
            return make(std::move(decoded->values), "unusable entries could not be kept aside");
        return make(std::move(decoded->values), std::nullopt);
    }
    // Same rule as for single entries: without a copy aside, the record must not be overwritten,
    // so this session does not write.
    if (!KeepRecordAside(storage, *record)) {
        log::Error(std::string("Settings store: the unreadable record is left as it is; ") +
                   kSessionOnly);
        return make({}, "the unreadable stored record could not be kept aside");
    }
    return make({}, std::nullopt);
}

// The base reads initial before stored_ moves from it. available_ is computed from unavailable_,
// so unavailable_ has to be declared ahead of it in the class.
WebStore::WebStore(PageStorage& storage, StoreValues initial,
                   std::optional<std::string> unavailable)
    : SettingsStore(initial),
      storage_(storage),
      stored_(std::move(initial)),
      unavailable_(std::move(unavailable)),
      available_(!unavailable_) {}

// True only when a new line was stored; an entry already kept gives false, as a refused write
// does. A missing value or an unavailable store is left to the base class.
bool WebStore::KeepAside(std::string_view key) const {
    const std::optional<Value> value = GetValue(key);
    if (!value || !available_)
        return SettingsStore::KeepAside(key);
    bool added = false;
    KeepEntriesAside(storage_,
                     {EscapedText(key) + "\t" + std::string(TypeName(TypeOf(*value))) + "\t" +
                      EscapedText(ValueText(*value))},
                     &added);
    return added;
}

std::optional<StoreTrouble> WebStore::Trouble() const {
    // This reason is set at construction and lasts as long as the store, while refused_ comes and
    // goes with the commits.
    if (unavailable_)
        return StoreTrouble{StoreTrouble::Kind::StorageRefused, *unavailable_};
    if (refused_)
        return StoreTrouble{StoreTrouble::Kind::StorageRefused, *refused_};
    return std::nullopt;
}

bool WebStore::Commit(std::span<const StoreChange> changes) {
    // Changes apply in order to a copy, so later ones win: Put a, EraseAll, Put b leaves only b.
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
    if (available_) {
        // The record is encoded from all values, not just this batch, so the first write to
        // succeed after refusals also saves what the refused commits changed.
        if (auto failed = storage_.Set(kStoreRecordKey, EncodeStoreRecord(next))) {
            refused_ = "cannot save the settings: " + Describe(*failed);
            // insert reports true only for a new entry, so each kind of failure is logged once per
            // store, though refused_ is renewed on every failed commit.
            if (logged_.insert(failed->full ? "full" : "refused").second) {
                log::Error("Settings store: " + *refused_ +
                           "; progress is kept in memory and saved once the browser takes it");
            }
        } else if (refused_) {
            refused_.reset();
            if (logged_.insert("stored again").second)
                log::Info("Settings store: the settings are saved again");
        }
    }
    // Adopted even when the write was refused or skipped, so the next commit builds on these
    // changes. The result is true in those cases too; callers learn of the failure from Trouble.
    stored_ = std::move(next);
    return true;
}

}  // namespace engine::web
