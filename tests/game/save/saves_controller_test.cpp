// The saves controller: load, migration, the save moments (and only those), unreadable stored text, and a
// file store that survives a reopen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include <snoot/prefs_store.h>

#include "game/level/flow_fixture.h"
#include "game/level/levels_controller.h"
#include "game/save/coins_manager.h"
#include "game/save/save_data.h"
#include "game/save/saves_controller.h"

using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Runs the saves controller inside a FlowWorld and compares the live record, Saves(), with the
// text in the store, StoredData(). A test fills the store before Load(), since that is when the
// record is read, then changes coins, levels or items and brings on a save through OnValueChange,
// the autosave timer, a move to the background or a shutdown. Changes between those moments live
// only in memory. This constant is the whole text of an untouched record, before any frame has let
// the skins shop add its entries.
constexpr const char* kFresh =
    R"({"CoinsCount":0,"CurrentLevel":0,"AllLevelsComplete":false,"DecorItemsState":[],"SkinItems":[],)"
    R"("BonusSkinId":0,"LevelsForSkinUnlock":0})";

// The fresh record as the shipped game writes it once its first frame has run: nothing won or bought, and
// the skins shop's entries with the first skin worn and the others still locked.
void ExpectFresh(const std::string& stored) {
    // The ordered kind keeps members as they were stored, so the dump can be compared with kFresh;
    // the plain json type would sort them by name.
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(stored);
    nlohmann::ordered_json skins = record["SkinItems"];
    // Emptying the list in place keeps its position among the members, so everything except the
    // skins can be compared as one text.
    record["SkinItems"] = nlohmann::ordered_json::array();
    EXPECT_EQ(record.dump(), kFresh);
    // Without this check an empty list would pass, since the loop below would have nothing to look
    // at.
    ASSERT_FALSE(skins.empty()) << stored;
    for (size_t i = 0; i < skins.size(); ++i) EXPECT_EQ(skins[i]["State"], i == 0 ? 2 : 0) << stored;
}

// The other options keep their defaults, and a caller may still change them before building the
// world, as the Migration test does.
FlowTest::Options Stored(const char* text) {
    FlowTest::Options o;
    o.storedData = text;
    return o;
}

TEST(SavesController, AFirstStartWritesNothingUntilTheFirstAutosaveTickThenTheFreshRecord) {
    FlowTest::FlowWorld w;
    w.Load();
    auto& s = w.Saves();
    EXPECT_EQ(s.CoinsCount, 0);
    EXPECT_EQ(s.CurrentLevel, 0);
    EXPECT_FALSE(s.AllLevelsComplete);
    // No frame has run yet, so the shop has not added its skins; they do appear in the text saved
    // later.
    EXPECT_THAT(s.SkinItems, IsEmpty());
    EXPECT_THAT(s.DecorItemsState, IsEmpty());
    // Stops just short of the default autosave at 20 s; the next 0.2 s takes the clock to 20.1 s
    // and across it.
    w.Run(19.9);
    EXPECT_EQ(w.StoredData(), "<absent>");
    w.Run(0.2);
    ExpectFresh(w.StoredData());
}

TEST(SavesController, TheShopsEntriesMadeSinceTheLoadArePartOfTheNextSave) {
    FlowTest::FlowWorld w(Stored(R"({"CoinsCount":40,"SkinItems":[{"SkinName":"a","Id":100,"State":2}]})"));
    w.Load();
    w.Saves().SkinItems.emplace_back(200, Level::ItemState::Close, std::nullopt);
    w.Saves().DecorItemsState.emplace_back(7, 1);
    // Saves at once, from the live lists and not from what was loaded. No frame runs before it, so
    // the shop adds nothing of its own and the text can be compared exactly.
    w.Saves().OnValueChange();
    EXPECT_EQ(w.StoredData(),
              R"({"CoinsCount":40,"CurrentLevel":0,"AllLevelsComplete":false,)"
              R"("DecorItemsState":[{"ItemId":7,"GroupId":1,"State":0}],)"
              R"("SkinItems":[{"SkinName":"a","Id":100,"State":2},{"SkinName":null,"Id":200,"State":0}],)"
              R"("BonusSkinId":0,"LevelsForSkinUnlock":0})");
}

