#pragma once
// One task of a room: a thing to put right or a dirt mark to wipe away.
// For now it carries the items' shared play flags; it grows with the room work.

#include "engine/core/class_info.h"
#include "engine/core/component.h"

class Item : public tn::Component {
public:
    // An item's tidying animation is running.
    static bool bCleaning;
    // Highest world y a dragged item may reach.
    static float TopBorder;
    // Lowest world x a dragged item may reach.
    static float LeftBorder;

    static void describe(tn::ClassBuilder<Item>& /*c*/) {}
};
