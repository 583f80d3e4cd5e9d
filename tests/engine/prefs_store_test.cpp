// The preferences store: one set of rules run against the memory twin and the SQLite file, then what only the
// file does (surviving a restart or a kill, its on-disk form, unreadable and foreign files moved aside).
#include <snoot/prefs_store.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <vector>
#include "float_bits.h"

#include "sqlite_prefs_store.h"

namespace snoot {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A fresh folder per test, removed afterwards.
class TempFolderTest : public ::testing::Test {
  protected:
    // Makes the folder under gtest's temporary directory. mkdtemp replaces the X's in place, so it
    // needs the string's own writable buffer, and the finished name is then read back from it.
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "prefs-test-XXXXXX").string();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with an empty
        // folder path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }
    void TearDown() override {
        // With an error code the removal does not throw, so a leftover file cannot fail a test
        // that passed.
        std::error_code ec;
        fs::remove_all(_folder, ec);
    }
    const fs::path& Folder() const { return _folder; }
    // Just the name. No file is there until a test or a store makes one.
    std::string PrefsPath() const { return (_folder / "prefs.db").string(); }

  private:
    fs::path _folder;
};

// Replaces what the file held. The stream closes on return, so a store opened next sees the
// complete bytes.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A file that does not exist reads as an empty string, just like an empty file. Where that
// matters, a test needs its own check that the file is there.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Direct SQLite access for building fixture files and looking at what the store wrote.
class RawDb {
  public:
    explicit RawDb(const std::string& path) {
        // ASSERT returns from the function and cannot be used in a constructor, so a failed open
        // is reported here and the later calls report their own errors.
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
    }
    ~RawDb() { sqlite3_close(_db); }
    // The object owns one connection and closes it once; a copy would close it a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs several statements separated by semicolons in one call, which the fixtures use to
    // create and fill a table together. On failure SQLite's own message is shown.
    void Exec(const std::string& sql) {
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        // SQLite allocated the message, so SQLite must free it. Null, as after a success, is
        // allowed.
        sqlite3_free(message);
    }
    // Every row's columns joined by '|', rows by ';'.
    std::string Query(const std::string& sql) {
        std::string out;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(_db);
        // The statement is null when preparing failed. Stepping ends at the last row and also on
        // an error, so a failing query gives fewer rows, which the comparison in the test then
        // shows.
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            if (!out.empty()) out += ";";
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // An SQL NULL comes back as a null pointer and is written as the word NULL. A row
                // with the columns i, int, integer and 3 becomes "i|int|integer|3".
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                out += (i ? "|" : "") + std::string(text ? text : "NULL");
            }
        }
        // SQLite refuses to close a connection that still has unfinalized statements, so this must
        // happen before the destructor runs.
        sqlite3_finalize(statement);
        return out;
    }

  private:
    sqlite3* _db = nullptr;
};

// ---- the rules, for both backends ----

struct MemoryBackend {
    // Takes a path to match the other backend and ignores it.
    static std::unique_ptr<PrefsStore> Open(const std::string&) { return MakeMemoryPrefsStore(); }
};
struct SqliteBackend {
    static std::unique_ptr<PrefsStore> Open(const std::string& path) {
        PrefsOpenResult opened = OpenSqlitePrefsStore(path);
        // Opening hands back a working store even when the file could not be used. Without this
        // check the rules could run against a memory fallback and pass without touching SQLite.
        EXPECT_EQ(opened.error, "");
        // The store is a member of a local object, which return does not move by itself, and a
        // unique_ptr cannot be copied.
        return std::move(opened.store);
    }
};
struct BackendNames {
    template <class T>
    static std::string GetName(int) {
        // Puts the backend's name into the test name, so a failure shows which of the two broke
        // the rule.
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};

// Opens a new, empty store of the given backend before each rule. The base SetUp has to come
// first, since the path depends on the folder it makes.
template <class Backend>
class PrefsStoreRules : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        store = Backend::Open(PrefsPath());
        ASSERT_NE(store, nullptr);
    }
    // Members are destroyed after TearDown, so the folder is removed while the SQLite store still
    // has its file open. POSIX allows that; the data goes when the last handle closes.
    std::unique_ptr<PrefsStore> store;
};
using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
// Each TYPED_TEST below is built once per backend. The tests write this->store because a member of
// a templated base is not found by its bare name.
TYPED_TEST_SUITE(PrefsStoreRules, Backends, BackendNames);

