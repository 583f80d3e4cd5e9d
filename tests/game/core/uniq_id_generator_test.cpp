// Catalogue ids.
#include <gtest/gtest.h>

#include <set>

#include <snoot/engine.h>

#include "game/core/uniq_id_generator.h"

namespace {

// Draws ids through the random source of a live engine, checking range and spread over 2000 draws,
// then replays one draw by reseeding. Equal seeds must give equal ids, which shows where the
// generator draws from.
TEST(UniqIdGeneratorTest, IdsLieFromOneHundredToJustBelowOneBillion) {
    snoot::Engine engine;
    Core::UniqIdGenerator generator;
    std::set<int> ids;
    for (int i = 0; i < 2000; ++i) {
        const int id = generator.GetUniqId();
        ASSERT_GE(id, 100);
        ASSERT_LE(id, 999999998);
        ids.insert(id);
    }
    EXPECT_GT(ids.size(), 1990u);  // drawn, not fixed
    engine.GetRandom().Seed(5);
    const int a = generator.GetUniqId();
    engine.GetRandom().Seed(5);
    EXPECT_EQ(generator.GetUniqId(), a);  // from the engine's source
}

}  // namespace
