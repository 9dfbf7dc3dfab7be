/*
 * Keeps the settings in a map in memory and passes each change to the backend's Commit before the
 * map takes it. The typed setters and the deletes all end in Write, which drops a put that changes
 * nothing, then either commits the change at once or queues it in the open batch. Batch works on a
 * copy of the map and swaps it in after a single commit of the queued changes. Reads go through
 * Visible, so during a batch they see the copy.
 */
#include "engine/store/settings_store.h"

#include <cstring>

namespace engine {
namespace {

void Apply(StoreValues& values, const StoreChange& change) {
    switch (change.kind) {
        case StoreChange::Kind::Put:
            values.insert_or_assign(change.key, change.value);
            break;
        case StoreChange::Kind::Erase:
            if (auto it = values.find(change.key); it != values.end())
                values.erase(it);
            break;
        case StoreChange::Kind::EraseAll:
            values.clear();
            break;
    }
}

// The same type and the same bits: a float -0 differs from 0 and a NaN equals itself.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index())
        return false;
    // Compared by bytes because == would call 0 and -0 equal, dropping a real change, and would
    // never match a NaN with itself, committing it again at each save.
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return std::memcmp(x, &y, sizeof y) == 0;
    }
    return a == b;
}

}  // namespace

bool SettingsStore::KeepAside(std::string_view key) const {
    const std::optional<Value> value = GetValue(key);
    if (!value)
        return false;
    const std::string entry =
        std::string(key) + '\t' + std::string(TypeName(TypeOf(*value))) + '\t' + ValueText(*value);
    // The value is part of the entry, so a different bad value under the same key counts as new
    // and returns true again.
    return reported_.insert(entry).second;
}

// A put of what memory already holds for the key changes nothing the backend holds, unless an
// earlier change of the same batch touched the key.
bool SettingsStore::Unchanged(const StoreChange& change) const {
    if (change.kind != StoreChange::Kind::Put)
        return false;
    // values_ stays at the committed state during a batch. If it holds 5 and the batch puts 7 and
    // then 5, the second put matches values_, but dropping it would commit 7.
    if (batch_ && (batch_->erasedAll || batch_->touched.contains(change.key)))
        return false;
    auto it = values_.find(change.key);
    return it != values_.end() && SameValue(it->second, change.value);
}

// Null for a missing key and for another type alike; an int read as a float is not converted. The
// pointer refers into the visible map, so it must be used before the next write.
template <typename T>
const T* SettingsStore::Find(std::string_view key) const {
    const StoreValues& values = Visible();
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    const int* value = Find<int>(key);
    return value ? *value : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    const float* value = Find<float>(key);
    return value ? *value : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(def);
}

bool SettingsStore::HasKey(std::string_view key) const {
    return Visible().contains(key);
}

std::optional<Value> SettingsStore::GetValue(std::string_view key) const {
    const StoreValues& values = Visible();
    auto it = values.find(key);
    return it == values.end() ? std::nullopt : std::optional<Value>(it->second);
}

std::vector<StoreEntry> SettingsStore::Entries() const {
    std::vector<StoreEntry> entries;
    for (const auto& [key, value] : Visible()) {
        entries.push_back({key, TypeOf(value), ValueText(value)});
    }
    return entries;
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    return SetValue(key, value);
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    return SetValue(key, value);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    return SetValue(key, std::string(value));
}

bool SettingsStore::SetValue(std::string_view key, Value value) {
    return Write({StoreChange::Kind::Put, std::string(key), std::move(value)});
}

// The erase is committed even for a key not held in memory: the backend may hold a row it could
// not load, and a delete must remove it too.
bool SettingsStore::DeleteKey(std::string_view key) {
    return Write({StoreChange::Kind::Erase, std::string(key)});
}

bool SettingsStore::DeleteAll() {
    return Write({StoreChange::Kind::EraseAll, {}});
}

bool SettingsStore::Write(StoreChange change) {
    if (Unchanged(change))
        return true;
    if (batch_) {
        Apply(batch_->values, change);
        if (change.kind == StoreChange::Kind::EraseAll)
            batch_->erasedAll = true;
        else
            batch_->touched.insert(change.key);
        // Last, because it moves the change that the lines above still read.
        batch_->changes.push_back(std::move(change));
        return true;
    }
    if (!Commit(std::span(&change, 1)))
        return false;
    Apply(values_, change);
    return true;
}

bool SettingsStore::Batch(const std::function<void(SettingsStore&)>& writes) {
    // A nested batch only adds to the outer one, so true here does not mean that its writes are
    // stored yet.
    if (batch_) {
        writes(*this);
        return true;
    }
    // The batch ends when `writes` returns or throws: a throwing batch leaves nothing pending.
    struct EndBatch {
        std::optional<PendingBatch>& batch;
        ~EndBatch() { batch.reset(); }
    };
    PendingBatch pending;
    {
        batch_.emplace(PendingBatch{values_, {}, {}, false});
        const EndBatch end{batch_};
        writes(*this);
        // Taken out before EndBatch clears batch_, so Commit runs with no batch open and reads
        // show the old state until it succeeds. A throw from `writes` skips this line.
        pending = std::move(*batch_);
    }
    if (pending.changes.empty())
        return true;
    if (!Commit(pending.changes))
        return false;
    values_ = std::move(pending.values);
    return true;
}

}  // namespace engine
