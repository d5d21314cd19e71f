/*
 * Serves both directions from one name table: enumNames wraps it, ToString searches it by value
 * and ParseItemActionType by name, so a new action needs just one row here.
 */
#include "game/content/item_action_type.h"

namespace {
constexpr tn::EnumName<ItemActionType> kActionNames[] = {
    {"rotate", ItemActionType::rotate},
    {"move", ItemActionType::move},
    {"moveAndChangeSprite", ItemActionType::moveAndChangeSprite},
    {"dispose", ItemActionType::dispose},
    {"clean", ItemActionType::clean},
    {"changeSprite", ItemActionType::changeSprite},
    {"eraseSprite", ItemActionType::eraseSprite},
    {"hide", ItemActionType::hide},
    {"none", ItemActionType::none},
};
}  // namespace

tn::EnumNames<ItemActionType> enumNames(const ItemActionType*) {
    return {"item action", kActionNames};
}

const char* ToString(ItemActionType action) {
    const char* name = enumNames(&action).name(action);
    return name ? name : "?";
}

std::optional<ItemActionType> ParseItemActionType(std::string_view name) {
    // The typed null merely selects the enumNames overload; the pointer is never read.
    return enumNames(static_cast<const ItemActionType*>(nullptr)).parse(name);
}
