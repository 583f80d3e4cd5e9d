// The kill test's own checks: a store that is damaged or holds an older record than the last save must be
// caught, or the kill test proves nothing.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "progress_order.h"
#include "store_check.h"

namespace {

namespace fs = std::filesystem;
using Level::ItemState;
using Level::SaveData;

// The record gets three skins numbered 1 to 3, the first ownedSkins of them Buying and the rest
// Close: Record(2, 40, 1) holds Buying, Close, Close.
SaveData Record(int level, int coins, int ownedSkins, int forUnlock = 0) {
    SaveData d;
    d.CurrentLevel = level;
    d.CoinsCount = coins;
    d.LevelsForSkinUnlock = forUnlock;
    for (int i = 0; i < 3; ++i)
        d.SkinItems.emplace_back(i + 1, i < ownedSkins ? ItemState::Buying : ItemState::Close, "skin");
    return d;
}

// The first ranked member that differs decides: level 3 with 10 coins follows level 2 with 40,
// while level 1 with 90 coins does not. Coins count only when everything ranked before them is
// equal.
TEST(KillChecks, ALaterRecordKeepsTheLastSaveAndAnEarlierOneDoesNot) {
    // Selected counts as owned just as Buying does, so this record ranks level with Record(2, 40,
    // 1) without being equal to it, and neither half of KeepsProgress accepts it.
    SaveData otherSelection = Record(2, 40, 1);
    otherSelection.SkinItems[0].State = ItemState::Selected;
    const struct {
        const char* what;
        SaveData after, last;
        bool kept;
    } cases[] = {
        {"the same record", Record(2, 40, 1), Record(2, 40, 1), true},
        {"a level won since", Record(3, 10, 1), Record(2, 40, 1), true},
        {"a skin bought since", Record(2, 10, 2), Record(2, 40, 1), true},
        {"coins collected since", Record(2, 45, 1), Record(2, 40, 1), true},
        {"a win towards the bonus skin since", Record(2, 40, 1, 3), Record(2, 40, 1, 2), true},
        {"the level before", Record(1, 90, 1), Record(2, 40, 1), false},
        {"the purchase undone", Record(2, 40, 1), Record(2, 10, 2), false},
        {"coins lost", Record(2, 35, 1), Record(2, 40, 1), false},
        {"another record at the same point", otherSelection, Record(2, 40, 1), false},
    };
    for (const auto& c : cases) EXPECT_EQ(KillTest::KeepsProgress(c.after, c.last), c.kept) << c.what;
}

class StoreFile : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kill-checks-XXXXXX").string();
        // mkdtemp writes the folder's final name over the X characters, so it needs the string's
        // own buffer. The database file itself is not created here.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        path = (_folder / "prefs.db").string();
    }
    void TearDown() override { fs::remove_all(_folder); }
    // A store of the game's shape holding one row.
    void Store(const std::string& key, const std::string& kind, const std::string& valueSql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // valueSql goes in as an SQL expression, so the caller supplies the quotes of a text: 7 is
        // stored as an integer, 'x' as text. The value column declares no type, so SQLite converts
        // neither.
        const std::string sql =
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);"
            "INSERT INTO prefs VALUES('" +
            key + "', '" + kind + "', " + valueSql + ");";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    std::string path;

  private:
    fs::path _folder;
};

TEST_F(StoreFile, ARecordThatReadsIsSound) {
    Store("Data", "string", "'" + Level::ToJson(Record(4, 70, 2)) + "'");
    KillTest::StoreState state = KillTest::CheckStore(path);
    EXPECT_TRUE(state.sound) << state.problem;
    ASSERT_TRUE(state.record);
    EXPECT_EQ(*state.record, Record(4, 70, 2));
    EXPECT_EQ(KillTest::PeekRecord(path), Record(4, 70, 2));
}

// Nothing calls Store here, so the file is missing; CheckStore has to notice that before it opens,
// because its open does not create files and would report a problem.
TEST_F(StoreFile, NoFileIsAStoreWithoutARecord) {
    KillTest::StoreState state = KillTest::CheckStore(path);
    EXPECT_TRUE(state.sound);
    EXPECT_FALSE(state.record);
}

TEST_F(StoreFile, DamageOrARecordTheGameCannotUseIsCaught) {
    const struct {
        const char* what;
        const char* key;
        const char* kind;
        const char* value;
    } cases[] = {
        {"a record that does not read", "Data", "string", "'{\"CoinsCount\":'"},
        {"a record stored as another kind", "Data", "int", "7"},
        {"a record set aside as unreadable", "Data.unreadable", "string", "'x'"},
    };
    for (const auto& c : cases) {
        // Store creates the table anew each time, which would fail on the file left by the case
        // before.
        fs::remove(path);
        Store(c.key, c.kind, c.value);
        KillTest::StoreState state = KillTest::CheckStore(path);
        EXPECT_FALSE(state.sound) << c.what;
        EXPECT_NE(state.problem, "") << c.what;
    }
    fs::remove(path);
    // A real header has a zero byte after these first words where this text has a space. SQLite
    // reads the file lazily, so the damage shows at the first statement rather than at the open.
    std::ofstream(path) << "SQLite format 3 but not a database at all, only its first words";
    EXPECT_FALSE(KillTest::CheckStore(path).sound);
}

}  // namespace
