// Colours and 32-bit integers with the byte layout alpha, red, green, blue (bits 31-24, 23-16, 15-8, 7-0).
//
// The two directions do not share a channel scale and one does not undo the other:
//   ToColor gives each channel as its byte value, a float from 0 to 255 (not divided by 255);
//   ToHex multiplies each channel (expected 0 to 1) by 255, drops the fraction, and sums
//   b + g*256 + r*65536 + a*16777216 in wrapping 32-bit arithmetic: nothing is clamped or masked, so values
//   outside 0 to 1 spill into the neighbouring bytes. A product that is not a number or does not fit a 32-bit
//   integer throws std::out_of_range.
#pragma once

#include <cstdint>

#include <snoot/math.h>

namespace Core::Extensions {

snoot::Color ToColor(int32_t HexVal);
int32_t ToHex(const snoot::Color& color);

}  // namespace Core::Extensions
