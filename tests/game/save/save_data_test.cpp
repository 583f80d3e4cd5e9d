// The progress record's stored text: exact form, round trip, lenient reading of members, refusal of texts
// that are not a record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/save/save_data.h"

using Level::DecorItem;
using Level::ItemState;
using Level::SaveData;
using Level::SkinItem;
using ::testing::HasSubstr;

namespace {

// Pins the stored text of the progress record by passing records through ToJson and
// SaveDataFromJson and comparing texts, values and error messages. Written text is compared byte
// for byte, so member order and the spelling of null are part of the contract. Reading tolerates
// unknown members, missing members and odd whole numbers, but a value of the wrong kind refuses
// the whole record with a reason that names its path. Short bad texts go through the parameterised
// Unreadable suite and huge ones through a loop, and both also bound the length of the reason.
TEST(SaveData, AFreshRecordIsWrittenExactly) {
    EXPECT_EQ(
        Level::ToJson(SaveData{}),
        R"({"CoinsCount":0,"CurrentLevel":0,"AllLevelsComplete":false,"DecorItemsState":[],"SkinItems":[],)"
        R"("BonusSkinId":0,"LevelsForSkinUnlock":0})");
}

TEST(SaveData, BothListsAndAnAbsentNameAreWrittenInFieldOrderAndReadBack) {
    SaveData d;
    d.CoinsCount = 1250;
    d.CurrentLevel = 7;
    d.AllLevelsComplete = true;
    d.DecorItemsState = {DecorItem(501, 9), DecorItem(502, 9)};
    // The decor constructor takes only the two ids, so any state other than Close has to be set
    // afterwards.
    d.DecorItemsState[1].State = ItemState::Selected;
    d.SkinItems = {SkinItem(101, ItemState::BuyingForAd, std::nullopt),
                   SkinItem(102, ItemState::Selected, "gold")};
    d.BonusSkinId = -1;
    d.LevelsForSkinUnlock = 3;
    const std::string text = Level::ToJson(d);
    // Item states are stored as numbers: Close is 0, Selected 2 and BuyingForAd 3. Renumbering
    // ItemState would change the meaning of records players already have, and this comparison
    // would catch it.
    EXPECT_EQ(
        text,
        R"({"CoinsCount":1250,"CurrentLevel":7,"AllLevelsComplete":true,)"
        R"("DecorItemsState":[{"ItemId":501,"GroupId":9,"State":0},{"ItemId":502,"GroupId":9,"State":2}],)"
        R"("SkinItems":[{"SkinName":null,"Id":101,"State":3},{"SkinName":"gold","Id":102,"State":2}],)"
        R"("BonusSkinId":-1,"LevelsForSkinUnlock":3})");
    std::string error;
    auto back = Level::SaveDataFromJson(text, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, d);
    // A stored null has to come back as no name at all, which is not the same as an empty name.
    EXPECT_FALSE(back->SkinItems[0].SkinName.has_value());
}

// The constructor order differs from the text order: SkinItem takes the id first, while the stored
// object begins with SkinName.
TEST(SaveData, TheSkinConstructorTakesIdStateNameAndTheDecorOneStartsClosed) {
    SkinItem s(42, ItemState::Buying, "red");
    EXPECT_EQ(s.Id, 42);
    EXPECT_EQ(s.State, ItemState::Buying);
    EXPECT_EQ(s.SkinName, "red");
    DecorItem d(3, 4);
    EXPECT_EQ(d.ItemId, 3);
    EXPECT_EQ(d.GroupId, 4);
    EXPECT_EQ(d.State, ItemState::Close);
}

TEST(SaveData, UnknownMembersAreIgnoredAndMissingOnesKeepTheirDefaults) {
    std::string error;
    auto d = Level::SaveDataFromJson(
        R"({"Extra":{"deep":[1,2]},"CurrentLevel":3,"SkinItems":[{"Id":5,"Colour":"red"}],)"
        R"("DecorItemsState":[{"ItemId":8}]})",
        &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->CurrentLevel, 3);
    EXPECT_EQ(d->CoinsCount, 0);
    EXPECT_FALSE(d->AllLevelsComplete);
    EXPECT_EQ(d->BonusSkinId, 0);
    // The size is asserted, not merely expected, because the next lines index element 0.
    ASSERT_EQ(d->SkinItems.size(), 1u);
    EXPECT_EQ(d->SkinItems[0].Id, 5);
    EXPECT_FALSE(d->SkinItems[0].SkinName);
    EXPECT_EQ(d->SkinItems[0].State, ItemState::Close);
    ASSERT_EQ(d->DecorItemsState.size(), 1u);
    EXPECT_EQ(d->DecorItemsState[0].ItemId, 8);
    EXPECT_EQ(d->DecorItemsState[0].GroupId, 0);
    EXPECT_EQ(d->DecorItemsState[0].State, ItemState::Close);
}

struct BadCase {
    const char* text;
    const char* says;  // part of the reason
};
class Unreadable : public ::testing::TestWithParam<BadCase> {};

TEST_P(Unreadable, IsRefusedWithTheReasonAndThePlace) {
    std::string error;
    EXPECT_FALSE(Level::SaveDataFromJson(GetParam().text, &error));
    EXPECT_THAT(error, HasSubstr(GetParam().says));
    EXPECT_LT(error.size(), 200u) << "the reason quotes only the start of a bad value";
}

// Damage a few bytes cannot show: values megabytes long or nested far deeper than any record.
std::string Nested(int depth, const std::string& inner) {
    // The depth must not be negative, since the cast would turn it into an enormous length.
    // Nested(2, "1") gives [[1]].
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
}
// The separator is part of the repeated text, so Repeated("1,", 3) gives "1,1,1," and the caller
// adds the last element itself.
std::string Repeated(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}
// Owns its text, unlike BadCase, because these texts are built at run time and a pointer into a
// temporary string would dangle.
struct BigCase {
    std::string text;
    const char* says;
};
TEST(SaveData, HugeAndDeepTextsAreRefusedBriefly) {
    // The two nesting cases meet different checks: 100000 levels hit the depth limit, while 150
    // levels get past it and are refused by the type check on SkinName. The 100000 nines are valid
    // syntax but too large for a double, so they count as not JSON.
    const BigCase cases[] = {
        {R"({"CoinsCount":)" + Nested(100000, "") + "}", "nested deeper than"},
        {R"({"SkinItems":[{"SkinName":)" + Nested(150, "1") + "}]}",
         "SkinName: expected a text or null, got [[[["},
        {R"({"CoinsCount":")" + std::string(1 << 20, 'x') + R"("})",
         "CoinsCount: expected a whole number, got \"xxx"},
        {R"({"CoinsCount":[)" + Repeated("1,", 500000) + "1]}",
         "CoinsCount: expected a whole number, got [1,1,1"},
        {R"({"CoinsCount":)" + std::string(100000, '9') + "}", "not JSON"},
        {std::string(1 << 20, '['), "nested deeper than"},
        // The parser quotes the token it choked on: only its start is kept.
        {R"({"Coin)" + std::string(1 << 20, '@') + "\x01\"}", "not JSON: bad JSON at line 1"},
        {"tru" + std::string(1 << 20, 'e'), "not JSON: bad JSON at line 1"},
    };
    for (const BigCase& c : cases) {
        std::string error;
        EXPECT_FALSE(Level::SaveDataFromJson(c.text, &error)) << c.says;
        EXPECT_THAT(error, HasSubstr(c.says));
        EXPECT_LT(error.size(), 320u) << c.says;  // the reader caps a parser message at 300
    }
}

