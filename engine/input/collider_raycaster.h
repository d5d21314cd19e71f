#pragma once
// Pointer hits on the world's 2D colliders, through the main camera at depth 0. Every enabled
// collider on an active object counts, whatever its physics layer. Topmost first:
//   1. the object's renderer (a LayeredRenderer on the collider's object): higher sorting layer,
//      then higher order within it; an object without one counts as "Default", order 0;
//   2. then nearer the camera (lower world z);
//   3. then the collider created later (drawn later among equals).

#include "engine/input/pointer_raycaster.h"

namespace tn {

class ColliderRaycaster : public PointerRaycaster {
public:
    void raycast(World& world, Vec2 screen, std::vector<PointerHit>& hits) override;
    // An object's world position through the main camera.
    std::optional<Vec2> screenPosition(World& world, const SceneObject& object) override;
};

}  // namespace tn
