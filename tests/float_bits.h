// A float's bit pattern, for tests that compare numbers bit for bit (memcpy: std::bit_cast is not in every
// standard library the tests build with).
#pragma once

#include <cstdint>
#include <cstring>

inline std::uint32_t FloatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