// The range cases sit just past a limit: 4294967296 is 2^32 and would become 0 if cut to 32 bits,
// and 2147483648 is one more than the largest int. A fraction such as 1.5 is refused, not rounded.
// Indexes in the reasons count from zero, so the stray 3 after one good skin is SkinItems[1].
INSTANTIATE_TEST_SUITE_P(
    Texts, Unreadable,
    ::testing::Values(
        BadCase{R"({"CoinsCount":12)", "not JSON"}, BadCase{"garbage", "not JSON"},
        BadCase{"[1,2]", "record: expected an object"},
        BadCase{R"({"CoinsCount":"12"})", "CoinsCount: expected a whole number"},
        BadCase{R"({"CoinsCount":1.5})", "CoinsCount: expected a whole number"},
        BadCase{R"({"CurrentLevel":4294967296})", "CurrentLevel: number out of range"},
        BadCase{R"({"AllLevelsComplete":1})", "AllLevelsComplete: expected true or false"},
        BadCase{R"({"SkinItems":{}})", "SkinItems: expected a list"},
        BadCase{R"({"SkinItems":[{"Id":1},3]})", "SkinItems[1]: expected an object"},
        BadCase{R"({"SkinItems":[{"SkinName":5}]})", "SkinItems[0].SkinName: expected a text or null"},
        BadCase{R"({"DecorItemsState":[{"State":"Close"}]})",
                "DecorItemsState[0].State: expected a whole number"},
        // Beyond double range: the parser's own range error, caught like a syntax error.
        BadCase{R"({"CoinsCount":1e400})", "not JSON"}, BadCase{R"({"CoinsCount":-1e400})", "not JSON"},
        BadCase{R"({"SkinItems":[{"State":2147483648}]})", "SkinItems[0].State: number out of range"}));

// Whole numbers the game never makes itself are still the player's record (a hand edit, a newer game's item
// state): read as they are and written back unchanged, never a reason to throw the record away.
TEST(SaveData, OddButWholeNumbersAreReadAsTheyAreAndWrittenBackUnchanged) {
    // Each text has all the members in written order, because it is compared with the output of
    // ToJson as a whole. The numbers include both ends of a 32-bit int, and the states 7 and -1
    // have to pass through the enum unchanged.
    const char* texts[] = {
        R"({"CoinsCount":-1,"CurrentLevel":0,"AllLevelsComplete":false,"DecorItemsState":[],"SkinItems":[],)"
        R"("BonusSkinId":0,"LevelsForSkinUnlock":0})",
        R"({"CoinsCount":-2147483648,"CurrentLevel":-5,"AllLevelsComplete":false,"DecorItemsState":[],)"
        R"("SkinItems":[],"BonusSkinId":0,"LevelsForSkinUnlock":2147483647})",
        R"({"CoinsCount":0,"CurrentLevel":0,"AllLevelsComplete":false,"DecorItemsState":[],)"
        R"("SkinItems":[{"SkinName":"x","Id":1,"State":7}],"BonusSkinId":0,"LevelsForSkinUnlock":0})",
        R"({"CoinsCount":0,"CurrentLevel":0,"AllLevelsComplete":false,)"
        R"("DecorItemsState":[{"ItemId":0,"GroupId":0,"State":-1}],"SkinItems":[],"BonusSkinId":0,)"
        R"("LevelsForSkinUnlock":0})",
    };
    for (const char* text : texts) {
        std::string error;
        auto read = Level::SaveDataFromJson(text, &error);
        ASSERT_TRUE(read) << text << ": " << error;
        EXPECT_EQ(Level::ToJson(*read), text);
    }
}

}  // namespace
