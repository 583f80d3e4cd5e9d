#include "game/core/number_extensions.h"

#include <stdexcept>
#include <string>

namespace Core::Extensions {

int32_t RoundSinged(float number) {
    // Every float in [-2^31, 2^31) truncates to a valid int32; NaN fails both comparisons.
    if (!(number >= -2147483648.0f && number < 2147483648.0f))
        throw std::out_of_range("RoundSinged: " + std::to_string(number) + " is outside the 32-bit range");
    return static_cast<int32_t>(number);
}

}  // namespace Core::Extensions