TYPED_TEST(PrefsStoreRules, AbsentKeysGiveTheCallersDefault) {
    PrefsStore& s = *this->store;
    EXPECT_EQ(s.GetInt("Sound", 1), 1);
    // A second default for the same key shows that the first read did not store its default.
    EXPECT_EQ(s.GetInt("Sound", -3), -3);
    EXPECT_EQ(s.GetFloat("Volume", 0.25f), 0.25f);
    EXPECT_EQ(s.GetString("Data", "{}"), "{}");
    EXPECT_EQ(s.LastError(), "");
}

TYPED_TEST(PrefsStoreRules, IntsRoundTrip) {
    PrefsStore& s = *this->store;
    for (int value : {0, 1, -1, 2, INT_MAX, INT_MIN}) {
        ASSERT_TRUE(s.SetInt("i", value)) << s.LastError();
        // The default is none of the values tried, so a read that lost the value cannot pass by
        // accident.
        EXPECT_EQ(s.GetInt("i", 12345), value);
    }
}

TYPED_TEST(PrefsStoreRules, FloatsRoundTripBitForBit) {
    PrefsStore& s = *this->store;
    const float values[] = {0.1f,
                            -0.0f,
                            1.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float value : values) {
        ASSERT_TRUE(s.SetFloat("f", value)) << s.LastError();
        // Bits are compared because == calls -0.0 and 0.0 equal and would miss a lost sign.
        // Infinities must be kept as well; NaN is the value a store refuses.
        EXPECT_EQ(FloatBits(s.GetFloat("f", 42.0f)), FloatBits(value)) << value;
    }
}

TYPED_TEST(PrefsStoreRules, StringsRoundTripByteForByte) {
    PrefsStore& s = *this->store;
    // The string with a zero byte is given its length of 3, since a plain literal would end at the
    // zero. Empty text must come back as a stored value and not as the default.
    const std::string values[] = {"",
                                  "hello",
                                  std::string(2048, 'x') + "end",
                                  "na\xC3\xAFve \xE2\x98\x83",
                                  std::string("a\0b", 3),
                                  "{\"CurrentLevel\":3}\n"};
    for (const std::string& value : values) {
        ASSERT_TRUE(s.SetString("s", value)) << s.LastError();
        EXPECT_EQ(s.GetString("s", "default"), value);
    }
}

TYPED_TEST(PrefsStoreRules, ASetReplacesTheValueAndKind) {
    PrefsStore& s = *this->store;
    ASSERT_TRUE(s.SetInt("k", 5));
    ASSERT_TRUE(s.SetInt("k", 6));
    EXPECT_EQ(s.GetInt("k", 0), 6);
    ASSERT_TRUE(s.SetString("k", "six"));
    // A key holds one value of one kind. After the string is stored, the earlier 6 must be gone,
    // not hidden under the int kind.
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetString("k", ""), "six");
}

enum class Kind { Int, Float, String };

// Stores 7, 7.5 or "seven", the values ReadAs recognises. A failed ASSERT leaves only this helper,
// and the calling test goes on.
void SetAs(PrefsStore& s, Kind kind, const std::string& key) {
    const bool ok = kind == Kind::Int     ? s.SetInt(key, 7)
                    : kind == Kind::Float ? s.SetFloat(key, 7.5f)
                                          : s.SetString(key, "seven");
    ASSERT_TRUE(ok) << s.LastError();
}

// What a read under kind gives, as text: the stored value reads "stored", the default "default".
std::string ReadAs(PrefsStore& s, Kind kind, const std::string& key) {
    // The stored value, the default and everything else give three different answers. Since 7.5
    // cut to an int is 7, a store that converted between kinds would answer "stored" where the
    // test wants "default".
    switch (kind) {
        case Kind::Int: {
            const int v = s.GetInt(key, -1);
            return v == 7 ? "stored" : v == -1 ? "default" : "other " + std::to_string(v);
        }
        case Kind::Float: {
            const float v = s.GetFloat(key, -1.0f);
            return v == 7.5f ? "stored" : v == -1.0f ? "default" : "other " + std::to_string(v);
        }
        case Kind::String: {
            const std::string v = s.GetString(key, "none");
            return v == "seven" ? "stored" : v == "none" ? "default" : "other " + v;
        }
    }
    return "unreachable";
}

