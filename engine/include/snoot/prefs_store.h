// PrefsStore: the device's key-value preferences store of ints, floats and strings, one kind per key.
// A store is used from the main thread only. Reads never fail loudly: they give the caller's default. Each
// set is durable when it returns true (file store: one committed SQLite transaction, synchronous=FULL).
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace snoot {

// One string read that tells the three answers apart: a record that could not be read is not "no record".
struct PrefsRead {
    enum class Status { Found, Absent, Failed };
    Status status = Status::Absent;  // Absent also when the key holds another kind, as the typed reads say
    std::string text;                // the value when Found
};

class PrefsStore {  // key-value store of ints, floats and strings
  public:
    virtual ~PrefsStore() = default;
    // Each read gives defaultValue when the key is absent or stored under another kind.
    // (Also when a read fails, or a hand-edited file holds a value that does not fit the asked type;
    // LastError() then says why.)
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    // Each set is one committed transaction; false (and LastError()) when the write failed.
    // A set replaces the key's value and its kind. Keys and strings are byte strings (NUL bytes included).
    // SetFloat refuses NaN (the file format has no NaN), leaving the stored value as it was.
    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual bool SetFloat(const std::string& key, float value) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    // The value stored under key whatever its kind, as bytes (a number as its decimal text); nullopt when the
    // key is absent. For keeping aside a value the typed reads cannot give.
    virtual std::optional<std::string> GetAnyKind(const std::string& /*key*/) { return std::nullopt; }
    // The string under key, or whether it is absent or the read failed (LastError() then says why).
    virtual PrefsRead ReadString(const std::string& key) = 0;
    // The most recent failure, one line; empty until something failed. Successful calls do not clear it.
    virtual const std::string& LastError() const = 0;
};

// A store that lives in memory only, with the same rules as the file store. For tests and the headless
// runner.
std::unique_ptr<PrefsStore> MakeMemoryPrefsStore();

struct PrefsOpenResult {
    std::unique_ptr<PrefsStore> store;  // never null
    std::string error;                  // one line, empty when the file opened cleanly
};

// Opens (creating folders and file as needed) the store at path. If the file cannot be opened or is not a
// database, the file is renamed aside (never deleted; name it e.g. path + ".unreadable-YYYYMMDD-HHMMSS"),
// `error` says so in one clear line naming both paths and why, and an empty store at `path` is returned
// (an in-memory one if even that fails, with the error saying so).
//
// "Not a database" includes a database without a prefs table of the store's shape (a foreign file).
// A file that is fine but cannot be used right now (locked by another program, read-only, a disk error) is
// left where it is, untouched, and an in-memory store is returned with the error saying so. The same holds
// when path names a folder or its folder cannot be created. A relative path is taken from the current folder.
//
// A file that this user may not read or write (mode 000, or another user's after a run as root) is left
// alone too: only a file that opens and is not ours is moved. sqliteVfs names a registered SQLite file layer
// to open it through ("" the system's own); tests use it to inject faults.
PrefsOpenResult OpenSqlitePrefsStore(const std::string& path, const std::string& sqliteVfs = "");

// $XDG_DATA_HOME/snoot, else ~/.local/share/snoot (created if missing).
// A relative or empty XDG_DATA_HOME is ignored, as the XDG rules say. Without any home folder the answer is
// "snoot" in the current folder. A folder that cannot be created is still returned: opening the store there
// reports the failure.
std::string DefaultDataDirectory();
// $XDG_CONFIG_HOME/snoot, else ~/.config/snoot, by the same rules: settings of this device (the window's
// place).
std::string DefaultConfigDirectory();

}  // namespace snoot
