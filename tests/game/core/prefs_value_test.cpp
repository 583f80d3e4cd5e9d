// Values kept in the preferences store: lazy first read, write-through, stored kinds by type.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <snoot/engine.h>
#include <snoot/prefs_store.h>

#include "game/core/prefs_value.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The engine's memory store, with counters and a switch that makes every write fail.
class CountingStore final : public snoot::PrefsStore {
  public:
    // Both counters also move when a test calls the store itself, so a test that probes the store
    // takes a snapshot before it compares.
    int reads = 0, writes = 0;
    bool refuseWrites = false;

    // The comma operator bumps the counter first and then yields the inner store's answer, so
    // counting never alters a result.
    int GetInt(const std::string& k, int d) override { return ++reads, _inner->GetInt(k, d); }
    float GetFloat(const std::string& k, float d) override { return ++reads, _inner->GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) override {
        return ++reads, _inner->GetString(k, d);
    }
    snoot::PrefsRead ReadString(const std::string& k) override { return ++reads, _inner->ReadString(k); }
    bool SetInt(const std::string& k, int v) override { return Write() && _inner->SetInt(k, v); }
    bool SetFloat(const std::string& k, float v) override { return Write() && _inner->SetFloat(k, v); }
    bool SetString(const std::string& k, const std::string& v) override {
        return Write() && _inner->SetString(k, v);
    }
    // A refused write never reaches the inner store, whose own last error would have nothing to do
    // with it, so the refusal supplies its own text.
    const std::string& LastError() const override { return refuseWrites ? _error : _inner->LastError(); }

  private:
    // Counts the attempt even when it is refused. The setters join this with &&, so a false here
    // stops them before the inner store, which keeps its previous value.
    bool Write() {
        ++writes;
        return !refuseWrites;
    }
    std::unique_ptr<snoot::PrefsStore> _inner = snoot::MakeMemoryPrefsStore();
    std::string _error = "disk full";
};

struct PrefsValueTest : ::testing::Test {
    snoot::Engine engine;
    // The initializer uses engine, so this member must stay declared after it. The raw pointer is
    // taken before the move, because afterwards s is empty; ownership goes to the engine and this
    // pointer only observes.
    CountingStore* store = [this] {
        auto s = std::make_unique<CountingStore>();
        CountingStore* raw = s.get();
        engine.SetPrefs(std::move(s));
        return raw;
    }();
};

TEST_F(PrefsValueTest, BoolWithDefaultTrueAndNoKeyReadsTrueNotifyingOnceOnTheFirstRead) {
    Core::PrefsValue<bool> sound("Sound", true);
    int notified = 0;
    sound.GetObservable().Subscribe([&] { ++notified; });
    EXPECT_EQ(store->reads, 0);  // construction touches nothing
    EXPECT_TRUE(sound.Value());
    EXPECT_TRUE(sound.Value());
    EXPECT_EQ(notified, 1);
    // Two calls to Value() cost one read and one notification: the first loads and notifies, the
    // second does neither.
    EXPECT_EQ(store->reads, 1);  // later reads are memory reads

    sound.SetValue(false);
    EXPECT_EQ(notified, 2);
    // The fallback 7 is neither 0 nor 1, so a missing key could not pass for a stored false.
    EXPECT_EQ(store->GetInt("Sound", 7), 0);               // stored as the integer 0 ...
    EXPECT_EQ(store->GetString("Sound", "none"), "none");  // ... never as text
}

TEST_F(PrefsValueTest, BoolReadsTrueOnlyForTheStoredIntegerOne) {
    struct Case {
        int stored;
        bool defaultValue;
        bool expected;
    };
    // Each default is the opposite of the expected result, so falling back to it would fail.
    // Stored 2 with default true must give false, which shows that the test is equality with 1 and
    // not "non-zero".
    for (const Case& c :
         {Case{1, false, true}, Case{0, true, false}, Case{2, true, false}, Case{-1, true, false}}) {
        store->SetInt("Flag", c.stored);
        // A new object is needed in each round, since one that has loaded would go on answering
        // from memory.
        Core::PrefsValue<bool> flag("Flag", c.defaultValue);
        EXPECT_EQ(flag.Value(), c.expected) << "stored " << c.stored;
    }
    store->SetString("Text", "1");  // another kind reads as the default
    EXPECT_TRUE(Core::PrefsValue<bool>("Text", true).Value());
    EXPECT_FALSE(Core::PrefsValue<bool>("Text", false).Value());
}

