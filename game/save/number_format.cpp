#include "game/save/number_format.h"

#include <cmath>
#include <cstdio>

namespace Level {

std::string FormatSingleGeneral(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // %G with precision 7 follows the same rules: fixed for exponents -4..6, otherwise d.ddddddE±XX with at
    // least two exponent digits, trailing zeros removed. The float widens to double exactly.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

}  // namespace Level
