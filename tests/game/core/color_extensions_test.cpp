// Colours and their 32-bit integer form.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "game/core/color_extensions.h"

namespace {

namespace X = Core::Extensions;

TEST(ColorExtensionsTest, ToColorGivesByteValuesWithAlphaInTheTopByte) {
    const auto packed = static_cast<int32_t>(0xFF102030u);  // bytes 255, 16, 32, 48 from the highest
    // The channels stay on the 0 to 255 scale and are not divided down to 0 to 1.
    EXPECT_EQ(X::ToColor(packed), (snoot::Color{16, 32, 48, 255}));
    EXPECT_EQ(X::ToColor(0x7F000001), (snoot::Color{0, 0, 1, 127}));
    EXPECT_EQ(X::ToColor(-1), (snoot::Color{255, 255, 255, 255}));  // the alpha byte is unsigned
}

TEST(ColorExtensionsTest, ToHexScalesTruncatesAndWrapsWithoutClamping) {
    struct Case {
        snoot::Color color;
        int32_t expected;
    };
    for (const Case& c : {Case{{1, 0, 0, 1}, -65536}, Case{{0, 0, 2, 0}, 510}, Case{{0, 0, 0, 0}, 0},
                          Case{{0, 0, 0.999f, 0}, 254}, Case{{0, 1, 0, 0}, 255 * 256},
                          Case{{0, 0, -1.0f / 255.0f, 0}, -1}, Case{{1, 1, 1, 1}, -1}})
        EXPECT_EQ(X::ToHex(c.color), c.expected)
            << c.color.r << " " << c.color.g << " " << c.color.b << " " << c.color.a;
}

TEST(ColorExtensionsTest, ToHexDoesNotUndoToColor) {
    // ToColor gives channels 2, 3, 4 and alpha 1, and ToHex then multiplies them by 255 again
    // because it expects a 0 to 1 scale.
    const int32_t packed = 0x01020304;
    EXPECT_NE(X::ToHex(X::ToColor(packed)), packed);
}

TEST(ColorExtensionsTest, ToHexOfAChannelBeyondTheIntegerRangeFails) {
    EXPECT_THROW(X::ToHex({std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}), std::out_of_range);
    // 1e10 times 255 does not fit in 32 bits; not-a-number is refused with the same exception
    // type.
    EXPECT_THROW(X::ToHex({0, 0, 1e10f, 0}), std::out_of_range);
}

}  // namespace