TEST(SavesController, TheLoadAnnouncesTheStoredCoinsOnceItHasFinished) {
    FlowTest::FlowWorld w(Stored(R"({"CoinsCount":12,"CurrentLevel":2})"));
    w.Load();
    auto coins = w.Events("coins");
    // Exactly one event: a second would mean that the coins were announced twice during the load.
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]["count"], 12);
    EXPECT_EQ(w.Saves().CurrentLevel, 2);
}

// The stored level is 1 and the first new level is 2 in all the cases, so only the two flags
// decide the outcome.
struct MigrationCase {
    bool storedComplete;
    bool addNewLevels;
    int expectLevel;
    bool expectComplete;
};
class Migration : public ::testing::TestWithParam<MigrationCase> {};

TEST_P(Migration, MovesAPlayerWhoRestartedTheFinishedListOnlyWhenNewLevelsAreAddedAndSavesItLater) {
    const MigrationCase& c = GetParam();
    // Holds only two members on purpose. A save writes the full record, so any save during the
    // load would show up as a different text.
    std::string text = std::string(R"({"CurrentLevel":1,"AllLevelsComplete":)") +
                       (c.storedComplete ? "true" : "false") + "}";
    FlowTest::Options o = Stored(text.c_str());
    o.addNewLevelsForUpdate = c.addNewLevels;
    o.firstActualLevelInList = 2;
    FlowTest::FlowWorld w(o);
    w.Load();
    EXPECT_EQ(w.Saves().CurrentLevel, c.expectLevel);
    EXPECT_EQ(w.Saves().AllLevelsComplete, c.expectComplete);
    EXPECT_EQ(w.StoredData(), text);  // not saved at once
    // The first ordinary save carries the migrated values into the store.
    w.Saves().OnValueChange();
    auto saved = Level::SaveDataFromJson(w.StoredData(), nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurrentLevel, c.expectLevel);
    EXPECT_EQ(saved->AllLevelsComplete, c.expectComplete);
}

// Only the first case migrates: the level goes from 1 to 2 and the complete flag is cleared. If
// either flag is false, the level and the stored flag stay as they were.
INSTANTIATE_TEST_SUITE_P(Cases, Migration,
                         ::testing::Values(MigrationCase{true, true, 2, false},
                                           MigrationCase{true, false, 1, true},
                                           MigrationCase{false, true, 1, false},
                                           MigrationCase{false, false, 1, false}));

TEST(SavesController, AKilledGameLosesExactlyWhatChangedSinceTheLastSave) {
    FlowTest::Options o = Stored(R"({"CoinsCount":100})");
    o.autosaveTime = 5;
    FlowTest::FlowWorld w(o);
    w.Load();
    w.Run(1);
    ASSERT_TRUE(w.Wallet().TryRemoveMoney(30));
    w.Run(4.1);  // the autosave at 5 s writes the spend
    // By now 5.1 s have passed and the store holds 100 - 30 = 70. These 7 coins make 77 in memory
    // only, and the run ends at 7.1 s, before the next autosave at 10 s.
    w.Wallet().AddCoins(7);
    w.Run(2);
    w.engine.Abandon();  // killed: no final save
    auto saved = Level::SaveDataFromJson(w.StoredData(), nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CoinsCount, 70);
}

