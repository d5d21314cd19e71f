#pragma once
// Where a scene object sits in the room's world. Room things (items, anchors, tools, markers)
// are world objects; the room's heads-up display lives on a screen overlay canvas that follows
// the screen's edges, so for its elements this is the world point under them through the main
// camera, in the room's plane (z = 0). Task particles fly to the task counter this way, and the
// tutorial's pointer finds the hint button.

#include "engine/core/math.h"

namespace tn {
class SceneObject;
}

namespace nest {

tn::Vec3 RoomWorldPoint(const tn::SceneObject& object);

}  // namespace nest
