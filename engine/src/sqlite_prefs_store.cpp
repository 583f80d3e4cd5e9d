// The SQLite preferences store: one table, two statements prepared for the store's life, every key and value
// bound as a parameter. Each set is a single statement in autocommit mode, so it is its own transaction; in
// WAL mode with synchronous=FULL a set that returned true survives a crash or a power cut.
#include "sqlite_prefs_store.h"

#include <sqlite3.h>

#include <strings.h>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "host/platform_storage.h"
#include "prefs_store_rules.h"

namespace snoot::internal {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK(kind IN ('int','float','string')), value NOT NULL)";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1 AND kind = ?2";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// How long a read or write waits for another program's lock before it fails. A save on the main thread may
// stall this long at worst; failing sooner would lose the save.
constexpr int kBusyTimeoutMs = 1000;

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a kept statement ready for its next use and drops the bindings, which point into caller strings.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* _statement;
};

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool EqualsIgnoringCase(const char* a, const char* b) {
    return a && b && strcasecmp(a, b) == 0;
}

// The outcome of one step of the open: rc is a SQLite result code, why a phrase for the error line.
struct Step {
    int rc = SQLITE_OK;
    std::string why;
    bool ok() const { return rc == SQLITE_OK; }
};

Step Failed(sqlite3* db, int rc) {
    return {rc == SQLITE_OK ? SQLITE_ERROR : rc, OneLine(sqlite3_errmsg(db))};
}

// Runs a statement without parameters; onRow sees each row and returns false to stop.
template <class OnRow>
Step Run(sqlite3* db, const char* sql, OnRow onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc != SQLITE_OK) return Failed(db, rc);
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (!onRow(statement.get())) return {};
    }
    return rc == SQLITE_DONE ? Step{} : Failed(db, rc);
}

Step Run(sqlite3* db, const char* sql) {
    return Run(db, sql, [](sqlite3_stmt*) { return true; });
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

enum class Shape { Empty, Ours, Foreign };

// Whether the file holds our prefs table (other objects beside it are left alone), nothing at all, or
// something else; foreignWhy says what was found.
Step ReadShape(sqlite3* db, Shape& shape, std::string& foreignWhy) {
    std::string prefsType;
    Step step = Run(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", [&](sqlite3_stmt* s) {
        prefsType = ColumnText(s, 0);
        return false;
    });
    if (!step.ok()) return step;
    if (prefsType.empty()) {
        long long objects = 0;
        step = Run(db, "SELECT count(*) FROM sqlite_master", [&](sqlite3_stmt* s) {
            objects = sqlite3_column_int64(s, 0);
            return false;
        });
        if (!step.ok()) return step;
        shape = objects == 0 ? Shape::Empty : Shape::Foreign;
        foreignWhy = "it is a database without a prefs table";
        return {};
    }
    if (prefsType != "table") {
        shape = Shape::Foreign;
        foreignWhy = "its prefs is a " + prefsType + ", not a table";
        return {};
    }
    // The three columns the store uses, found by name; columns a newer store added beside them are left to
    // it.
    struct Column {
        const char* name;
        const char* type;
        bool primaryKey;
        bool found;
    };
    Column columns[] = {
        {"key", "TEXT", true, false}, {"kind", "TEXT", false, false}, {"value", "", false, false}};
    bool same = true;
    step = Run(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        const bool primaryKey = sqlite3_column_int(s, 5) != 0;
        for (Column& want : columns) {
            if (!EqualsIgnoringCase(name, want.name)) continue;
            want.found = true;
            same = same && EqualsIgnoringCase(type ? type : "", want.type) && sqlite3_column_int(s, 3) == 1 &&
                   primaryKey == want.primaryKey;
            return same;
        }
        same = same && !primaryKey;  // another key would make our upsert fail
        return same;
    });
    if (!step.ok()) return step;
    for (const Column& want : columns) same = same && want.found;
    shape = same ? Shape::Ours : Shape::Foreign;
    foreignWhy = "its prefs table has another shape";
    return {};
}

class SqlitePrefsStore final : public PrefsStore {
  public:
    SqlitePrefsStore(Connection db, std::string path, Statement select, Statement upsert)
        : _db(std::move(db)),
          _path(std::move(path)),
          _select(std::move(select)),
          _upsert(std::move(upsert)) {}