// Going to the background saves once, on the way there: a game closed while away keeps what was won before.
TEST(SavesController, GoingToTheBackgroundSavesOnceThenAgainOnlyAtTheNextGoing) {
    // The whole test lasts about 1.5 s, far less than the default autosave time, so only the
    // background changes can cause a save.
    FlowTest::FlowWorld w;
    w.Load();
    w.Run(1);
    const struct {
        const char* what;
        bool background;
        int add;
        int stored;  // the coins in the stored record after the step, -1 for none yet
    } steps[] = {
        {"won while playing", false, 5, -1},
        {"gone to the background", true, 0, 5},
        {"won while away", true, 3, 5},
        {"back again", false, 0, 5},
        {"gone to the background again", true, 0, 8},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Coins are added before the switch, so a step that goes to the background must already
        // save them. The 3 won while away stay unsaved through the return, and reach the store as
        // 5 + 3 = 8 at the next going.
        w.Wallet().AddCoins(step.add);
        // The third step sets true again while already away; that is no new going and must not
        // save.
        w.engine.SetInBackground(step.background);
        w.Run(0.1);
        auto saved = Level::SaveDataFromJson(w.StoredData(), nullptr);
        if (step.stored < 0) {
            EXPECT_EQ(w.StoredData(), "<absent>");
        } else {
            ASSERT_TRUE(saved) << w.StoredData();
            EXPECT_EQ(saved->CoinsCount, step.stored);
        }
    }
}

TEST(SavesController, ShuttingDownSavesOnceMore) {
    FlowTest::FlowWorld w;
    w.Load();
    w.Wallet().AddCoins(9);
    // No time has run since the load, so the shutdown is the only thing that can have saved.
    w.engine.Shutdown();
    auto saved = Level::SaveDataFromJson(w.StoredData(), nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CoinsCount, 9);
}

TEST(SavesController, AnEmptyStoredTextIsAFreshStart) {
    FlowTest::FlowWorld w(Stored(""));
    w.Load();
    EXPECT_EQ(w.Saves().CoinsCount, 0);
    EXPECT_THAT(w.log->Errors(), IsEmpty());
    w.Saves().OnValueChange();
    // Compared with kFresh itself and not through ExpectFresh, because no frame has run and the
    // skin list is still empty.
    EXPECT_EQ(w.StoredData(), kFresh);
}

TEST(SavesController, UnreadableStoredTextIsKeptAsideReportedOnceAndTheGameGoesOnFresh) {
    // One bad Id refuses the whole record: the readable 500 coins are not rescued, and the game
    // starts from 0.
    const char* broken = R"({"CoinsCount":500,"SkinItems":[{"Id":"x"}]})";
    FlowTest::FlowWorld w(Stored(broken));
    w.Load();
    // Kept before anything can overwrite it.
    EXPECT_EQ(w.engine.Prefs().GetString("Data.unreadable", ""), broken);
    EXPECT_EQ(w.StoredData(), broken);
    ASSERT_EQ(w.log->Errors().size(), 1u);
    EXPECT_THAT(w.log->Errors()[0], HasSubstr("stored progress"));
    EXPECT_THAT(w.log->Errors()[0], HasSubstr("could not be read"));
    EXPECT_THAT(w.log->Errors()[0], HasSubstr("SkinItems[0].Id: expected a whole number"));
    EXPECT_THAT(w.log->Errors()[0], HasSubstr("Data.unreadable"));
    EXPECT_EQ(w.Saves().CoinsCount, 0);
    EXPECT_EQ(w.Events("coins").at(0)["count"], 0);  // the load still finishes and announces
    // Passes the autosave at 20 s, which replaces "Data" with a fresh record while the copy kept
    // aside stays as it was.
    w.Run(20.1);
    ExpectFresh(w.StoredData());
    EXPECT_EQ(w.engine.Prefs().GetString("Data.unreadable", ""), broken);
}

