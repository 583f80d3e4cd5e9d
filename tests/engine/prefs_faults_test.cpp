// The file store when the disk or the system says no: failed reads are told from absent keys, failed writes
// keep the stored value, and files the store may not or cannot use are left as they are. Also the store lock
// that keeps a second game off a store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <snoot/prefs_store.h>
#include <snoot/store_lock.h>

#include "faults/prefs_faults.h"

namespace {

namespace fs = std::filesystem;
using PrefsFaults::Cue;
using PrefsFaults::Fault;
using ::testing::HasSubstr;

class StoreFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "prefs-faults-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(_folder, fs::perms::owner_all, ec);
        fs::remove_all(_folder, ec);
    }
    const fs::path& Folder() const { return _folder; }
    std::string Path() const { return (_folder / "prefs.db").string(); }
    // What the file holds for key, read through a plain store.
    std::string Stored(const std::string& key) const {
        snoot::PrefsOpenResult opened = snoot::OpenSqlitePrefsStore(Path());
        EXPECT_EQ(opened.error, "");
        return opened.store->GetString(key, "<absent>");
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    fs::path _folder;
};

struct FaultCase {
    const char* name;
    bool write;  // the cued call is a write (else a read)
    Fault fault;
    const char* said;  // in LastError()
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class StoreFault : public StoreFolder, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(StoreFault, FailsThatCallOnlyAndKeepsTheStoredValue) {
    const FaultCase& c = GetParam();
    {
        PrefsFaults::FaultyStore store(Path());
        ASSERT_EQ(store.OpenError(), "");
        ASSERT_TRUE(store.SetString("Data", "old"));
        ASSERT_TRUE(store.SetString("Other", "other"));
        if (c.write) {
            store.FailWrites(Cue{c.fault, 2, 1, ""});
            EXPECT_TRUE(store.SetString("Other", "changed"));  // the first write is not cued
            EXPECT_FALSE(store.SetString("Data", "new"));
            EXPECT_THAT(store.LastError(), HasSubstr("writing key \"Data\""));
            EXPECT_EQ(store.FailedWrites(), 1);
        } else {
            store.FailReads(Cue{c.fault, 2, 1, ""});
            EXPECT_EQ(store.ReadString("Other").status, snoot::PrefsRead::Status::Found);
            snoot::PrefsRead read = store.ReadString("Data");
            EXPECT_EQ(read.status, snoot::PrefsRead::Status::Failed);
            EXPECT_THAT(store.LastError(), HasSubstr("reading key \"Data\""));
            EXPECT_EQ(store.FailedReads(), 1);
        }
        EXPECT_THAT(store.LastError(), HasSubstr(c.said));
        EXPECT_THAT(store.LastError(), HasSubstr(Path()));
        // The store goes on working after the fault.
        snoot::PrefsRead after = store.ReadString("Data");
        EXPECT_EQ(after.status, snoot::PrefsRead::Status::Found);
        EXPECT_EQ(after.text, "old");
        EXPECT_EQ(store.ReadString("Missing").status, snoot::PrefsRead::Status::Absent);
    }
    EXPECT_EQ(Stored("Data"), "old");
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreFault,
                         ::testing::Values(FaultCase{"ReadIoError", false, Fault::IoError, "disk I/O error"},
                                           FaultCase{"WriteIoError", true, Fault::IoError, "disk I/O error"},
                                           FaultCase{"DiskFull", true, Fault::DiskFull,
                                                     "database or disk is full"},
                                           FaultCase{"WriteBusy", true, Fault::Busy, "database is locked"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs check as a user without special rights: root may read any file, so a test of a file this user may not
// read runs as "nobody" in a child process when the tests run as root. The check's result is the exit code.
bool AsAnOrdinaryUser(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A good store this user may not open (mode 000, or another user's file after a run as root) is not damage:
// it stays where it is, untouched, and the game runs in memory saying which file and why.
TEST_F(StoreFolder, AStoreThisUserMayNotOpenIsLeftAlone) {
    {
        snoot::PrefsOpenResult made = snoot::OpenSqlitePrefsStore(Path());
        ASSERT_TRUE(made.store->SetString("Data", "the player's"));
    }
    fs::permissions(Folder(), fs::perms::all);
    fs::permissions(Path(), fs::perms::none);
    const std::vector<std::string> before = Entries();
    const std::string path = Path();
    EXPECT_TRUE(AsAnOrdinaryUser([path] {
        snoot::PrefsOpenResult opened = snoot::OpenSqlitePrefsStore(path);
        const bool said = opened.error.find(path) != std::string::npos &&
                          opened.error.find("may not read and write it") != std::string::npos &&
                          opened.error.find("in memory") != std::string::npos;
        return said && opened.store->SetString("Data", "in memory only");
    }));
    EXPECT_EQ(Entries(), before);
    fs::permissions(Path(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Stored("Data"), "the player's");
}

// Not a regular file: looked at without opening, so nothing blocks, and nothing is moved.
TEST_F(StoreFolder, AFifoAtTheStorePathIsLeftAloneWithoutWaiting) {
    ASSERT_EQ(mkfifo(Path().c_str(), 0600), 0);
    snoot::PrefsOpenResult opened = snoot::OpenSqlitePrefsStore(Path());
    EXPECT_THAT(opened.error, HasSubstr("not a regular file"));
    EXPECT_THAT(opened.error, HasSubstr("in memory"));
    EXPECT_TRUE(opened.store->SetInt("Sound", 0));
    EXPECT_EQ(Entries(), std::vector<std::string>{"prefs.db"});
    EXPECT_TRUE(fs::is_fifo(Path()));
}

// ---- one game per store ----

TEST_F(StoreFolder, ASecondHolderIsRefusedWithTheFirstOnesProcessUntilItLetsGo) {
    snoot::StoreLock::Attempt first = snoot::StoreLock::Acquire(Path());
    ASSERT_EQ(first.outcome, snoot::StoreLock::Outcome::Held) << first.error;
    const long parent = static_cast<long>(getpid());
    // Another process: the lock is the system's, per open file, so the child tries as a second game would.
    EXPECT_EXIT(
        {
            snoot::StoreLock::Attempt second = snoot::StoreLock::Acquire(Path());
            _exit(second.outcome == snoot::StoreLock::Outcome::Taken && second.holderPid == parent ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    first.lock.reset();
    EXPECT_EXIT(
        {
            snoot::StoreLock::Attempt later = snoot::StoreLock::Acquire(Path());
            _exit(later.outcome == snoot::StoreLock::Outcome::Held ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(StoreFolder, ALockThatCannotBeMadeLetsTheGameRunAndSaysWhy) {
    ASSERT_EQ(mkfifo((Path() + ".lock").c_str(), 0600), 0);
    snoot::StoreLock::Attempt attempt = snoot::StoreLock::Acquire(Path());
    EXPECT_EQ(attempt.outcome, snoot::StoreLock::Outcome::Unavailable);
    EXPECT_THAT(attempt.error, HasSubstr(Path() + ".lock"));
    EXPECT_EQ(attempt.lock, nullptr);
}

}  // namespace
