#pragma once
// How an item of a room is tidied.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/enum_names.h"

enum class ItemActionType : int32_t {
    rotate = 0,               // tapped; turns from its start angle to its end angle
    move = 1,                 // dragged onto its end anchor
    moveAndChangeSprite = 2,  // dragged onto its end anchor, then shows its tidy picture
    dispose = 3,              // dragged onto the trash
    clean = 4,                // wiped with a cleaning tool
    changeSprite = 5,         // tapped; shows its tidy picture on its end anchor
    eraseSprite = 6,          // tapped; fades out with the items put into it
    hide = 7,                 // answers neither taps nor drags
    none = 8,                 // answers neither taps nor drags
};

// Value names, as scene files and room tables write them.
tn::EnumNames<ItemActionType> enumNames(const ItemActionType*);

// The value's name, e.g. "moveAndChangeSprite"; "?" for a value outside the enumeration.
const char* ToString(ItemActionType action);

// The value named exactly `name` (case-sensitive), or nothing.
std::optional<ItemActionType> ParseItemActionType(std::string_view name);