// Tries all nine pairs of written and read kind: three give the stored value, six the default.
TYPED_TEST(PrefsStoreRules, AKeyReadUnderAnotherKindGivesTheDefault) {
    PrefsStore& s = *this->store;
    const Kind kinds[] = {Kind::Int, Kind::Float, Kind::String};
    for (Kind written : kinds) {
        // A key for each written kind, k0 to k2, so no write replaces the value of an earlier
        // round.
        const std::string key = "k" + std::to_string(static_cast<int>(written));
        SetAs(s, written, key);
        for (Kind read : kinds) {
            EXPECT_EQ(ReadAs(s, read, key), written == read ? "stored" : "default")
                << "written as " << static_cast<int>(written) << ", read as " << static_cast<int>(read);
        }
    }
    // Asking under the wrong kind counts as absent and not as a failure, so no error may be
    // recorded.
    EXPECT_EQ(s.LastError(), "");
}

TYPED_TEST(PrefsStoreRules, NanIsRefusedAndTheOldValueKept) {
    PrefsStore& s = *this->store;
    ASSERT_TRUE(s.SetFloat("Volume", 0.5f));
    // The refusal must come before anything is written, since the 0.5 stored above has to be
    // readable afterwards.
    EXPECT_FALSE(s.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_THAT(s.LastError(), HasSubstr("\"Volume\""));
    EXPECT_THAT(s.LastError(), HasSubstr("NaN"));
    EXPECT_EQ(s.GetFloat("Volume", 0.0f), 0.5f);
    // A failure stays readable after later successes.
    ASSERT_TRUE(s.SetInt("Sound", 1));
    // LastError tells of the latest failure, not of the latest call. Tests that expect it to be
    // empty therefore check it before they provoke one.
    EXPECT_THAT(s.LastError(), HasSubstr("NaN"));
}

// Keys with quotes, SQL text, a placeholder, wildcards, nothing at all and a zero byte. The last
// is given its length of 9, or it would shrink to "Data". The list is built once, and its order
// gives each key its number in the tests.
const std::vector<std::string>& AwkwardKeys() {
    static const std::vector<std::string> keys = {
        "it's", "a\"b", "'; DROP TABLE prefs; --",    "x'); DELETE FROM prefs; SELECT ('", "semi;colon", "?1",
        "%_*",  "",     std::string("Data\0tail", 9),
    };
    return keys;
}

TYPED_TEST(PrefsStoreRules, KeysWithQuotesAndSemicolonsArePlainKeys) {
    PrefsStore& s = *this->store;
    ASSERT_TRUE(s.SetString("Data", "progress"));
    const auto& keys = AwkwardKeys();
    // All keys are written before any is read, each with its own index as the value, so two keys
    // treated as one would show up as a wrong number.
    for (std::size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(s.SetInt(keys[i], static_cast<int>(i))) << s.LastError();
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(s.GetInt(keys[i], -1), static_cast<int>(i)) << i;
    EXPECT_EQ(s.GetString("Data", ""), "progress");
    // Had "Data\0tail" been cut at its zero byte, it would have replaced "Data" with the int 8. In
    // the same way "it" would exist if "it's" were cut at the quote.
    EXPECT_EQ(s.GetInt("Data", -1), -1);
    EXPECT_EQ(s.GetInt("it", -1), -1);
}

// ---- what only the file store does ----

class SqlitePrefsFile : public TempFolderTest {};

// The inner block ends the first store, so what is read afterwards has to come from the file.
TEST_F(SqlitePrefsFile, ValuesSurviveCloseAndReopen) {
    {
        PrefsOpenResult opened = OpenSqlitePrefsStore(PrefsPath());
        ASSERT_EQ(opened.error, "");
        ASSERT_TRUE(opened.store->SetString("Data", "{\"CurrentLevel\":4}"));
        ASSERT_TRUE(opened.store->SetInt("Sound", 0));
        ASSERT_TRUE(opened.store->SetFloat("Volume", 0.75f));
        for (std::size_t i = 0; i < AwkwardKeys().size(); ++i) {
            ASSERT_TRUE(opened.store->SetInt(AwkwardKeys()[i], static_cast<int>(i)));
        }
    }
    PrefsOpenResult reopened = OpenSqlitePrefsStore(PrefsPath());
    ASSERT_EQ(reopened.error, "");
    EXPECT_EQ(reopened.store->GetString("Data", ""), "{\"CurrentLevel\":4}");
    EXPECT_EQ(reopened.store->GetInt("Sound", 1), 0);
    EXPECT_EQ(reopened.store->GetFloat("Volume", 0.0f), 0.75f);
    for (std::size_t i = 0; i < AwkwardKeys().size(); ++i) {
        EXPECT_EQ(reopened.store->GetInt(AwkwardKeys()[i], -1), static_cast<int>(i));
    }
}

// A program that cannot start a child (wasm under Node) has no death tests: the kill cannot be shown there.
#if GTEST_HAS_DEATH_TEST
TEST_F(SqlitePrefsFile, ASetThatReturnedSurvivesTheProcessBeingKilled) {
    // The child writes and dies at once: no destructor, no close, no checkpoint.
    EXPECT_EXIT(
        {
            PrefsOpenResult opened = OpenSqlitePrefsStore(PrefsPath());
            const bool ok = opened.store->SetString("Data", "saved before the kill");
            _exit(ok && opened.error.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The child skipped every destructor, so its commit may still lie in the -wal file alone.
    // SQLite picks it up from there when the file is opened again.
    PrefsOpenResult reopened = OpenSqlitePrefsStore(PrefsPath());
    EXPECT_EQ(reopened.error, "");
    EXPECT_EQ(reopened.store->GetString("Data", "lost"), "saved before the kill");
}
#endif

TEST_F(SqlitePrefsFile, TheFileHoldsOneTableOfTheDocumentedShape) {
    {
        PrefsOpenResult opened = OpenSqlitePrefsStore(PrefsPath());
        ASSERT_EQ(opened.error, "");
        ASSERT_TRUE(opened.store->SetInt("i", 3));
        ASSERT_TRUE(opened.store->SetFloat("f", 1.5f));
        ASSERT_TRUE(opened.store->SetString("s", "text"));
    }
    RawDb raw(PrefsPath());
    // SQLite keeps the text of the CREATE statement as it was typed, so even a changed space in
    // the store's schema fails this. The filter leaves out the index SQLite adds for a text
    // primary key.
    EXPECT_EQ(raw.Query("SELECT type, name, sql FROM sqlite_master WHERE type = 'table'"),
              "table|prefs|CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
              "CHECK(kind IN ('int','float','string')), value NOT NULL)");
    // The value column has no declared type, so SQLite keeps each value in the form it was given:
    // 3 stays an integer and 1.5 a real.
    EXPECT_EQ(raw.Query("SELECT key, kind, typeof(value), value FROM prefs ORDER BY key"),
              "f|float|real|1.5;i|int|integer|3;s|string|text|text");
    // WAL mode is recorded in the file itself, which is why a separate connection can see it.
    EXPECT_EQ(raw.Query("PRAGMA journal_mode"), "wal");
}

// The synchronous setting belongs to a connection and is not stored in the file, so it has to be
// asked of the store itself and not through RawDb. Under WAL, FULL syncs the log at each commit.
TEST_F(SqlitePrefsFile, TheConnectionSyncsEveryCommit) {
    PrefsOpenResult opened = OpenSqlitePrefsStore(PrefsPath());
    ASSERT_EQ(opened.error, "");
    EXPECT_EQ(internal::ReadPrefsPragma(*opened.store, internal::PrefsPragma::JournalMode), "wal");
    EXPECT_EQ(internal::ReadPrefsPragma(*opened.store, internal::PrefsPragma::Synchronous), "2");  // FULL
    auto memory = MakeMemoryPrefsStore();
    EXPECT_EQ(internal::ReadPrefsPragma(*memory, internal::PrefsPragma::Synchronous), "");
}

TEST_F(SqlitePrefsFile, MissingFoldersAreCreated) {
    // Two levels are missing, so creating just the last folder would not be enough.
    const fs::path path = Folder() / "deep" / "er" / "prefs.db";
    {
        PrefsOpenResult opened = OpenSqlitePrefsStore(path.string());
        EXPECT_EQ(opened.error, "");
        ASSERT_TRUE(opened.store->SetInt("Sound", 1));
    }
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(OpenSqlitePrefsStore(path.string()).store->GetInt("Sound", 0), 1);
}

TEST_F(SqlitePrefsFile, AValueAHandEditMadeUnfitReadsTheDefault) {
    // The store is opened and closed at once to make its own table, so the rows below go into the
    // real schema.
    OpenSqlitePrefsStore(PrefsPath());
    {
        RawDb raw(PrefsPath());
        // The table's CHECK looks at the kind and not at the value, so these rows are accepted.
        // 1099511627776 is 2 to the power of 40, too large for an int, and 1e300 is far above the
        // largest float.
        raw.Exec(
            "INSERT INTO prefs VALUES('textInt', 'int', 'abc'), ('bigInt', 'int', 1099511627776), "
            "('realInt', 'int', 2.5), ('textFloat', 'float', 'x'), ('hugeFloat', 'float', 1e300), "
            "('blobString', 'string', x'00ff'), ('intFloat', 'float', 3), ('fine', 'int', 9)");
    }
    PrefsOpenResult opened = OpenSqlitePrefsStore(PrefsPath());
    ASSERT_EQ(opened.error, "");
    PrefsStore& s = *opened.store;
    EXPECT_EQ(s.GetInt("fine", -1), 9);
    // A whole number under the float kind is fine: SQL written by hand may say 3 for 3.0.
    EXPECT_EQ(s.GetFloat("intFloat", -1.0f), 3.0f);
    // This has to stand before the unfit reads, because an error once recorded stays. Unlike a
    // read under another kind, a value that does not fit its own kind is reported.
    EXPECT_EQ(s.LastError(), "");
    EXPECT_EQ(s.GetInt("textInt", -1), -1);
    EXPECT_THAT(s.LastError(), HasSubstr("\"textInt\""));
    EXPECT_EQ(s.GetInt("bigInt", -1), -1);
    EXPECT_THAT(s.LastError(), HasSubstr("\"bigInt\""));
    // 2.5 is refused and not cut to 2.
    EXPECT_EQ(s.GetInt("realInt", -1), -1);
    EXPECT_EQ(s.GetFloat("textFloat", -1.0f), -1.0f);
    EXPECT_EQ(s.GetFloat("hugeFloat", -1.0f), -1.0f);
    EXPECT_THAT(s.LastError(), HasSubstr("\"hugeFloat\""));
    EXPECT_EQ(s.GetString("blobString", "none"), "none");
    EXPECT_THAT(s.LastError(), HasSubstr("\"blobString\""));
}

// The files of the folder that were moved aside (not their -wal/-shm companions).
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    // The name is prefs.db.unreadable-, eight digits, six digits and perhaps a further number. The
    // whole name must match, which keeps out the -wal and -shm files.
    static const std::regex kAside(R"(prefs\.db\.unreadable-[0-9]{8}-[0-9]{6}(-[0-9]+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (std::regex_match(entry.path().filename().string(), kAside)) found.push_back(entry.path());
    }
    // A folder is listed in no fixed order.
    std::sort(found.begin(), found.end());
    return found;
}

// Checks the one-line error, finds the one file moved aside and checks the new store works and persists.
fs::path ExpectMovedAsideAndFreshStore(const PrefsOpenResult& opened, const std::string& path) {
    // Every file that is moved aside must lead to the same result, so the garbage test and the
    // foreign databases share these checks. The returned path lets the caller look at the old
    // data.
    EXPECT_THAT(opened.error, HasSubstr(path));
    EXPECT_THAT(opened.error, HasSubstr("unreadable"));
    EXPECT_EQ(opened.error.find('\n'), std::string::npos);
    const auto asides = AsideFiles(fs::path(path).parent_path());
    EXPECT_EQ(asides.size(), 1u);
    // The count above does not stop the function, and back() on an empty vector is undefined.
    if (asides.empty()) return {};
    EXPECT_THAT(opened.error, HasSubstr(asides.back().string()));
    // Getting the default shows that the new store took nothing over from the old file.
    EXPECT_EQ(opened.store->GetString("Data", "empty"), "empty");
    EXPECT_TRUE(opened.store->SetString("Data", "fresh")) << opened.store->LastError();
    // Opened while the first store is still alive, so the value must already be committed and a
    // second connection must be accepted.
    PrefsOpenResult again = OpenSqlitePrefsStore(path);
    EXPECT_EQ(again.error, "");
    EXPECT_EQ(again.store->GetString("Data", ""), "fresh");
    return asides.back();
}

TEST_F(SqlitePrefsFile, AGarbageFileIsMovedAsideWithItsBytesKept) {
    const std::string garbage = "this is not a database, just some text that got here somehow\n";
    std::string bytes;
    // Forty lines of 61 bytes make 2440, well past the 100-byte header of an SQLite file, so the
    // content is what rules it out and not a short length.
    for (int i = 0; i < 40; ++i) bytes += garbage;
    WriteFile(PrefsPath(), bytes);
    // The journal has to move with its file: left behind, it would lie beside the new database
    // under the name SQLite uses for that one's log.
    WriteFile(PrefsPath() + "-wal", "a journal of that file");

    PrefsOpenResult opened = OpenSqlitePrefsStore(PrefsPath());
    ASSERT_NE(opened.store, nullptr);
    const fs::path aside = ExpectMovedAsideAndFreshStore(opened, PrefsPath());
    EXPECT_EQ(ReadFile(aside), bytes);
    EXPECT_EQ(ReadFile(aside.string() + "-wal"), "a journal of that file");
    // The new store may have a log of its own or none; both pass, as long as the old text is gone.
    EXPECT_EQ(ReadFile(PrefsPath() + "-wal").find("a journal"), std::string::npos);
}

// A readable SQLite database that is not this store's. The probe is run on the moved file to show
// its data came through.
struct ForeignCase {
    const char* name;
    const char* build;  // SQL making the foreign file
    const char* probe;  // a query whose answer shows the file's data is still there
    const char* answer;
};

class ForeignDatabase : public TempFolderTest, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignDatabase, IsMovedAsideUnchanged) {
    {
        // The block closes the connection before the store opens the file, so no lock of the
        // fixture is in the way.
        RawDb raw(PrefsPath());
        raw.Exec(GetParam().build);
    }
    PrefsOpenResult opened = OpenSqlitePrefsStore(PrefsPath());
    ASSERT_NE(opened.store, nullptr);
    const fs::path aside = ExpectMovedAsideAndFreshStore(opened, PrefsPath());
    RawDb raw(aside.string());
    EXPECT_EQ(raw.Query(GetParam().probe), GetParam().answer);
}

// The cases come closer to a real store step by step: no prefs table; one without a kind column;
// one with all three columns where key is not the primary key; and a view with the right column
// names. The WAL case makes sure a database that used a log arrives with its data. The names
// become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignDatabase,
    ::testing::Values(
        ForeignCase{"OtherTable",
                    "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 7);",
                    "SELECT points FROM scores", "7"},
        ForeignCase{
            "PrefsOfAnotherShape",
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('Data', 'old');",
            "SELECT value FROM prefs", "old"},
        ForeignCase{"PrefsWithAnotherKey",
                    "CREATE TABLE prefs(id INTEGER PRIMARY KEY, key TEXT NOT NULL, kind TEXT NOT NULL, value "
                    "NOT NULL);"
                    "INSERT INTO prefs VALUES(1, 'Data', 'string', 'old');",
                    "SELECT id FROM prefs", "1"},
        ForeignCase{"PrefsIsAView",
                    "CREATE TABLE t(k, v); INSERT INTO t VALUES('Sound', 1);"
                    "CREATE VIEW prefs AS SELECT k AS key, 'int' AS kind, v AS value FROM t;",
                    "SELECT v FROM t", "1"},
        ForeignCase{"WalModeDatabase",
                    "PRAGMA journal_mode=WAL; CREATE TABLE notes(n TEXT); INSERT INTO notes VALUES('kept');",
                    "SELECT n FROM notes", "kept"}),
    [](const ::testing::TestParamInfo<ForeignCase>& info) { return std::string(info.param.name); });

// A column a newer store added beside the three this one uses is no reason to move the file: it opens in
// place, reads and writes its values, and leaves the newer column's data as it was.
TEST_F(SqlitePrefsFile, APrefsTableWithAnExtraColumnIsANewerStoreAndOpensInPlace) {
    {
        RawDb raw(PrefsPath());
        raw.Exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL, at INT);"
            "INSERT INTO prefs VALUES('Data', 'string', 'old', 1);");
    }
    {
        PrefsOpenResult opened = OpenSqlitePrefsStore(PrefsPath());
        EXPECT_EQ(opened.error, "");
        EXPECT_EQ(opened.store->GetString("Data", ""), "old");
        EXPECT_TRUE(opened.store->SetString("Data", "new")) << opened.store->LastError();
        EXPECT_TRUE(opened.store->SetInt("Sound", 0)) << opened.store->LastError();
    }
    EXPECT_THAT(AsideFiles(Folder()), IsEmpty());
    RawDb raw(PrefsPath());
    // The old row keeps its 1, so a write must update the row in place; deleting and inserting it
    // again would reset the column to NULL. The new row has NULL there, shown as none.
    EXPECT_EQ(raw.Query("SELECT key, value, ifnull(at, 'none') FROM prefs ORDER BY key"),
              "Data|new|1;Sound|0|none");
}

