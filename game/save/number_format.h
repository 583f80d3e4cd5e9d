// The general numeric format of a single-precision number, as the coin labels show an announced count: at
// most seven significant digits, trailing zeros dropped, exponent form ("1E+07", "1.234568E+07", "1E-05")
// when the exponent is below -4 or at least 7.
#pragma once

#include <string>

namespace Level {

std::string FormatSingleGeneral(float value);

}  // namespace Level
