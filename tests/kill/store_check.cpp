// Reads the store with SQLite directly, not through the game's store, so that a fault in the game's own
// reading cannot hide a damaged file.
#include "store_check.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace KillTest {
namespace {

// sqlite3_close refuses while a statement is still open, so each Statement must be gone before its
// Connection; the helpers below ensure this by keeping their statements local.
struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

struct Finalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

Connection Open(const std::string& path, std::string* problem) {
    sqlite3* raw = nullptr;
    // Without the create flag a missing file is an error instead of a new empty store. Write
    // access lets SQLite recover a write-ahead log left behind by a killed process.
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // A failed open usually still yields a handle, which carries the message and must be closed,
    // so it is owned before rc is looked at.
    Connection db(raw);
    if (rc != SQLITE_OK) {
        *problem = "cannot open: " + std::string(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
        return nullptr;
    }
    // PeekRecord may read while the game is writing; a locked database is retried for up to 2
    // seconds before the call fails.
    sqlite3_busy_timeout(db.get(), 2000);
    return db;
}

struct Row {
    bool found = false;
    std::string kind;
    std::string value;
};

// The row under key; problem set when the query failed.
Row ReadRow(sqlite3* db, const char* key, std::string* problem) {
    sqlite3_stmt* raw = nullptr;
    Row row;
    int rc = sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &raw, nullptr);
    Statement s(raw);
    // Each step runs only if the one before succeeded, so rc ends as a row, as SQLITE_DONE when
    // the key is absent, or as the first error.
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(s.get(), 1, key, -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW) {
        row.found = true;
        row.kind = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
        // The length is asked for after the text, because fetching the text may convert the value:
        // an integer 7 becomes "7" with length 1.
        if (text) row.value.assign(text, static_cast<size_t>(sqlite3_column_bytes(s.get(), 1)));
    } else if (rc != SQLITE_DONE) {
        *problem = std::string("reading ") + key + " failed: " + sqlite3_errmsg(db);
    }
    return row;
}

// Whether the prefs table exists yet: a game killed while creating the file leaves none, which the next
// start creates.
bool HasPrefsTable(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &raw,
                       nullptr);
    Statement s(raw);
    return s && sqlite3_step(s.get()) == SQLITE_ROW;
}

// An intact database yields the single row "ok". An SQLite error message is returned the same way
// as a finding, so the caller need only compare with "ok".
std::string IntegrityCheck(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db);
    Statement s(raw);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return sqlite3_errmsg(db);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    return text ? text : "";
}

}  // namespace

// Goes from the file to its structure, table and record, stopping at the first fault with problem
// filled in. A missing file or table counts as sound with no record, since a kill can come before
// either exists.
StoreState CheckStore(const std::string& path) {
    StoreState state;
    if (!std::filesystem::exists(path)) {
        state.sound = true;
        return state;
    }
    Connection db = Open(path, &state.problem);
    if (!db) return state;
    if (std::string verdict = IntegrityCheck(db.get()); verdict != "ok") {
        state.problem = "integrity_check: " + verdict;
        return state;
    }
    if (!HasPrefsTable(db.get())) {
        state.sound = true;
        return state;
    }
    Row unreadable = ReadRow(db.get(), "Data.unreadable", &state.problem);
    Row data = ReadRow(db.get(), "Data", &state.problem);
    // Tested before the rows are used: a failed query also leaves found false and would pass for
    // an absent record.
    if (!state.problem.empty()) return state;
    if (unreadable.found) {
        state.problem = "the game set the record aside as unreadable";
        return state;
    }
    if (data.found) {
        if (data.kind != "string") {
            state.problem = "the record is stored as " + data.kind;
            return state;
        }
        std::string error;
        state.record = Level::SaveDataFromJson(data.value, &error);
        if (!state.record) {
            state.problem = "the record does not read: " + error;
            return state;
        }
    }
    state.sound = true;
    return state;
}

// Gives no verdict on the store: a failed open, a missing table or row, another kind or unreadable
// JSON all come back as no record, and the messages are dropped.
std::optional<Level::SaveData> PeekRecord(const std::string& path) {
    std::string problem;
    Connection db = Open(path, &problem);
    if (!db || !HasPrefsTable(db.get())) return std::nullopt;
    Row data = ReadRow(db.get(), "Data", &problem);
    std::string error;
    return data.found && data.kind == "string" ? Level::SaveDataFromJson(data.value, &error) : std::nullopt;
}

}  // namespace KillTest
