#pragma once

// Internal to engine/store: what can still be read from a damaged settings database.

#include <filesystem>
#include <string>
#include <vector>

namespace engine::sqlite {

// A row of the settings table as stored, not yet parsed.
struct RawRow {
    std::string key, type, value;
};

struct Salvaged {
    std::vector<RawRow> rows;           // every row that could be read, each key once
    std::vector<std::string> lostKeys;  // keys the key index still names whose row is unreadable
};

// Reads what it can of the settings table in `file` without changing the file: a scan of the
// table until it fails, then a lookup of each row number (a damaged page loses only its own
// rows), and the key index for the keys that are lost.
Salvaged SalvageRows(const std::filesystem::path& file);

// Creates a settings database at `file` holding `rows`; false (with `why`) when it failed.
bool WriteSettingsDatabase(const std::filesystem::path& file, const std::vector<RawRow>& rows,
                           std::string& why);

}  // namespace engine::sqlite