TEST_F(SqlitePrefsFile, ASecondUnreadableFileNeverOverwritesTheFirst) {
    WriteFile(PrefsPath(), std::string(600, 'A'));
    // The temporary store is gone at the end of the statement, so its files can be deleted below.
    const std::string firstError = OpenSqlitePrefsStore(PrefsPath()).error;
    EXPECT_THAT(firstError, HasSubstr("unreadable"));
    std::error_code ec;
    // Clears away the new store the first opening made, with its companions, to make room for the
    // second bad file. Companions that do not exist are no error.
    fs::remove(PrefsPath() + "-wal", ec);
    fs::remove(PrefsPath() + "-shm", ec);
    fs::remove(PrefsPath(), ec);
    WriteFile(PrefsPath(), std::string(600, 'B'));
    // Both moves can fall into the same second and so get the same date and time, which is when
    // the name needs its extra number.
    const std::string secondError = OpenSqlitePrefsStore(PrefsPath()).error;
    EXPECT_THAT(secondError, HasSubstr("unreadable"));

    std::vector<std::string> contents;
    for (const fs::path& aside : AsideFiles(Folder())) {
        contents.push_back(ReadFile(aside));
    }
    // Sorted by content, since the test asks that both files survive and not which name each got.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(600, 'A'), std::string(600, 'B')}));
}