// Writing does not count as loading: SetValue notifies once and stores 42, and the later Value()
// still goes to the store and notifies a second time.
TEST_F(PrefsValueTest, AssignmentBeforeTheFirstReadWritesAndTheFirstReadStillLoadsAndNotifies) {
    Core::PrefsValue<int32_t> coins("Coins", 10);
    int notified = 0;
    coins.GetObservable().Subscribe([&] { ++notified; });
    coins.SetValue(42);
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(coins.IsLoaded());
    EXPECT_EQ(store->GetInt("Coins", 0), 42);
    // The GetInt just above was counted as well, so the next check is relative to this snapshot.
    const int readsBefore = store->reads;
    EXPECT_EQ(coins.Value(), 42);
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(store->reads, readsBefore + 1);
    EXPECT_TRUE(coins.IsLoaded());
}

// One temporary writes and another reads, so the value can only travel through the store. The
// defaults on the reading side (3, 3 and "x") differ from what was written.
TEST_F(PrefsValueTest, StoredKindsRoundTripThroughTheStore) {
    Core::PrefsValue<int32_t>("Int", 0).SetValue(-7);
    Core::PrefsValue<float>("Float", 0).SetValue(2.5f);
    Core::PrefsValue<std::string>("String", "").SetValue("héllo");
    EXPECT_EQ(Core::PrefsValue<int32_t>("Int", 3).Value(), -7);
    EXPECT_EQ(Core::PrefsValue<float>("Float", 3).Value(), 2.5f);
    EXPECT_EQ(Core::PrefsValue<std::string>("String", "x").Value(), "héllo");
    // Absent keys give the defaults.
    EXPECT_EQ(Core::PrefsValue<int32_t>("NoInt", 3).Value(), 3);
    EXPECT_EQ(Core::PrefsValue<float>("NoFloat", 0.25f).Value(), 0.25f);
    EXPECT_EQ(Core::PrefsValue<std::string>("NoString", "d").Value(), "d");
    EXPECT_EQ(store->GetFloat("Float", 0), 2.5f);
}

// Both objects load 0 before the write, so b keeps its copy after a stores 5. Only an object that
// has not loaded yet, like the temporary at the end, sees the 5.
TEST_F(PrefsValueTest, TwoValuesWithOneKeyKeepTheirOwnCopiesOnceLoaded) {
    Core::PrefsValue<int32_t> a("Shared", 0), b("Shared", 0);
    EXPECT_EQ(a.Value(), 0);
    EXPECT_EQ(b.Value(), 0);
    a.SetValue(5);
    EXPECT_EQ(b.Value(), 0);
    EXPECT_EQ(Core::PrefsValue<int32_t>("Shared", 0).Value(), 5);
}

TEST_F(PrefsValueTest, StringWithoutAValue) {
    using Text = Core::PrefsValue<std::optional<std::string>>;
    EXPECT_EQ(Text("Data", std::nullopt).Value(), std::nullopt);  // absent key: no text
    store->SetString("Empty", "");
    EXPECT_EQ(Text("Empty", std::nullopt).Value(), std::optional<std::string>(""));  // stored "" is a text
    EXPECT_EQ(Text("Absent", "fallback").Value(), std::optional<std::string>("fallback"));
    store->SetInt("Number", 3);
    EXPECT_EQ(Text("Number", std::nullopt).Value(), std::nullopt);  // another kind reads as the default

    Text data("Data", std::nullopt);
    int notified = 0;
    data.GetObservable().Subscribe([&] { ++notified; });
    data.SetValue("{\"CoinsCount\":1}");
    EXPECT_EQ(store->GetString("Data", ""), "{\"CoinsCount\":1}");
    // Taken after the first SetValue, so any write caused by the nullopt assignment would show as
    // a difference.
    const int writes = store->writes;
    // Memory and store part ways here: the observable holds no text, while the key keeps the
    // earlier JSON.
    data.SetValue(std::nullopt);  // notifies, writes nothing
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(store->writes, writes);
    EXPECT_EQ(store->GetString("Data", ""), "{\"CoinsCount\":1}");
    EXPECT_EQ(data.GetObservable().Value(), std::nullopt);
}

