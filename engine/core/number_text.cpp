#include "engine/core/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace tn {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text is a plain decimal number: [-] digits [. digits] [e [+-] digits], with a digit
// before or after the point.
bool isPlainDecimal(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    // Counts digits on both sides of the point together, so ".5" and "2." pass while "." and "-"
    // fail.
    size_t digits = 0;
    while (i < t.size() && isDigit(t[i]))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i]))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exponent = 0;
        while (i < t.size() && isDigit(t[i]))
            ++i, ++exponent;
        if (exponent == 0) return false;
    }
    // Anything left over, as in "12px", makes the text invalid.
    return i == t.size();
}

// The powers of ten a double holds exactly.
constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The number as the short decimals data files are written in, where the digits make a whole
// number up to 2^53 and the power of ten is within 22: both are exact doubles, so one
// multiplication or division of them is the correctly rounded value (as strtod gives it).
// False for any other text, left to the full conversion.
bool readShortDecimal(std::string_view t, double& out) {
    size_t i = 0;
    const bool negative = t[0] == '-';
    if (negative) ++i;
    uint64_t digits = 0;
    int significant = 0, scale = 0;
    const auto take = [&](char c) {
        if (digits == 0 && c == '0') return true;  // leading zeros add nothing
        if (++significant > 19) return false;      // what 64 bits hold
        digits = digits * 10 + static_cast<uint64_t>(c - '0');
        return true;
    };
    const size_t wholeStart = i;
    while (i < t.size() && isDigit(t[i]))
        if (!take(t[i++])) return false;
    if (i == wholeStart) return false;
    if (i < t.size() && t[i] == '.') {
        const size_t fractionStart = ++i;
        while (i < t.size() && isDigit(t[i])) {
            if (!take(t[i++])) return false;
            --scale;
        }
        if (i == fractionStart) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        const bool down = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        const size_t exponentStart = i;
        int exponent = 0;
        while (i < t.size() && isDigit(t[i]) && i - exponentStart < 4)
            exponent = exponent * 10 + (t[i++] - '0');
        if (i == exponentStart) return false;
        scale += down ? -exponent : exponent;
    }
    if (i != t.size() || digits > (uint64_t{1} << 53)) return false;
    double value = static_cast<double>(digits);
    if (digits != 0) {
        if (scale > 22 || scale < -22) return false;
        value = scale >= 0 ? value * kExactTens[scale] : value / kExactTens[-scale];
    }
    out = negative ? -value : value;
    return true;
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
    if (!isPlainDecimal(text)) return std::nullopt;
    const std::string copy(text);  // strtod needs the terminating zero
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // A number too large for a double, such as "1e999", becomes infinity and is refused here.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool readKnownDecimal(std::string_view text, double& out) {
    if (text.empty() || !(isDigit(text.front()) || text.front() == '-')) return false;
    if (readShortDecimal(text, out)) return true;
#if defined(__cpp_lib_to_chars)
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && stop == end && std::isfinite(out);
#else
    char buffer[64];
    if (text.size() >= sizeof buffer) return false;
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    char* stop = nullptr;
    errno = 0;
    out = std::strtod(buffer, &stop);
    return errno == 0 && stop == buffer + text.size() && std::isfinite(out);
#endif
}

std::optional<uint64_t> parseWholeNumber(std::string_view text, uint64_t max) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        if (!isDigit(c)) return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests value * 10 + digit against `max` without computing it, so nothing can overflow.
        // With max 255 and value 25, digit 5 passes (25 <= 25) and digit 6 fails (25 > 24). The
        // first test keeps max - digit from wrapping when `max` is below 9.
        if (digit > max || value > (max - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace tn