    int GetInt(const std::string& key, int defaultValue) override {
        int value = defaultValue;
        Read(key, "int", [&](sqlite3_stmt* s) {
            if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return false;
            const sqlite3_int64 stored = sqlite3_column_int64(s, 0);
            if (stored < INT_MIN || stored > INT_MAX) return false;
            value = static_cast<int>(stored);
            return true;
        });
        return value;
    }

    float GetFloat(const std::string& key, float defaultValue) override {
        float value = defaultValue;
        Read(key, "float", [&](sqlite3_stmt* s) {
            const int type = sqlite3_column_type(s, 0);
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
            const double stored = sqlite3_column_double(s, 0);
            if (std::isfinite(stored) && std::fabs(stored) > FLT_MAX) return false;
            value = static_cast<float>(stored);
            return true;
        });
        return value;
    }

    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        std::string value = defaultValue;
        Read(key, "string", [&](sqlite3_stmt* s) {
            if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return false;
            value = ColumnText(s, 0);
            return true;
        });
        return value;
    }

    bool SetInt(const std::string& key, int value) override {
        return Write(key, "int", [&](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
    }

    bool SetFloat(const std::string& key, float value) override {
        if (!IsStorableFloat(value)) {
            _lastError = NanRefusal(key);
            return false;
        }
        return Write(key, "float", [&](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, value); });
    }

    bool SetString(const std::string& key, const std::string& value) override {
        return Write(key, "string", [&](sqlite3_stmt* s) { return BindText(s, 3, value); });
    }

    std::optional<std::string> GetAnyKind(const std::string& key) override {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(_db.get(), "SELECT value FROM prefs WHERE key = ?1", -1, &raw, nullptr);
        Statement s(raw);
        if (rc == SQLITE_OK) rc = BindText(s.get(), 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
        if (rc == SQLITE_ROW) return ColumnText(s.get(), 0);
        if (rc != SQLITE_DONE)
            _lastError = "prefs: reading key " + QuotedKey(key) + " from " + OneLine(_path) +
                         " failed: " + OneLine(sqlite3_errmsg(_db.get()));
        return std::nullopt;
    }

    PrefsRead ReadString(const std::string& key) override {
        PrefsRead read;
        const bool answered = Read(key, "string", [&](sqlite3_stmt* s) {
            if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return false;
            read = {PrefsRead::Status::Found, ColumnText(s, 0)};
            return true;
        });
        if (!answered) read = {PrefsRead::Status::Failed, ""};
        return read;
    }

    const std::string& LastError() const override { return _lastError; }

    std::string Pragma(PrefsPragma pragma) {
        std::string value;
        Run(_db.get(), pragma == PrefsPragma::JournalMode ? "PRAGMA journal_mode" : "PRAGMA synchronous",
            [&](sqlite3_stmt* s) {
                value = ColumnText(s, 0);
                return false;
            });
        return value;
    }

  private:
    // take(statement) copies the found value out and returns false when it does not fit the asked type
    // (only a hand-edited file holds such values). False when the read itself failed.
    template <class Take>
    bool Read(const std::string& key, const char* kind, Take take) {
        sqlite3_stmt* s = _select.get();
        StatementUse use(s);
        int rc = BindText(s, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(s, 2, kind, -1, SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            if (!take(s)) {
                _lastError = "prefs: key " + QuotedKey(key) + " in " + OneLine(_path) +
                             " holds a value that is not a valid " + kind + "; read the default";
            }
        } else if (rc != SQLITE_DONE) {
            _lastError = "prefs: reading key " + QuotedKey(key) + " from " + OneLine(_path) +
                         " failed: " + OneLine(sqlite3_errmsg(_db.get()));
            return false;
        }
        return true;
    }

    template <class BindValue>
    bool Write(const std::string& key, const char* kind, BindValue bindValue) {
        sqlite3_stmt* s = _upsert.get();
        StatementUse use(s);
        int rc = BindText(s, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_text(s, 2, kind, -1, SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = bindValue(s);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        if (rc == SQLITE_DONE) {
            SavesWritten();
            return true;
        }
        _lastError = "prefs: writing key " + QuotedKey(key) + " to " + OneLine(_path) +
                     " failed: " + OneLine(sqlite3_errmsg(_db.get()));
        return false;
    }

    // Declared first so that it is closed last, after the statements are finalised.
    Connection _db;
    std::string _path;
    Statement _select;
    Statement _upsert;
    std::string _lastError;
};

SqliteOpenAttempt Refuse(SqliteOpenFailure failure, std::string why) {
    return {nullptr, failure, std::move(why)};
}

// A failed step of the open: damage means the file may be renamed aside; anything else (busy, locked,
// read-only, out of memory, I/O) leaves a possibly good file alone.
SqliteOpenAttempt Refuse(const Step& step) {
    const int primary = step.rc & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return Refuse(damaged ? SqliteOpenFailure::Unreadable : SqliteOpenFailure::Unusable, step.why);
}

// True when the file has bytes that do not start like a SQLite database. Such a file is never handed to
// SQLite: finding no database there, SQLite would tidy away the -wal file beside it on close, and that file
// is the player's too.
bool HoldsSomethingElse(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL, as in the file header
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    const std::streamsize got = in.gcount();
    return got > 0 && (got < static_cast<std::streamsize>(sizeof header) ||
                       std::memcmp(header, kMagic, sizeof header) != 0);
}

}  // namespace

SqliteOpenAttempt TryOpenSqlitePrefsStore(const std::string& absolutePath, const std::string& vfs) {
    if (HoldsSomethingElse(absolutePath))
        return Refuse(SqliteOpenFailure::Unreadable, "it is not a database");
    sqlite3* raw = nullptr;
    const int openRc = sqlite3_open_v2(absolutePath.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                       vfs.empty() ? nullptr : vfs.c_str());
    Connection db(raw);
    if (openRc != SQLITE_OK) {
        const std::string why = raw ? OneLine(sqlite3_errmsg(raw)) : "out of memory";
        std::error_code ec;
        const bool isFile = std::filesystem::is_regular_file(absolutePath, ec);
        return Refuse(isFile && (openRc & 0xff) == SQLITE_CANTOPEN ? SqliteOpenFailure::Unreadable
                                                                   : SqliteOpenFailure::Unusable,
                      why);
    }
    // The file may be anyone's: its schema gets no say in what runs (no triggers or views calling functions).
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int*>(nullptr));
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, static_cast<int*>(nullptr));
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    Shape shape = Shape::Empty;
    std::string foreignWhy;
    if (Step step = ReadShape(db.get(), shape, foreignWhy); !step.ok()) return Refuse(step);
    if (shape == Shape::Foreign) return Refuse(SqliteOpenFailure::Unreadable, foreignWhy);
    if (shape == Shape::Ours) {
        std::string check;
        Step step = Run(db.get(), "PRAGMA quick_check", [&](sqlite3_stmt* s) {
            check = ColumnText(s, 0);
            return false;
        });
        if (!step.ok()) return Refuse(step);
        if (check != "ok")
            return Refuse(SqliteOpenFailure::Unreadable, "it is damaged (" + OneLine(check) + ")");
    }

    std::string warning;
    std::string mode;
    Step step = Run(db.get(), "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) {
        mode = ColumnText(s, 0);
        return false;
    });
    if (!step.ok()) return Refuse(step);
    if (!EqualsIgnoringCase(mode.c_str(), "wal")) {
        warning = "could not switch to the WAL journal (still \"" + OneLine(mode) + "\"); writes stay atomic";
    }
    if (step = Run(db.get(), "PRAGMA synchronous=FULL"); !step.ok()) return Refuse(step);
    if (shape == Shape::Empty) {
        if (step = Run(db.get(), kCreateTable); !step.ok()) return Refuse(step);
    }

    Statement select;
    Statement upsert;
    for (auto [sql, kept] : {std::pair{kSelect, &select}, std::pair{kUpsert, &upsert}}) {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        kept->reset(statement);
        if (rc != SQLITE_OK) return Refuse(Failed(db.get(), rc));
    }
    return {
        std::make_unique<SqlitePrefsStore>(std::move(db), absolutePath, std::move(select), std::move(upsert)),
        SqliteOpenFailure::None, warning};
}

std::string ReadPrefsPragma(PrefsStore& store, PrefsPragma pragma) {
    auto* sqliteStore = dynamic_cast<SqlitePrefsStore*>(&store);
    return sqliteStore ? sqliteStore->Pragma(pragma) : "";
}

}  // namespace snoot::internal
