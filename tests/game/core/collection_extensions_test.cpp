// Dictionary lookups and random draws over collections.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <snoot/engine.h>

#include "game/core/collection_extensions.h"

using ::testing::Pair;
using ::testing::UnorderedElementsAre;

namespace {

namespace X = Core::Extensions;

// The draws take no random source as an argument but use the engine's, so the fixture keeps an
// engine alive around them.
struct CollectionExtensionsTest : ::testing::Test {
    snoot::Engine engine;
};

TEST_F(CollectionExtensionsTest, GetGivesTheStoredValueOrTheEmptyValue) {
    std::map<std::string, int> counts{{"a", 3}};
    std::unordered_map<int, std::shared_ptr<int>> objects{{1, std::make_shared<int>(7)}};
    EXPECT_EQ(X::Get(counts, "a"), 3);
    // A missing key gives the same result as a stored 0, so the caller cannot tell the two apart.
    EXPECT_EQ(X::Get(counts, "missing"), 0);
    EXPECT_EQ(*X::Get(objects, 1), 7);
    EXPECT_EQ(X::Get(objects, 2), nullptr);
    EXPECT_EQ(counts.size(), 1u);  // a lookup adds nothing
    // The pointer form treats a null map as an error, unlike a missing key, which quietly gives
    // the empty value.
    const std::map<std::string, int>* none = nullptr;
    EXPECT_THROW(X::Get(none, "a"), std::invalid_argument);
    EXPECT_EQ(X::Get(&counts, "a"), 3);
}

TEST_F(CollectionExtensionsTest, GetRandomPairsTheDrawnIndexWithItsElement) {
    const std::vector<std::string> items{"a", "b", "c"};
    std::set<int> seen;
    // With even draws the chance that one of three indices is missed 200 times is about (2/3)^200,
    // so the check that all were seen does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        auto [index, element] = X::GetRandom(items);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        EXPECT_EQ(element, items[static_cast<size_t>(index)]);
        seen.insert(index);
        const std::string value = X::GetRandomValue(items);
        EXPECT_NE(std::find(items.begin(), items.end(), value), items.end());
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(CollectionExtensionsTest, GetRandomOfAnEmptyCollectionFailsOutOfRange) {
    const std::vector<int> empty;
    EXPECT_THROW(X::GetRandom(empty), std::out_of_range);
    EXPECT_THROW(X::GetRandomValue(empty), std::out_of_range);
}

TEST_F(CollectionExtensionsTest, GetRandomIndexNeverReturnsAnExcludedIndex) {
    const std::vector<int> three{10, 20, 30};
    // Excluding 0 and 2 leaves 1 as the sole answer; the repeats would expose an excluded index
    // that slips through now and then.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(X::GetRandomIndex(three, {0, 2}), 1);
    // Unlike GetRandom, an empty collection is no error here: the result is 0, which is not a
    // valid index into it.
    EXPECT_EQ(X::GetRandomIndex(std::vector<int>{}, {}), 0);
    EXPECT_EQ(X::GetRandomIndex(std::vector<int>{}, {5}), 0);
}

TEST_F(CollectionExtensionsTest, GetRandomIndexWithEveryIndexExcludedFailsInsteadOfDrawingForever) {
    const std::vector<int> three{10, 20, 30};
    EXPECT_THROW(X::GetRandomIndex(three, {2, 0, 1}), std::invalid_argument);
    // Repeats and indices outside the collection do not matter: 0, 1 and 2 are all covered, so
    // nothing is left to draw.
    EXPECT_THROW(X::GetRandomIndex(three, {0, 1, 1, 2, 7}), std::invalid_argument);
    // For an empty collection the answer would be 0, and that is excluded too, so the call fails.
    EXPECT_THROW(X::GetRandomIndex(std::vector<int>{}, {0}), std::invalid_argument);
    // The repeated 1 and the out-of-range 7 rule out nothing more, so comparing the list's length
    // with the collection's size would wrongly refuse this call.
    EXPECT_EQ(X::GetRandomIndex(three, {0, 1, 1, 7}), 2);  // as many entries as indices, one still free
}

TEST_F(CollectionExtensionsTest, GetRandomCollectionDrawsWithoutRepetitionAndPadsWithEmptyEntries) {
    const std::vector<std::string> five{"a", "b", "c", "d", "e"};
    auto three = X::GetRandomCollection(five, 3);
    ASSERT_EQ(three.size(), 3u);
    std::set<int> indices;
    for (auto& [index, element] : three) {
        indices.insert(index);
        EXPECT_EQ(element, five[static_cast<size_t>(index)]);
    }
    // A set drops repeats, so three entries mean three different elements were drawn.
    EXPECT_EQ(indices.size(), 3u);

    auto seven = X::GetRandomCollection(five, 7);
    ASSERT_EQ(seven.size(), 7u);
    // Asking for more than there is yields each element once, in random order, before the padding
    // begins.
    std::vector<std::pair<int, std::string>> firstFive(seven.begin(), seven.begin() + 5);
    EXPECT_THAT(firstFive,
                UnorderedElementsAre(Pair(0, "a"), Pair(1, "b"), Pair(2, "c"), Pair(3, "d"), Pair(4, "e")));
    // Padding carries index 0 as well, so the index alone does not tell it from a real draw of the
    // first element.
    EXPECT_THAT(seven[5], Pair(0, ""));
    EXPECT_THAT(seven[6], Pair(0, ""));

    EXPECT_TRUE(X::GetRandomCollection(five, 0).empty());
    EXPECT_THROW(X::GetRandomCollection(five, -1), std::invalid_argument);
}

TEST_F(CollectionExtensionsTest, DrawsFollowTheEngineRandomSource) {
    // The same seed gives the same draws: nothing else is drawn from.
    const std::vector<int> items(50, 0);
    std::vector<int> first, second;
    engine.GetRandom().Seed(99);
    for (int i = 0; i < 20; ++i) first.push_back(X::GetRandom(items).first);
    engine.GetRandom().Seed(99);
    // Matches only if each GetRandom call uses up exactly one Range(0, size) draw; an extra draw
    // inside it would shift the rest of the sequence.
    for (int i = 0; i < 20; ++i) second.push_back(engine.GetRandom().Range(0, 50));
    EXPECT_EQ(first, second);
}

}  // namespace
