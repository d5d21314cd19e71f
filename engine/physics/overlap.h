#pragma once
// Overlap queries over the colliders of the scene. A collider counts while it is enabled and
// its object is active in the scene, and only on the layers of the mask. Results come in
// the order the collider components were created (a template's colliders in the order of its
// file), the same on every run.

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layer_mask.h"

namespace tn {

class World;

std::vector<Collider2D*> overlapCircleAll(const World& world, Vec2 centre, float radius,
                                          LayerMask layers);
std::vector<Collider2D*> overlapPointAll(const World& world, Vec2 point,
                                         LayerMask layers = LayerMask::everything());
// The same into `out` (cleared first), for a caller that asks every frame and keeps it.
void overlapPointAll(const World& world, Vec2 point, std::vector<Collider2D*>& out,
                     LayerMask layers = LayerMask::everything());
// The first collider of overlapPointAll, or null.
Collider2D* overlapPoint(const World& world, Vec2 point,
                         LayerMask layers = LayerMask::everything());

}  // namespace tn
