// Vector reshuffles.
#include <gtest/gtest.h>

#include "game/core/vector_extensions.h"

namespace {

using snoot::Vec2;
using snoot::Vec3;
namespace X = Core::Extensions;

// Feeds vectors with distinct components through each reshuffle, so that a component taken from
// the wrong place changes the result. The table covers the operations that return three
// components, and the two-component conversion follows separately.
TEST(VectorExtensionsTest, EachOperationMovesTheRightComponents) {
    const Vec3 v{1, 2, 3};
    struct Case {
        const char* name;
        Vec3 got, expected;
    };
    for (const Case& c :
         {Case{"SwapXZ", X::SwapXZ(v), {3, 2, 1}}, Case{"SwapXY", X::SwapXY(v), {2, 1, 3}},
          Case{"SwapYZ", X::SwapYZ(v), {1, 3, 2}}, Case{"ChangeX", X::ChangeX(v, 9), {9, 2, 3}},
          Case{"ChangeY", X::ChangeY(v, 9), {1, 9, 3}}, Case{"ChangeZ", X::ChangeZ(v, 9), {1, 2, 9}},
          Case{"ToVector3", X::ToVector3(Vec2{4, 5}, 6), {4, 5, 6}},
          Case{"ToVector3Z", X::ToVector3Z(Vec2{4, 5}, 6), {4, 6, 5}}})
        EXPECT_EQ(c.got, c.expected) << c.name;
    // The flag picks the second component: true takes z and gives (1, 3), false takes y and gives
    // (1, 2).
    EXPECT_EQ(X::ToVector2(v, true), (Vec2{1, 3}));
    EXPECT_EQ(X::ToVector2(v, false), (Vec2{1, 2}));
}

}  // namespace
