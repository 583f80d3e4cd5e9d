// Seconds as whole-millisecond durations.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "game/core/duration.h"

namespace {

using Duration = std::chrono::milliseconds;
namespace X = Core::Extensions;

// Checks the conversion of seconds, given as double, float or int, to whole milliseconds. The
// first test fixes the rounding and the second the limits: not-a-number is an invalid argument,
// while infinities and values too large are out of range.
TEST(DurationTest, RoundsToTheNearestMillisecondWithHalvesAwayFromZero) {
    struct Case {
        double seconds;
        long long ms;
    };
    // -2.0625 is exact in binary, so it gives a true half, -2062.5 ms, which goes away from zero
    // to -2063.
    for (const Case& c : {Case{0.0004, 0}, Case{0.0005, 1}, Case{-0.0005, -1}, Case{-0.0004, 0},
                          Case{0.0015, 2}, Case{2.5, 2500}, Case{0.05, 50}, Case{-2.0625, -2063},
                          Case{-1.2345, -1234} /* the double lies just above -1.2345 */, Case{0, 0}})
        EXPECT_EQ(X::sec(c.seconds).count(), c.ms) << c.seconds;
    EXPECT_EQ(X::sec(0.0005f), Duration(1));
    EXPECT_EQ(X::sec(0.0004f), Duration(0));
    EXPECT_EQ(X::sec(1.5f), Duration(1500));
    EXPECT_EQ(X::sec(0.05f), Duration(50));
    EXPECT_EQ(X::sec(1), Duration(1000));
    EXPECT_EQ(X::sec(-3), Duration(-3000));
    // The product needs more than 32 bits, so an int must be widened before it is multiplied.
    EXPECT_EQ(X::sec(std::numeric_limits<int32_t>::max()).count(), 2147483647000LL);
}

TEST(DurationTest, NotANumberAndTooLargeFail) {
    EXPECT_THROW(X::sec(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
    EXPECT_THROW(X::sec(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    // A signed 64-bit count ends near 9.223e18 ms, so 9.3e15 s is just too large and 9.2e15 s
    // below still fits.
    for (double big : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       1e16, -1e16, 9.3e15})
        EXPECT_THROW(X::sec(big), std::out_of_range) << big;
    EXPECT_THROW(X::sec(std::numeric_limits<float>::max()), std::out_of_range);
    EXPECT_EQ(X::sec(9.2e15).count(), 9200000000000000000LL);  // still fits
}

}  // namespace
