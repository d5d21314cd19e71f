#pragma once
// The one optional argument of a named message or of a routine started by name.

#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/math.h"

namespace tn {

using Value = std::variant<std::monostate, bool, int32_t, float, std::string, Vec3>;

const char* valueTypeName(const Value& v);

}  // namespace tn
