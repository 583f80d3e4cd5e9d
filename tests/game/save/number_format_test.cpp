// The coin labels' general format of a single-precision number.
#include <gtest/gtest.h>

#include "game/save/number_format.h"

namespace {

// Checks the text made from a float against a table that sits on the edges of the plain form.
// 9999999 has seven digits and stays whole, while 10000000 becomes 1E+07; 0.0001 stays plain,
// while 0.00001 becomes 1E-05.
struct FormatCase {
    float value;
    const char* shown;
};
class GeneralFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(GeneralFormat, ShowsAtMostSevenSignificantDigitsAndAnExponentBeyond) {
    EXPECT_EQ(Level::FormatSingleGeneral(GetParam().value), GetParam().shown);
}

// A float cannot hold 16777217 and stores 16777216; at seven digits both read 1.677722E+07.
INSTANTIATE_TEST_SUITE_P(Values, GeneralFormat,
                         ::testing::Values(FormatCase{0, "0"}, FormatCase{12, "12"}, FormatCase{-35, "-35"},
                                           FormatCase{9999999, "9999999"}, FormatCase{10000000, "1E+07"},
                                           FormatCase{12345678, "1.234568E+07"},
                                           FormatCase{16777217.0f, "1.677722E+07"}, FormatCase{1.5f, "1.5"},
                                           FormatCase{0.0001f, "0.0001"}, FormatCase{0.00001f, "1E-05"},
                                           FormatCase{2147483647.0f, "2.147484E+09"}));

}  // namespace
