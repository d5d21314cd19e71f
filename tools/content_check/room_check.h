#pragma once
// One room's content against its table: anchors, hint anchors, templates, holders, the layout.

#include <vector>

#include "tools/content_check/content_checker.h"

namespace tn::content {

// Looks at the room's templates first; a room not drawn yet is checked only when `always`.
RoomStatus checkRoom(const CheckOptions& options, int room, bool always,
                     std::vector<Problem>& problems);

}  // namespace tn::content
