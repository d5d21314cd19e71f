#pragma once
// Lets designer fields of the two content enumerations be written by their value names in scene
// and template files ("toolType": "duster", "itemActionType": "move").

#include <string_view>

#include "game/content/item_action_type.h"
#include "game/content/tool_type.h"

bool parseEnum(std::string_view name, ToolType& out);
const char* enumTypeName(const ToolType*);
bool parseEnum(std::string_view name, ItemActionType& out);
const char* enumTypeName(const ItemActionType*);
