#pragma once
// One interactive thing of a room: how it is tidied, where it starts and ends, how it is scaled
// and turned, which tool wipes it and which other item holds it. Pure data, filled once when its
// room table is built and read-only afterwards.

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "game/content/item_action_type.h"
#include "game/content/tool_type.h"

class ItemData {
public:
    ItemActionType ACTION = ItemActionType::rotate;
    tn::Vec2 SCALE{45.f, 45.f};      // local scale on the start anchor (z scale 1)
    float END_SCALE_FACTOR = 1.f;    // scale factor once at rest on the end anchor
    std::string END_POS_ANCHOR;      // end anchor name ("E<n>"); empty: none
    std::string START_POS_ANCHORS;   // start anchor names ("A<n>") separated by ";"
    int32_t START_ROT = 0;           // degrees about the screen axis
    float END_ROT = -999.f;          // tidy angle in degrees; -999: same as START_ROT
    ToolType TOOL = ToolType::none;  // the tool that wipes a `clean` item
    std::string ITEM_HOLDER;         // key of the item of the same room that receives this one
    bool DESTROY_WITH_I_H = false;   // once placed, becomes a child of its holder
    std::string ITEMS_LIST;          // holders: names, ";"-separated, that must be inside first
    std::string END_POS_ANCHOR2;     // alternative end anchors, ";"-separated
    std::string PREFAB2;             // templates paired by position with END_POS_ANCHOR2
};
