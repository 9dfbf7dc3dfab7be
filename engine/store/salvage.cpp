#include "engine/store/salvage.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/store/sqlite_database.h"

namespace engine::sqlite {
namespace {

// Row numbers are looked up this far past the highest one seen: rows are numbered from 1 in
// the order keys were first written, and a settings file holds a few hundred keys at most.
constexpr sqlite3_int64 kRowNumbersBeyondSeen = 4096;

// A NULL column becomes an empty string. The length comes from SQLite, so text with embedded zero
// bytes is kept whole.
std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

struct Reader {
    sqlite3* db;
    std::map<sqlite3_int64, RawRow> rows;  // by row number
    // The table's columns by name; by position when a damaged schema misnames them.
    std::string columns = "rowid, key, type, value";

    enum class Schema { Readable, OtherTable, Unreadable };
    // Whether the schema lets the table be read: Unreadable when it names no settings table or
    // does not parse, OtherTable when the table it names is not the game's.
    Schema ChooseColumns() {
        if (Prepare(db, "SELECT " + columns + " FROM settings"))
            return Schema::Readable;
        Statement positional = Prepare(db, "SELECT rowid, * FROM settings");
        if (!positional)
            return Schema::Unreadable;
        if (sqlite3_column_count(positional.get()) != 4)
            return Schema::OtherTable;
        columns = "rowid, *";
        return Schema::Readable;
    }

    void Take(sqlite3_stmt* statement) {
        // A row number already present keeps its first reading.
        rows.try_emplace(sqlite3_column_int64(statement, 0),
                         RawRow{Text(statement, 1), Text(statement, 2), Text(statement, 3)});
    }

    void Scan() {
        Statement scan = Prepare(db, "SELECT " + columns + " FROM settings");
        while (scan && sqlite3_step(scan.get()) == SQLITE_ROW)
            Take(scan.get());
    }

    void LookUpEachRowNumber() {
        Statement one = Prepare(db, "SELECT " + columns + " FROM settings WHERE rowid = ?1");
        if (!one)
            return;
        const sqlite3_int64 last =
            (rows.empty() ? 0 : rows.rbegin()->first) + kRowNumbersBeyondSeen;
        for (sqlite3_int64 row = 1; row <= last; ++row) {
            if (rows.contains(row))
                continue;
            sqlite3_bind_int64(one.get(), 1, row);
            if (sqlite3_step(one.get()) == SQLITE_ROW)
                Take(one.get());
            sqlite3_reset(one.get());
        }
    }

    // Asks for the key alone, which SQLite can answer from an index on it without visiting the
    // table, so keys may turn up whose rows are unreadable.
    std::vector<std::string> IndexedKeys() {
        std::vector<std::string> keys;
        Statement index = Prepare(db, "SELECT key FROM settings ORDER BY key");
        while (index && sqlite3_step(index.get()) == SQLITE_ROW)
            keys.push_back(Text(index.get(), 0));
        return keys;
    }
};

// Every row of the settings table in `file` that can be read; false when the schema's text is
// what keeps the table from being read (it names no settings table or does not parse).
bool ReadRows(const std::filesystem::path& file, Salvaged& salvaged) {
    SideFileCleanup cleanup(file);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK)
        return true;
    // A schema naming pages past the end of a cut-off file is still read.
    sqlite3_exec(db.get(), "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    Reader reader{db.get(), {}};
    const Reader::Schema schema = reader.ChooseColumns();
    if (schema != Reader::Schema::Readable)
        return schema == Reader::Schema::OtherTable;
    reader.Scan();
    reader.LookUpEachRowNumber();
    std::set<std::string> found;
    for (auto& [row, entry] : reader.rows) {
        if (found.insert(entry.key).second)
            salvaged.rows.push_back(std::move(entry));
    }
    for (std::string& key : reader.IndexedKeys()) {
        if (!found.contains(key))
            salvaged.lostKeys.push_back(std::move(key));
    }
    return true;
}

// A copy of `file` whose schema text names the settings table as the game makes it, for a file
// whose own schema text is damaged (its pages may still hold every row); empty on failure.
std::filesystem::path CopyWithSchemaRewritten(const std::filesystem::path& file) {
    const std::filesystem::path copy = file.string() + ".schema-repair";
    std::error_code error;
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error)
        return {};
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Connection db(raw);
    const std::string rewrite =
        "PRAGMA writable_schema=ON; UPDATE sqlite_master SET name = 'settings', "
        "tbl_name = 'settings', sql = '" +
        std::string(kSettingsTableSql) +
        "' WHERE rootpage = (SELECT min(rootpage) FROM sqlite_master WHERE type = 'table'); "
        "UPDATE sqlite_master SET tbl_name = 'settings' WHERE type = 'index';";
    if (rc != SQLITE_OK ||
        sqlite3_exec(db.get(), rewrite.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        db.reset();
        std::filesystem::remove(copy, error);
        return {};
    }
    return copy;
}

}  // namespace

Salvaged SalvageRows(const std::filesystem::path& file) {
    Salvaged salvaged;
    if (ReadRows(file, salvaged))
        return salvaged;
    const std::filesystem::path copy = CopyWithSchemaRewritten(file);
    if (!copy.empty()) {
        ReadRows(copy, salvaged);
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(copy.string() + suffix, ignored);
    }
    return salvaged;
}

// On failure `why` receives the reason; on success it is left untouched.
bool WriteSettingsDatabase(const std::filesystem::path& file, const std::vector<RawRow>& rows,
                           std::string& why) {
    OpenResult created = OpenSettingsDatabase(file);
    if (created.status != OpenStatus::Ok) {
        why = created.reason;
        return false;
    }
    sqlite3* db = created.connection.get();
    Statement insert = Prepare(db, "INSERT OR REPLACE INTO settings VALUES (?1, ?2, ?3)");
    // A failed prepare or BEGIN leaves `ok` false, and the loop then stops before using the
    // statement.
    bool ok = insert && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const RawRow& row : rows) {
        if (!ok)
            break;
        // SQLITE_STATIC makes SQLite use the caller's bytes without a copy, so `rows` must stay
        // unchanged until the statement has run.
        sqlite3_bind_text(insert.get(), 1, row.key.data(), static_cast<int>(row.key.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(insert.get(), 2, row.type.data(), static_cast<int>(row.type.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(insert.get(), 3, row.value.data(), static_cast<int>(row.value.size()),
                          SQLITE_STATIC);
        ok = sqlite3_step(insert.get()) == SQLITE_DONE;
        sqlite3_reset(insert.get());
    }
    // Reached with `ok` true only if all rows went in; without the COMMIT none of them become part
    // of the file.
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        why = "writing the recovered entries: " + ErrorText(db);
    return ok;
}

}  // namespace engine::sqlite
