// Random: the engine's one random source; nothing else in the program draws random numbers.
#pragma once

#include <cstdint>
#include <random>

namespace snoot {

class Random {
  public:
    explicit Random(uint64_t seed = 12345) : _gen(seed) {}
    void Seed(uint64_t seed) { _gen.seed(seed); }
    // Uniform in [minInclusive, maxExclusive); equal bounds (or max below min) give minInclusive.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
        return d(_gen);
    }
    // Uniform in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
        return d(_gen);
    }
    float Value() { return Range(0.0f, 1.0f); }

  private:
    std::mt19937_64 _gen;
};

}  // namespace snoot
