#include "game/content/tool_type.h"

#include <array>

namespace {

constexpr std::array<const char*, 8> kNames = {
    "mop", "cloth", "glass", "duster", "sponge", "broom", "brush", "none",
};

}  // namespace

const char* ToString(ToolType tool) {
    const auto index = static_cast<size_t>(tool);
    return index < kNames.size() ? kNames[index] : "?";
}

std::optional<ToolType> ParseToolType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<ToolType>(i);
    }
    return std::nullopt;
}
