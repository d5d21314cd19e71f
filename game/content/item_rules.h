#pragma once
// What a room table's record means for the room that is built from it: the template a key names,
// its start-anchor list, whether it gets an end anchor and a hint image, its tidy angle. The room
// controller builds rooms by these rules and the content checker checks rooms by the same ones.

#include <string>
#include <vector>

#include "game/content/item_data.h"

namespace nest::rules {

// "Pillow_A*2" -> "Pillow_A": a second record of one template carries a "*" suffix in its key.
std::string templateOf(const std::string& key);

// "A1;;A3" has three entries, the middle one empty (a slot of the list may be left blank).
std::vector<std::string> splitKeepingEmpty(const std::string& list);

// Moved and changed items are given their end anchor; dirt, bin items and rotations are not.
bool takesAnEndAnchor(ItemActionType action);

// Items whose tidy place can be shown: turned, swapped, and moved ones that stay themselves
// (contents that vanish into their holder get no hint).
bool getsAHintImage(const ItemData& record);

// The tidy angle in degrees: END_ROT, or the start angle when the table writes -999.
float endAngleOf(const ItemData& record);

}  // namespace nest::rules
