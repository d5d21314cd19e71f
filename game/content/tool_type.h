#pragma once
// The cleaning tools that wipe `clean` items.

#include <cstdint>
#include <optional>
#include <string_view>

enum class ToolType : int32_t {
    mop = 0,
    cloth = 1,
    glass = 2,
    duster = 3,  // cobwebs
    sponge = 4,  // stains
    broom = 5,
    brush = 6,  // dirt marks
    none = 7,   // no tool
};

// The value's name, e.g. "duster"; "?" for a value outside the enumeration.
const char* ToString(ToolType tool);

// The value named exactly `name` (case-sensitive), or nothing.
std::optional<ToolType> ParseToolType(std::string_view name);
