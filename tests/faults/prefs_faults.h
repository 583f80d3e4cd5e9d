// A preferences store that fails on cue, for tests: a real SQLite store opened through a file layer that can
// make one call's reads or writes fail as a sick disk would (an I/O error), find the disk full, or find the
// file locked by another program. The N-th read or write from now fails; the others pass through untouched,
// so what the store then says and keeps is what it would say and keep on a real fault.
#pragma once

#include <memory>
#include <string>

#include <snoot/prefs_store.h>

namespace PrefsFaults {

enum class Fault {
    IoError,   // the disk gives an I/O error
    DiskFull,  // no room for the write
    Busy,      // another program holds the file's lock (writes only: reads in WAL mode never wait)
};

// What fails next: the calls are counted from when a cue is set; calls = 0 means none fail.
struct Cue {
    Fault fault = Fault::IoError;
    int from = 1;     // the first failing call: 1 is the next one
    int count = 1;    // how many calls fail from there (a large number: every later one)
    std::string key;  // only calls on this key count ("" every call)
};

class FaultyStore final : public snoot::PrefsStore {
  public:
    // Opens (creating) the SQLite store at path through the faulty file layer; the open itself never fails
    // on cue.
    explicit FaultyStore(const std::string& path);
    ~FaultyStore() override;

    void FailReads(Cue cue) { _reads = {cue, 0}; }
    void FailWrites(Cue cue) { _writes = {cue, 0}; }
    int FailedReads() const { return _reads.failed; }
    int FailedWrites() const { return _writes.failed; }
    const std::string& OpenError() const { return _openError; }

    int GetInt(const std::string& key, int defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    snoot::PrefsRead ReadString(const std::string& key) override;
    std::optional<std::string> GetAnyKind(const std::string& key) override;
    bool SetInt(const std::string& key, int value) override;
    bool SetFloat(const std::string& key, float value) override;
    bool SetString(const std::string& key, const std::string& value) override;
    const std::string& LastError() const override { return _inner->LastError(); }

  private:
    struct Counter {
        Cue cue{Fault::IoError, 1, 0, ""};
        int seen = 0;
        int failed = 0;
    };
    template <class Call>
    auto Through(Counter& counter, const std::string& key, Call call);

    std::unique_ptr<snoot::PrefsStore> _inner;
    std::string _openError;
    Counter _reads;
    Counter _writes;
};

}  // namespace PrefsFaults
