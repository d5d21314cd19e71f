#pragma once
// Seedable uniform random integers, the same on every platform for the same seed.

#include <cstdint>
#include <random>

namespace tn {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int32_t range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform in [0, 1).
    float value();

private:
    std::mt19937 gen_;
};

}  // namespace tn