// A type without a stored kind lives in memory alone. The first Value() accounts for one
// notification and SetValue for the other.
TEST_F(PrefsValueTest, OtherTypesAreNeitherReadNorWritten) {
    Core::PrefsValue<double> plain("Double", 1.25);
    int notified = 0;
    plain.GetObservable().Subscribe([&] { ++notified; });
    EXPECT_EQ(plain.Value(), 1.25);
    plain.SetValue(3.5);
    EXPECT_EQ(plain.Value(), 3.5);
    EXPECT_EQ(notified, 2);  // the first read still "loads" (its own value) and notifies
    EXPECT_EQ(store->reads, 0);
    EXPECT_EQ(store->writes, 0);
}

TEST_F(PrefsValueTest, CreateArrayKeysEachElementAndTouchesNothingBeforeARead) {
    auto levels = Core::PrefsValue<bool>::CreateArray("Level", false, 3);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].Key(), "Level_0");
    EXPECT_EQ(levels[1].Key(), "Level_1");
    EXPECT_EQ(levels[2].Key(), "Level_2");
    EXPECT_EQ(store->reads, 0);
    EXPECT_FALSE(levels[2].DefaultValue());
    // Written after the array was built, yet levels[1] reads true, because an element looks at its
    // key only on its first read.
    store->SetInt("Level_1", 1);
    EXPECT_TRUE(levels[1].Value());
    EXPECT_FALSE(levels[0].Value());
    // A length of zero is a valid empty array; a negative one throws.
    EXPECT_TRUE(Core::PrefsValue<int32_t>::CreateArray("X", 0, 0).empty());
    EXPECT_THROW(Core::PrefsValue<int32_t>::CreateArray("X", 0, -1), std::invalid_argument);
}

TEST_F(PrefsValueTest, GetObservableIgnoresItsArgumentAndGivesTheLiveValue) {
    Core::PrefsValue<int32_t> value("K", 1);
    // Addresses are compared, so every call must hand out the same object and not an equal copy.
    EXPECT_EQ(&value.GetObservable(42), &value.GetObservable());
    EXPECT_EQ(&value.GetObservable(std::string("anything")), &value.GetObservable());
    value.SetValue(9);
    EXPECT_EQ(value.GetObservable().Value(), 9);
}

TEST_F(PrefsValueTest, RefusedWriteIsReportedWithTheKeyAndTheValueStaysInMemory) {
    snoot::LogCapture capture(engine.GetLog());
    Core::PrefsValue<std::string> data("Data", "");
    store->refuseWrites = true;
    data.SetValue("progress");
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_THAT(capture.Errors()[0], HasSubstr("\"Data\""));
    EXPECT_THAT(capture.Errors()[0], HasSubstr("disk full"));
    // Checked through the observable because Value() would be the first read here and would load
    // from the store, where the refused text never arrived.
    EXPECT_EQ(data.GetObservable().Value(), "progress");
    store->refuseWrites = false;
    data.SetValue("progress 2");
    // The count stays at 1, so a successful write reports nothing and the earlier failure is not
    // logged again.
    EXPECT_EQ(capture.Errors().size(), 1u);
}

// refuseWrites stays false here, so the attempt passes Write() and it is the inner memory store
// that turns NaN down. The earlier 0.5 stays under the key.
TEST_F(PrefsValueTest, NanFloatRefusedByTheStoreIsReported) {
    snoot::LogCapture capture(engine.GetLog());
    Core::PrefsValue<float> volume("Volume", 1);
    volume.SetValue(0.5f);
    volume.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(capture.Errors().size(), 1u);
    EXPECT_EQ(store->GetFloat("Volume", 0), 0.5f);
}

}  // namespace
