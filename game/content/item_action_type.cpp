#include "game/content/item_action_type.h"

const char* ToString(ItemActionType action) {
    switch (action) {
        case ItemActionType::rotate:
            return "rotate";
        case ItemActionType::move:
            return "move";
        case ItemActionType::moveAndChangeSprite:
            return "moveAndChangeSprite";
        case ItemActionType::dispose:
            return "dispose";
        case ItemActionType::clean:
            return "clean";
        case ItemActionType::changeSprite:
            return "changeSprite";
        case ItemActionType::eraseSprite:
            return "eraseSprite";
        case ItemActionType::hide:
            return "hide";
        case ItemActionType::none:
            return "none";
    }
    return "?";
}

std::optional<ItemActionType> ParseItemActionType(std::string_view name) {
    for (int32_t value = 0; value <= static_cast<int32_t>(ItemActionType::none); ++value) {
        const auto action = static_cast<ItemActionType>(value);
        if (name == ToString(action)) return action;
    }
    return std::nullopt;
}
