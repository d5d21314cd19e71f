#pragma once
// Numbers as people type them in command-line flags and scripts, read strictly: the whole text
// is the number, in plain decimal. No spaces, no "+", no hexadecimal, no "inf" or "nan", no
// decimal comma; nothing is cut off or rounded into range silently.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tn {

// "12", "-0.5", "1.5e3", ".5", "2."; a finite double, or nothing.
std::optional<double> parseDecimal(std::string_view text);

// A finite double from the whole text, rounded as strtod rounds, for text that a reader has
// already found to be a decimal number (a data file's, or a form the build wrote); quicker than
// parseDecimal, and it checks less: only that the text starts with a digit or '-' and is read to
// its end. False otherwise.
bool readKnownDecimal(std::string_view text, double& out);

// Digits only, at most `max`: "0" to "4294967295" for a 32-bit seed. Nothing otherwise.
std::optional<uint64_t> parseWholeNumber(std::string_view text, uint64_t max);

}  // namespace tn