TEST_F(SqlitePrefsFile, AnUnreadableFileThatCannotBeMovedIsLeftAsItIs) {
    // The folder takes names of up to 255 bytes: the file fits, no name of the form name.unreadable-… does.
    const fs::path path = Folder() / std::string(240, 'p');
    // The name has 240 bytes. With ".unreadable-" (12) and date and time (15) it would have 267,
    // over the limit, so the rename fails for root as well.
    WriteFile(path, "not a database");
    PrefsOpenResult opened = OpenSqlitePrefsStore(path.string());
    ASSERT_NE(opened.store, nullptr);
    EXPECT_THAT(opened.error, HasSubstr("could not be moved"));
    EXPECT_THAT(opened.error, HasSubstr("in memory"));
    // The order matters: the file is checked before the write, and the store then has to work
    // without it.
    EXPECT_EQ(ReadFile(path), "not a database");
    EXPECT_TRUE(opened.store->SetInt("Sound", 0));
    EXPECT_EQ(opened.store->GetInt("Sound", 1), 0);
}

TEST_F(SqlitePrefsFile, AnEmptyFileBecomesAStore) {
    // SQLite takes a file of zero bytes for a new database, so there is nothing to rescue or to
    // report.
    WriteFile(PrefsPath(), "");
    PrefsOpenResult opened = OpenSqlitePrefsStore(PrefsPath());
    EXPECT_EQ(opened.error, "");
    EXPECT_TRUE(opened.store->SetInt("Sound", 1));
    EXPECT_THAT(AsideFiles(Folder()), IsEmpty());
}

