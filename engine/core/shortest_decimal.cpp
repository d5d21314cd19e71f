#include "engine/core/shortest_decimal.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tn {

namespace {
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

double shortestDecimal(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    for (int digits = 1; digits <= 9; ++digits) {
        char text[32];
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // Read back the way it was written, so a decimal comma reads back as well. A decimal
        // beyond the float range would not read back as a float at all.
        const double d = std::strtod(text, nullptr);
        if (d >= -FLT_MAX && d <= FLT_MAX && sameBits(static_cast<float>(d), value)) return d;
    }
    // Every float is exactly a double (the largest need the double's own digits).
    return static_cast<double>(value);
}

}  // namespace tn
