#include "game/content/item_action_type.h"

#include <array>

namespace {

constexpr std::array<const char*, 9> kNames = {
    "rotate", "move",         "moveAndChangeSprite", "dispose", "clean",
    "changeSprite", "eraseSprite", "hide",          "none",
};

}  // namespace

const char* ToString(ItemActionType action) {
    const auto index = static_cast<size_t>(action);
    return index < kNames.size() ? kNames[index] : "?";
}

std::optional<ItemActionType> ParseItemActionType(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<ItemActionType>(i);
    }
    return std::nullopt;
}