TEST_F(SqlitePrefsFile, AFileLockedByAnotherProgramIsLeftAlone) {
    // This connection stays open for the whole test and plays the other program.
    RawDb other(PrefsPath());
    other.Exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);"
        "INSERT INTO prefs VALUES('Data', 'string', 'theirs');");
    // The transaction is left open on purpose. The file uses a rollback journal, where an
    // exclusive lock keeps readers out too, so the store cannot even look at the table.
    other.Exec("BEGIN EXCLUSIVE; UPDATE prefs SET value = 'still theirs';");

    PrefsOpenResult opened = OpenSqlitePrefsStore(PrefsPath());
    ASSERT_NE(opened.store, nullptr);
    EXPECT_THAT(opened.error, HasSubstr(PrefsPath()));
    EXPECT_THAT(opened.error, HasSubstr("in memory"));
    // The empty answer proves the store is in memory, so the write below cannot reach the file.
    EXPECT_EQ(internal::ReadPrefsPragma(*opened.store, internal::PrefsPragma::JournalMode), "");
    EXPECT_TRUE(opened.store->SetString("Data", "ours, in memory"));
    // A lock is no sign of damage: the file must stay where its owner has it open.
    EXPECT_THAT(AsideFiles(Folder()), IsEmpty());

    other.Exec("COMMIT");
    // The other program's commit goes through and its value stands, untouched by the string stored
    // in memory.
    EXPECT_EQ(other.Query("SELECT value FROM prefs"), "still theirs");
}

