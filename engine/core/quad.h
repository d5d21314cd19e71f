#pragma once
// A point against a convex quadrilateral (a box after a transform: turned, scaled, skewed),
// given by its four corners in order, either winding.

#include <array>

#include "engine/core/math.h"

namespace tn {

// On the edge or inside.
bool insideQuad(const std::array<Vec2, 4>& corners, Vec2 p);
// The distance from the point to the nearest point of the quadrilateral: 0 on it or inside.
float distanceToQuad(const std::array<Vec2, 4>& corners, Vec2 p);
// The distance from the point to the segment from a to b.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b);

}  // namespace tn