// "Data" under another kind reads as nothing, but it may be the player's progress: kept like any unreadable
// record, and the game goes on fresh.
TEST(SavesController, ARecordStoredUnderAnotherKindIsKeptAsideToo) {
    // Each case pairs the text expected under "Data.unreadable" with the call that stores the
    // value as a number. 1.5 is exact in binary, so its text has no rounding digits.
    const std::pair<const char*, std::function<void(snoot::PrefsStore&)>> cases[] = {
        {"42", [](snoot::PrefsStore& s) { s.SetInt("Data", 42); }},
        {"1.5", [](snoot::PrefsStore& s) { s.SetFloat("Data", 1.5f); }},
    };
    for (const auto& [kept, store] : cases) {
        FlowTest::FlowWorld w;
        // Written straight into the store before the load, because the storedData option can only
        // supply a text.
        store(w.engine.Prefs());
        w.Load();
        EXPECT_EQ(w.engine.Prefs().GetString("Data.unreadable", ""), kept);
        ASSERT_EQ(w.log->Errors().size(), 1u) << kept;
        EXPECT_THAT(w.log->Errors()[0], HasSubstr("not stored as a text"));
        EXPECT_EQ(w.Saves().CoinsCount, 0);
        w.Run(20.1);
        ExpectFresh(w.StoredData());
        EXPECT_EQ(w.engine.Prefs().GetString("Data.unreadable", ""), kept);
    }
}

// A level past the end of the list (a record from a release with more levels) is clamped to "all won",
// loudly; coins are kept. A level right at the end is the normal "all won" value and is left alone.
TEST(SavesController, ALevelPastTheListIsClampedToItsEndAndReported) {
    // The list here has three levels: 99 is pulled back to 3 with one error, while 3 is already
    // the end and gives none.
    const std::pair<const char*, int> cases[] = {{R"({"CoinsCount":9,"CurrentLevel":99})", 1},
                                                 {R"({"CoinsCount":9,"CurrentLevel":3})", 0}};
    for (const auto& [text, errors] : cases) {
        FlowTest::FlowWorld w(Stored(text));
        w.Load();
        EXPECT_EQ(w.Saves().CurrentLevel, static_cast<int>(w.Levels().Levels().size())) << text;
        EXPECT_EQ(w.Saves().CoinsCount, 9);
        ASSERT_EQ(w.log->Errors().size(), static_cast<size_t>(errors)) << text;
        if (errors) {
            EXPECT_THAT(w.log->Errors()[0], HasSubstr("level 99"));
        }
        // A clamped record was still readable, so no copy is kept aside.
        EXPECT_EQ(w.engine.Prefs().GetString("Data.unreadable", "none"), "none");
    }
}

TEST(SavesController, TheProgressSurvivesReopeningTheStoreFile) {
    // The process id keeps test processes running at the same time from sharing one file.
    std::string path = ::testing::TempDir() + "/snoot_saves_" + std::to_string(::getpid()) + ".db";
    std::filesystem::remove(path);
    {
        FlowTest::FlowWorld w;
        auto opened = snoot::OpenSqlitePrefsStore(path);
        ASSERT_EQ(opened.error, "");
        // The store must be in place before Load(), which reads the record from it; the engine
        // takes over ownership.
        w.engine.SetPrefs(std::move(opened.store));
        w.Load();
        w.Wallet().AddCoins(33);
        w.Saves().CurrentLevel = 2;
        w.Saves().SkinItems.emplace_back(150, Level::ItemState::Selected, "blue");
        w.engine.Shutdown();
    }
    FlowTest::FlowWorld again;
    auto opened = snoot::OpenSqlitePrefsStore(path);
    ASSERT_EQ(opened.error, "");
    again.engine.SetPrefs(std::move(opened.store));
    again.Load();
    EXPECT_EQ(again.Saves().CoinsCount, 33);
    EXPECT_EQ(again.Saves().CurrentLevel, 2);
    // Neither world runs a frame, so the shop adds no skins and the one stored entry is all there
    // is.
    ASSERT_EQ(again.Saves().SkinItems.size(), 1u);
    EXPECT_EQ(again.Saves().SkinItems[0].SkinName, "blue");
    again.engine.Shutdown();
    std::filesystem::remove(path);
    // SQLite may leave these side files in write-ahead mode; removing a file that does not exist
    // is no error.
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
}

}  // namespace