TEST_F(SqlitePrefsFile, AFolderThatCannotBeMadeGivesAWorkingMemoryStore) {
    // A regular file in the place of the parent folder makes creating it fail for every user,
    // while a folder without write permission would not stop root.
    WriteFile(Folder() / "blocker", "a file where a folder should be");
    const std::string path = (Folder() / "blocker" / "prefs.db").string();
    PrefsOpenResult opened = OpenSqlitePrefsStore(path);
    ASSERT_NE(opened.store, nullptr);
    EXPECT_THAT(opened.error, HasSubstr((Folder() / "blocker").string()));
    EXPECT_THAT(opened.error, HasSubstr("in memory"));
    EXPECT_TRUE(opened.store->SetInt("Sound", 0));
    EXPECT_EQ(opened.store->GetInt("Sound", 1), 0);
    EXPECT_EQ(ReadFile(Folder() / "blocker"), "a file where a folder should be");
}

TEST_F(SqlitePrefsFile, AFolderAtThePathIsLeftAlone) {
    fs::create_directory(PrefsPath());
    // The file inside shows that the folder was neither emptied nor replaced.
    WriteFile(fs::path(PrefsPath()) / "inside", "x");
    PrefsOpenResult opened = OpenSqlitePrefsStore(PrefsPath());
    ASSERT_NE(opened.store, nullptr);
    EXPECT_THAT(opened.error, HasSubstr("is a folder"));
    EXPECT_EQ(ReadFile(fs::path(PrefsPath()) / "inside"), "x");
    EXPECT_THAT(AsideFiles(Folder()), IsEmpty());
}

