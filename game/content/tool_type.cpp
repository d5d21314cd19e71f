#include "game/content/tool_type.h"

const char* ToString(ToolType tool) {
    switch (tool) {
        case ToolType::mop:
            return "mop";
        case ToolType::cloth:
            return "cloth";
        case ToolType::glass:
            return "glass";
        case ToolType::duster:
            return "duster";
        case ToolType::sponge:
            return "sponge";
        case ToolType::broom:
            return "broom";
        case ToolType::brush:
            return "brush";
        case ToolType::none:
            return "none";
    }
    return "?";
}

std::optional<ToolType> ParseToolType(std::string_view name) {
    for (int32_t value = 0; value <= static_cast<int32_t>(ToolType::none); ++value) {
        const auto tool = static_cast<ToolType>(value);
        if (name == ToString(tool)) return tool;
    }
    return std::nullopt;
}
