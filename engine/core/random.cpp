/*
 * Turns the 32-bit outputs of one seeded generator into integers in a half-open range and floats
 * below one.
 */
#include "engine/core/random.h"

namespace tn {

int32_t Random::range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = gen_();
    } while (r >= limit);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
    // The top 24 bits fit a float's significand exactly, so the largest result is 1 - 2^-24 and
    // never rounds up to 1.
    return static_cast<float>(gen_() >> 8) / static_cast<float>(1u << 24);
}

}  // namespace tn
