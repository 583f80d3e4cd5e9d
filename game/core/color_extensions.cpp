#include "game/core/color_extensions.h"

#include <stdexcept>
#include <string>

namespace Core::Extensions {

namespace {
// The channel's product with 255, fraction dropped, times its byte weight; the product wraps like the 32-bit
// sum it goes into.
uint32_t Channel(float value, uint32_t weight) {
    const float product = value * 255.0f;
    if (!(product >= -2147483648.0f && product < 2147483648.0f))
        throw std::out_of_range("ToHex: channel " + std::to_string(value) + " is outside the 32-bit range");
    return static_cast<uint32_t>(static_cast<int32_t>(product)) * weight;
}
}  // namespace

snoot::Color ToColor(int32_t HexVal) {
    const auto bits = static_cast<uint32_t>(HexVal);
    auto byte = [bits](int shift) { return static_cast<float>((bits >> shift) & 0xFFu); };
    return {byte(16), byte(8), byte(0), byte(24)};
}

int32_t ToHex(const snoot::Color& color) {
    const uint32_t sum =
        Channel(color.b, 1) + Channel(color.g, 256) + Channel(color.r, 65536) + Channel(color.a, 16777216);
    return static_cast<int32_t>(sum);  // modular since C++20
}

}  // namespace Core::Extensions
