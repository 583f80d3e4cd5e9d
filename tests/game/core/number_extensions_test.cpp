// Dropping a float's fraction.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "game/core/number_extensions.h"

namespace {

// RoundSinged drops the fraction, so 2.7 gives 2 and -2.7 gives -2, and throws for input that no
// int32_t can hold.
TEST(NumberExtensionsTest, RoundSingedRoundsTowardsZero) {
    struct Case {
        float in;
        int32_t out;
    };
    // The last two cases are the ends of the range: -2^31 is exactly a float, and 2147483520 is
    // the largest float below 2^31.
    for (const Case& c : {Case{2.7f, 2}, Case{-2.7f, -2}, Case{-0.5f, 0}, Case{3.9f, 3}, Case{0.0f, 0},
                          Case{-2147483648.0f, INT32_MIN}, Case{2147483520.0f, 2147483520}})
        EXPECT_EQ(Core::Extensions::RoundSinged(c.in), c.out) << c.in;
}

TEST(NumberExtensionsTest, RoundSingedOutsideTheIntegerRangeFailsInsteadOfGuessing) {
    // Floats just below -2^31 are 256 apart, so -2147483904 is the nearest one out of range. NaN
    // needs its own case because ordinary range comparisons with it are false.
    for (float bad : {2147483648.0f, -2147483904.0f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(Core::Extensions::RoundSinged(bad), std::out_of_range) << bad;
}

}  // namespace
