#pragma once
// The cleaning tools that wipe `clean` items.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/enum_names.h"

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

// Value names, as scene files and room tables write them.
tn::EnumNames<ToolType> enumNames(const ToolType*);

// The value's name, e.g. "duster"; "?" for a value outside the enumeration.
const char* ToString(ToolType tool);

// The value named exactly `name` (case-sensitive), or nothing.
std::optional<ToolType> ParseToolType(std::string_view name);
