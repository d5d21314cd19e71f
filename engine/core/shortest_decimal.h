#pragma once
// Floats as the shortest decimal that reads back to them, for files people read: 0.1f is
// written 0.1, not 0.10000000149011612. Written for every toolchain the game builds with (the
// browser's C++ library has no float std::to_chars) and whatever the C locale's decimal mark.

namespace tn {

// The double spelt by the shortest decimal that reads back as exactly `value` (within the
// float range; the largest floats come back as their own double). NaN and the infinities come
// back as they are.
double shortestDecimal(float value);

}  // namespace tn
