#pragma once
// Pointer hits on the world's 2D colliders, through the main camera at depth 0. Every enabled
// collider on an active object counts, whatever its physics layer. Each hit has the draw order
// of its object's renderer (a LayeredRenderer on the collider's object; one without counts as
// "Default", order 0, at its object's depth), so the collider on top is the one whose picture is
// drawn on top: higher sorting layer, then higher order, then nearer the camera (lower world z),
// then later in the scene (a child over its parent, a later sibling over an earlier one).

#include "engine/input/pointer_raycaster.h"
#include "engine/physics/collider_bounds.h"

namespace tn {

class Collider2D;

class ColliderRaycaster : public PointerRaycaster {
public:
    void raycast(World& world, Vec2 screen, std::vector<PointerHit>& hits) override;
    // Distances are measured on the screen: a collider's world distance through the camera.
    void raycastNear(World& world, Vec2 screen, float radius,
                     std::vector<PointerHit>& hits) override;
    // An object's world position through the main camera.
    std::optional<Vec2> screenPosition(World& world, const SceneObject& object) override;

private:
    std::vector<Collider2D*> found_;  // kept between hit tests, so they allocate nothing
    ColliderBounds bounds_;           // the colliders' world boxes, tested first
};

}  // namespace tn
