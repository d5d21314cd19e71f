/*
 * One table of names and values serves both printing and parsing.
 */
#include "game/content/tool_type.h"

namespace {
constexpr tn::EnumName<ToolType> kToolNames[] = {
    {"mop", ToolType::mop},       {"cloth", ToolType::cloth},   {"glass", ToolType::glass},
    {"duster", ToolType::duster}, {"sponge", ToolType::sponge}, {"broom", ToolType::broom},
    {"brush", ToolType::brush},   {"none", ToolType::none},
};
}  // namespace

// The pointer only selects the overload and is not read, which is why ParseToolType can pass a
// null one.
tn::EnumNames<ToolType> enumNames(const ToolType*) {
    return {"tool type", kToolNames};
}

const char* ToString(ToolType tool) {
    const char* name = enumNames(&tool).name(tool);
    return name ? name : "?";
}

std::optional<ToolType> ParseToolType(std::string_view name) {
    return enumNames(static_cast<const ToolType*>(nullptr)).parse(name);
}