TEST_F(SqlitePrefsFile, NamesSqliteWouldTreatSpeciallyArePlainFiles) {
    const fs::path previous = fs::current_path();
    // SQLite treats these names specially only when they are bare, so the test works from inside
    // the folder instead of putting a path in front. The working directory belongs to the whole
    // process and is set back at the end.
    fs::current_path(Folder());
    for (const char* name : {":memory:", "file:prefs.db?mode=memory"}) {
        {
            PrefsOpenResult opened = OpenSqlitePrefsStore(name);
            EXPECT_EQ(opened.error, "") << name;
            EXPECT_TRUE(opened.store->SetInt("Sound", 1)) << name;
        }
        // A file under exactly this name proves that nothing was opened in memory and that the
        // second name was not read as a URI with options.
        EXPECT_TRUE(fs::is_regular_file(Folder() / name)) << name;
        EXPECT_EQ(OpenSqlitePrefsStore(name).store->GetInt("Sound", 0), 1) << name;
    }
    fs::current_path(previous);
}

// Needs no folder, because an empty path names no file to create.
TEST(PrefsOpen, AnEmptyPathGivesAWorkingMemoryStore) {
    PrefsOpenResult opened = OpenSqlitePrefsStore("");
    ASSERT_NE(opened.store, nullptr);
    EXPECT_THAT(opened.error, HasSubstr("in memory"));
    EXPECT_TRUE(opened.store->SetString("Data", "x"));
    EXPECT_EQ(opened.store->GetString("Data", ""), "x");
}

}  // namespace
}  // namespace snoot

namespace snoot {
namespace {

// A value the typed reads cannot give (a BLOB, a number, another kind) is still there to be kept aside.
TEST_F(SqlitePrefsFile, AnyKindGivesTheStoredBytesWhateverTheKind) {
    { PrefsOpenResult opened = OpenSqlitePrefsStore(PrefsPath()); }
    {
        RawDb raw(PrefsPath());
        // The rows mix fitting values with ones the typed reads turn down: a BLOB stored as a
        // string and text stored as an int.
        raw.Exec(
            "INSERT INTO prefs VALUES('blob','string',X'7B2243223A317D'), ('int','int',42), "
            "('float','float',1.5), ('text','string','plain'), ('textAsInt','int','12x')");
    }
    PrefsOpenResult opened = OpenSqlitePrefsStore(PrefsPath());
    ASSERT_EQ(opened.error, "");
    PrefsStore& s = *opened.store;
    const std::pair<const char*, const char*> cases[] = {
        {"blob", R"({"C":1})"}, {"int", "42"}, {"float", "1.5"}, {"text", "plain"}, {"textAsInt", "12x"}};
    for (const auto& [key, bytes] : cases) {
        auto got = s.GetAnyKind(key);
        // The next line dereferences the result, so a missing value has to stop the test here.
        ASSERT_TRUE(got) << key;
        EXPECT_EQ(*got, bytes) << key;
    }
    // An absent key gives no value at all, which keeps it apart from a stored empty string.
    EXPECT_FALSE(s.GetAnyKind("absent"));
    EXPECT_EQ(s.GetString("blob", "default"), "default");  // the typed read still refuses it
}

TEST(MemoryPrefs, AnyKindGivesEveryKindAsText) {
    auto s = MakeMemoryPrefsStore();
    s->SetInt("i", -7);
    s->SetString("s", "x");
    // Both backends have to give numbers as decimal text, so the caller need not know which one it
    // has.
    EXPECT_EQ(s->GetAnyKind("i").value_or("absent"), "-7");
    EXPECT_EQ(s->GetAnyKind("s").value_or("absent"), "x");
    EXPECT_FALSE(s->GetAnyKind("absent"));
}

}  // namespace
}  // namespace snoot
