// Opening the preferences file: folders first, then the file; a file that is not a store of ours is moved
// aside under a new name (never deleted, never overwritten) so that the player's old data can be recovered,
// and a good file that cannot be used right now is left alone. The game always gets a working store.
#include <snoot/prefs_store.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "prefs_store_rules.h"
#include "sqlite_prefs_store.h"

namespace snoot {
namespace {

namespace fs = std::filesystem;
using internal::OneLine;
using internal::SqliteOpenFailure;

// SQLite keeps a database's recent commits (WAL) or an unfinished transaction (rollback journal) in files
// beside it; they belong to that database and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    // An entry that cannot even be looked at counts as taken: nothing is ever moved over it.
    const fs::file_type type = fs::symlink_status(path, ec).type();
    return type != fs::file_type::not_found || (ec && ec != std::errc::no_such_file_or_directory);
}

// path.unreadable-STAMP, or with -2, -3 … when that name (or one of its companions) is taken; empty when no
// free name turns up (a folder that cannot even be looked into).
fs::path FreeAsideName(const fs::path& path) {
    constexpr int kTries = 100;
    const std::string base = path.string() + ".unreadable-" + TimeStamp();
    for (int n = 1; n <= kTries; ++n) {
        const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = Exists(candidate);
        for (const char* suffix : kCompanionSuffixes) taken = taken || Exists(candidate + suffix);
        if (!taken) return candidate;
    }
    return {};
}

// Moves the file and its companions aside; false with why when something could not move. Companions go
// first: a journal left behind would otherwise be played into the new store created at path.
bool MoveAside(const fs::path& path, const fs::path& aside, std::string& why) {
    if (aside.empty()) {
        why = "no free name beside it";
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = path.string() + suffix;
        if (!Exists(companion)) continue;
        std::error_code ec;
        fs::rename(companion, aside.string() + suffix, ec);
        if (ec) {
            why = "cannot move " + companion.string() + ": " + ec.message();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) why = ec.message();
    return !ec;
}

// Why an existing entry at path is no store we may open, or "" when it is a regular file this user may read
// and write. Looked at without blocking: a FIFO there would otherwise hang the game before its window opens.
std::string UnusableEntry(const fs::path& path) {
    std::error_code ec;
    const fs::file_type type = fs::status(path, ec).type();
    if (type == fs::file_type::not_found) return "";
    if (ec) return "cannot look at it: " + ec.message();
    if (type == fs::file_type::directory) return "it is a folder, not a file";
    if (type != fs::file_type::regular) return "it is not a regular file";
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return "";
    }
    const int err = errno;
    if (err == EACCES || err == EPERM) return "this user may not read and write it";
    if (err == EROFS) return "it is on a read-only file system";
    return "";  // anything else is for SQLite to find and say
}

PrefsOpenResult InMemory(std::string error) {
    return {MakeMemoryPrefsStore(),
            OneLine(std::move(error)) + "; using a store in memory, changes will not be kept"};
}

}  // namespace

PrefsOpenResult OpenSqlitePrefsStore(const std::string& path, const std::string& sqliteVfs) {
    if (path.empty()) return InMemory("prefs: no file path given");
    std::error_code ec;
    // Absolute, so that a name such as "file:…" or ":memory:" is always a plain file to SQLite.
    const fs::path file = fs::absolute(path, ec).lexically_normal();
    if (ec) return InMemory("prefs: cannot resolve " + path + ": " + ec.message());
    const std::string shown = file.string();

    fs::create_directories(file.parent_path(), ec);
    if (ec)
        return InMemory("prefs: cannot create the folder " + file.parent_path().string() + ": " +
                        ec.message());
    if (const std::string why = UnusableEntry(file); !why.empty())
        return InMemory("prefs: cannot use " + shown + " (" + why + "); left it as it is");

    internal::SqliteOpenAttempt first = internal::TryOpenSqlitePrefsStore(shown, sqliteVfs);
    if (first.failure == SqliteOpenFailure::None) {
        return {std::move(first.store),
                first.why.empty() ? "" : OneLine("prefs: " + shown + ": " + first.why)};
    }
    if (first.failure == SqliteOpenFailure::Unusable) {
        return InMemory("prefs: cannot open " + shown + " (" + first.why + "); left the file as it is");
    }

    const fs::path aside = FreeAsideName(file);
    std::string moveWhy;
    if (!MoveAside(file, aside, moveWhy)) {
        return InMemory("prefs: " + shown + " is unreadable (" + first.why + ") and could not be moved to " +
                        (aside.empty() ? std::string("a new name") : aside.string()) + " (" + moveWhy +
                        "); left it as it is");
    }
    const std::string moved =
        "prefs: " + shown + " was unreadable (" + first.why + "); moved it to " + aside.string();
    internal::SqliteOpenAttempt fresh = internal::TryOpenSqlitePrefsStore(shown, sqliteVfs);
    if (fresh.failure != SqliteOpenFailure::None) {
        return InMemory(moved + ", but a new store there failed too (" + fresh.why + ")");
    }
    return {std::move(fresh.store), OneLine(moved + " and started an empty store")};
}

}  // namespace snoot
