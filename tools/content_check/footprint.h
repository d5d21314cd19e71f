#pragma once
// The plane geometry the content checker measures with: boxes, the outline a collider covers,
// and how far two outlines overlap.

#include <vector>

#include "engine/core/math.h"

namespace tn {
class Collider2D;
}

namespace tn::content {

// An axis-aligned box; empty while min > max.
struct Box {
    Vec2 min{1.f, 1.f};
    Vec2 max{-1.f, -1.f};

    static Box around(Vec2 centre, Vec2 size);
    bool empty() const { return min.x > max.x || min.y > max.y; }
    float area() const { return empty() ? 0.f : (max.x - min.x) * (max.y - min.y); }
    void add(Vec2 p);
    void add(const Box& b);
    Box intersect(const Box& b) const;
    Box grown(float by) const;
    bool contains(const Box& b) const;
};

// A collider's shape in its object's local units: a box, or the square of a circle's area.
Box colliderBox(const Collider2D& collider);

// The collider's outline in the space of `toSpace` (the object's local-to-world transform, for
// instance): four corners for a box, eight points on a circle.
std::vector<Vec2> colliderOutline(const Collider2D& collider, const Affine& toSpace);

// Whether the point lies inside (or on) the convex outline.
bool insideOutline(const std::vector<Vec2>& outline, Vec2 point);

// How deep two convex outlines overlap: the smallest push along any edge normal that would
// separate them; 0 or less when they only touch or lie apart.
float overlapDepth(const std::vector<Vec2>& a, const std::vector<Vec2>& b);

}  // namespace tn::content
