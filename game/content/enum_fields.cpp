/*
 * Adapts the optional-returning name parsers to a bool with an output reference; an unknown name
 * gives false and leaves the output untouched.
 */
#include "game/content/enum_fields.h"

bool parseEnum(std::string_view name, ToolType& out) {
    const auto v = ParseToolType(name);
    if (v) out = *v;
    return v.has_value();
}

const char* enumTypeName(const ToolType*) {
    return "tool type";
}

bool parseEnum(std::string_view name, ItemActionType& out) {
    const auto v = ParseItemActionType(name);
    if (v) out = *v;
    return v.has_value();
}

const char* enumTypeName(const ItemActionType*) {
    return "item action";
}
