// The SQLite-backed preferences store, private to the engine. OpenSqlitePrefsStore (prefs_open.cpp) decides
// what to do with a file that does not open; this part only opens one file and says how it failed.
#pragma once

#include <snoot/prefs_store.h>

#include <memory>
#include <string>

namespace snoot::internal {

enum class SqliteOpenFailure {
    None,
    Unreadable,  // not a database, damaged, or not one of ours: safe to rename aside
    Unusable,    // a good file that cannot be used now (locked, read-only, disk error): leave it alone
};

struct SqliteOpenAttempt {
    std::unique_ptr<PrefsStore> store;  // null unless failure is None
    SqliteOpenFailure failure = SqliteOpenFailure::None;
    std::string why;  // the failure, or a warning when the store opened in a lesser mode; one phrase
};

// Opens or creates the database at absolutePath (its folder must exist) through the SQLite file layer vfs
// ("" the default). Never renames or deletes anything.
SqliteOpenAttempt TryOpenSqlitePrefsStore(const std::string& absolutePath, const std::string& vfs = "");

// The connection's setting of one pragma as text ("wal", "2"), or "" when store is not a SQLite store.
enum class PrefsPragma { JournalMode, Synchronous };
std::string ReadPrefsPragma(PrefsStore& store, PrefsPragma pragma);

}  // namespace snoot::internal
