#include "game/core/duration.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Core::Extensions {

std::chrono::milliseconds sec(int32_t value) {
    return std::chrono::milliseconds(static_cast<int64_t>(value) * 1000);
}

std::chrono::milliseconds sec(float value) {
    return sec(static_cast<double>(value));
}

std::chrono::milliseconds sec(double value) {
    if (std::isnan(value)) throw std::invalid_argument("sec: the number of seconds is not a number");
    // A double times 1000 needs 63 significant bits: the extended product is exact, so the rounding is too.
    const long double ms = std::round(static_cast<long double>(value) * 1000.0L);
    constexpr long double kLimit = 9223372036854775808.0L;  // 2^63: one past the largest count
    if (!(ms >= -kLimit && ms < kLimit))
        throw std::out_of_range("sec: " + std::to_string(value) + " seconds is too long for a duration");
    return std::chrono::milliseconds(static_cast<int64_t>(ms));
}

}  // namespace Core::Extensions
