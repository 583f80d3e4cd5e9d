// The saves controller on a store that fails: a read that fails is never taken for "no record", a record that
// could not be read or kept aside is never written over, and a record with odd values is kept, mending only
// what the game cannot play with.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include <snoot/prefs_store.h>

#include "faults/prefs_faults.h"
#include "game/level/flow_fixture.h"
#include "game/save/coins_manager.h"
#include "game/save/save_data.h"
#include "game/save/saves_controller.h"

using PrefsFaults::Cue;
using PrefsFaults::Fault;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

constexpr const char* kPlayed =
    R"({"CoinsCount":500,"CurrentLevel":2,"AllLevelsComplete":false,"DecorItemsState":[],)"
    R"("SkinItems":[{"SkinName":"royal","Id":200,"State":2}],"BonusSkinId":0,"LevelsForSkinUnlock":3})";

// A flow world whose store is a real file opened through the faulty file layer, holding `stored` as "Data".
struct FaultyWorld {
    fs::path folder;
    std::unique_ptr<FlowTest::FlowWorld> world;
    PrefsFaults::FaultyStore* store = nullptr;

    explicit FaultyWorld(const char* stored) {
        std::string pattern = (fs::path(::testing::TempDir()) / "saves-faults-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        world = std::make_unique<FlowTest::FlowWorld>();
        auto faulty = std::make_unique<PrefsFaults::FaultyStore>((folder / "prefs.db").string());
        EXPECT_EQ(faulty->OpenError(), "");
        if (stored) {
            EXPECT_TRUE(faulty->SetString("Data", stored));
        }
        store = faulty.get();
        world->engine.SetPrefs(std::move(faulty));
    }
    ~FaultyWorld() {
        world.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // What the file holds, read through a store of its own after the game has let go of it.
    std::string StoredOnDisk(const char* key = "Data") {
        world->engine.Shutdown();
        world.reset();
        snoot::PrefsOpenResult reopened = snoot::OpenSqlitePrefsStore((folder / "prefs.db").string());
        return reopened.store->GetString(key, "<absent>");
    }
};

struct ReadFailureCase {
    const char* name;
    Fault fault;
    int failures;    // reads of "Data" that fail at the start, in a row
    bool recovered;  // the tries outlast them and the record loads
    friend void PrintTo(const ReadFailureCase& c, std::ostream* os) { *os << c.name; }
};

class FailedReadAtStart : public ::testing::TestWithParam<ReadFailureCase> {};

TEST_P(FailedReadAtStart, IsTriedAgainAndNeverTakenForAFreshStart) {
    const ReadFailureCase& c = GetParam();
    FaultyWorld w(kPlayed);
    w.store->FailReads(Cue{c.fault, 1, c.failures, "Data"});
    w.world->Load();
    FlowTest::FlowWorld& game = *w.world;
    if (c.recovered) {
        EXPECT_EQ(game.Saves().CoinsCount, 500);
        EXPECT_EQ(game.Saves().CurrentLevel, 2);
        EXPECT_FALSE(game.Saves().IsSavingHeldBack());
        EXPECT_THAT(game.log->Errors(), IsEmpty());
    } else {
        EXPECT_TRUE(game.Saves().IsSavingHeldBack());
        ASSERT_EQ(game.log->Errors().size(), 1u);
        EXPECT_THAT(game.log->Errors()[0], HasSubstr("could not be read"));
        EXPECT_THAT(game.log->Errors()[0], HasSubstr("disk I/O error"));
        EXPECT_THAT(game.log->Errors()[0], HasSubstr("will not save over"));
        // The game plays on: autosaves, a level advance and the shutdown all leave the record alone.
        game.Wallet().AddCoins(5);
        game.Saves().OnValueChange();
        game.Run(20.5);
        EXPECT_EQ(game.log->Errors().size(), 1u);  // said once
        EXPECT_EQ(w.StoredOnDisk(), kPlayed);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedReadAtStart,
                         ::testing::Values(ReadFailureCase{"OneFailedRead", Fault::IoError, 1, true},
                                           ReadFailureCase{"TwoFailedReads", Fault::IoError, 2, true},
                                           ReadFailureCase{"ThreeFailedReads", Fault::IoError, 3, false},
                                           ReadFailureCase{"EveryReadFails", Fault::IoError, 1000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An unreadable record that cannot even be kept aside (the disk is full) stays where it is: the game goes on
// fresh but does not write its fresh record over it.
TEST(SavesOnAFaultyStore, AnUnreadableRecordThatCannotBeKeptAsideIsNotWrittenOver) {
    const char* broken = R"({"CoinsCount":"five hundred"})";
    FaultyWorld w(broken);
    w.store->FailWrites(Cue{Fault::DiskFull, 1, 1, ""});
    w.world->Load();
    EXPECT_TRUE(w.world->Saves().IsSavingHeldBack());
    ASSERT_EQ(w.world->log->Errors().size(), 1u);
    EXPECT_THAT(w.world->log->Errors()[0], HasSubstr("could not be kept aside"));
    EXPECT_THAT(w.world->log->Errors()[0], HasSubstr("full"));
    w.world->Run(20.5);
    EXPECT_EQ(w.StoredOnDisk(), broken);
}

// A save that fails (a full disk, a busy file) is said, and the next save that works writes the whole record.
TEST(SavesOnAFaultyStore, AFailedSaveIsReportedAndTheNextOneWritesTheWholeRecord) {
    for (Fault fault : {Fault::DiskFull, Fault::Busy, Fault::IoError}) {
        FaultyWorld w(kPlayed);
        w.world->Load();
        w.world->Wallet().AddCoins(7);
        w.store->FailWrites(Cue{fault, 1, 1, ""});
        w.world->Saves().OnValueChange();
        ASSERT_EQ(w.world->log->Errors().size(), 1u);
        EXPECT_THAT(w.world->log->Errors()[0], HasSubstr("\"Data\" was not stored"));
        w.world->Saves().OnValueChange();
        auto saved = Level::SaveDataFromJson(w.StoredOnDisk(), nullptr);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->CoinsCount, 507);
        EXPECT_EQ(saved->CurrentLevel, 2);
    }
}

// Odd values are the player's: kept and written back as they were, with only a level below the list mended.
struct OddRecordCase {
    const char* name;
    const char* stored;
    int coins;
    int level;
    const char* writtenBack;  // a piece of the next save
    int errors;
    friend void PrintTo(const OddRecordCase& c, std::ostream* os) { *os << c.name; }
};

class OddRecord : public ::testing::TestWithParam<OddRecordCase> {};

TEST_P(OddRecord, IsKeptNotThrownAway) {
    const OddRecordCase& c = GetParam();
    FlowTest::Options o;
    o.storedData = c.stored;
    FlowTest::FlowWorld w(o);
    w.Load();
    EXPECT_EQ(w.Saves().CoinsCount, c.coins);
    EXPECT_EQ(w.Saves().CurrentLevel, c.level);
    EXPECT_EQ(w.log->Errors().size(), static_cast<size_t>(c.errors));
    EXPECT_EQ(w.engine.Prefs().GetString("Data.unreadable", "<none>"), "<none>");
    w.Saves().OnValueChange();
    EXPECT_THAT(w.StoredData(), HasSubstr(c.writtenBack));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddRecord,
    ::testing::Values(
        OddRecordCase{"NegativeCoins", R"({"CoinsCount":-5,"CurrentLevel":1})", -5, 1, R"("CoinsCount":-5)",
                      0},
        OddRecordCase{"LevelBelowTheList", R"({"CoinsCount":500,"CurrentLevel":-1})", 500, 0,
                      R"("CurrentLevel":0)", 1},
        OddRecordCase{"ANewerGamesSkinState",
                      R"({"CoinsCount":500,"SkinItems":[{"SkinName":"royal","Id":200,"State":4}]})", 500, 0,
                      R"({"SkinName":"royal","Id":200,"State":4})", 0},
        OddRecordCase{"ANewerGamesDecorState",
                      R"({"CoinsCount":500,"DecorItemsState":[{"ItemId":3,"GroupId":1,"State":5}]})", 500, 0,
                      R"({"ItemId":3,"GroupId":1,"State":5})", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each unreadable record found is kept: a second one does not overwrite the first one kept aside.
TEST(SavesOnAFaultyStore, EveryUnreadableRecordIsKeptUnderAKeyOfItsOwn) {
    const char* first = R"({"CoinsCount":"first"})";
    const char* second = R"({"CoinsCount":"second"})";
    // An earlier start kept the first; this one finds another unreadable record in "Data".
    FlowTest::FlowWorld again;
    auto& store = again.engine.Prefs();
    store.SetString("Data", second);
    store.SetString("Data.unreadable", first);
    again.Load();
    EXPECT_EQ(store.GetString("Data.unreadable", ""), first);
    EXPECT_EQ(store.GetString("Data.unreadable.2", ""), second);
    ASSERT_EQ(again.log->Errors().size(), 1u);
    EXPECT_THAT(again.log->Errors()[0], HasSubstr("Data.unreadable.2"));
}

}  // namespace
