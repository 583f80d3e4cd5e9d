// RoundSinged: a float with its fraction dropped, as a 32-bit integer (towards zero: 2.7 gives 2, -2.7 gives
// -2). A value that is not a number or lies outside the 32-bit range throws std::out_of_range rather than
// giving an arbitrary integer.
#pragma once

#include <cstdint>

namespace Core::Extensions {

int32_t RoundSinged(float number);

}  // namespace Core::Extensions
