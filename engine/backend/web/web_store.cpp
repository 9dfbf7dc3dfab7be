#include "engine/backend/web/web_store.h"

#include <cstdlib>
#include <optional>

#include "engine/backend/web/store_record.h"
#include "engine/backend/web/web_js.h"
#include "engine/base/log.h"

namespace engine::web {
namespace {

constexpr const char* kSessionOnly = "progress is kept for this session only";

// Takes a malloc'd string from the page's side.
std::optional<std::string> Take(char* text) {
    if (text == nullptr)
        return std::nullopt;
    std::string result(text);
    std::free(text);
    return result;
}

// Writes `value` under `key`; the browser's reason when it could not.
std::optional<std::string> Store(const std::string& key, const std::string& value) {
    char* message = nullptr;
    const int status = tx_store_set(key.c_str(), value.c_str(), &message);
    std::string why = Take(message).value_or("");
    if (status == 0)
        return std::nullopt;
    return (status == 2 ? "the browser's storage is full (" : "the browser refused the write (") +
           why + ")";
}

// Copies an unreadable record to the first free aside key; false when it could not be copied.
bool KeepAside(const std::string& record) {
    for (int n = 1; n < 1000; ++n) {
        const std::string key =
            std::string(kStoreAsidePrefix) + (n == 1 ? "" : "-" + std::to_string(n));
        if (Take(tx_store_get(key.c_str())))
            continue;  // taken by an earlier one
        if (auto failed = Store(key, record)) {
            log::Error("Settings store: cannot keep the unreadable settings aside: " + *failed);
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

std::unique_ptr<WebStore> WebStore::Open() {
    char* message = nullptr;
    const int probe = tx_store_probe(&message);
    const std::string why = Take(message).value_or("");
    if (probe != 0) {
        log::Error(std::string("Settings store: the browser's storage ") +
                   (probe == 2 ? "is full" : "is missing or blocked") + " (" + why + "); " +
                   kSessionOnly);
        return std::unique_ptr<WebStore>(new WebStore({}, false));
    }
    const auto record = Take(tx_store_get(kStoreRecordKey));
    if (!record)
        return std::unique_ptr<WebStore>(new WebStore({}, true));
    if (auto values = DecodeStoreRecord(*record))
        return std::unique_ptr<WebStore>(new WebStore(std::move(*values), true));
    const bool keptAside = KeepAside(*record);
    if (!keptAside)
        log::Error(std::string("Settings store: the unreadable record is left as it is; ") +
                   kSessionOnly);
    return std::unique_ptr<WebStore>(new WebStore({}, keptAside));
}

WebStore::WebStore(StoreValues initial, bool persistent)
    : SettingsStore(initial), stored_(std::move(initial)), persistent_(persistent) {}

void WebStore::FallBackToMemory(const std::string& why) {
    persistent_ = false;
    log::Error("Settings store: " + why + "; " + kSessionOnly);
}

bool WebStore::Commit(std::span<const StoreChange> changes) {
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
        if (auto failed = Store(kStoreRecordKey, EncodeStoreRecord(next)))
            FallBackToMemory("cannot save the settings: " + *failed);
    }
    stored_ = std::move(next);
    return true;
}

}  // namespace engine::web
